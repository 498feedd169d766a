#pragma once

#include "server/base/Responder.h"

namespace client {

/// The base of the controls, which send net messages for the screens, hand the replies to the models and raise the
/// events that make screens refresh. Each subscribes its replies on the application's bus as it is constructed.
class BaseControl : public server::Responder {
public:
    /// Seconds between a change and the pull that goes with it.
    static constexpr double PullDelay = 0.5;

protected:
    BaseControl();
};

} // namespace client
