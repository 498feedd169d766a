#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// Hands a game server's time to the system model.
class SystemContrl final : public BaseControl {
public:
    SystemContrl();
};

} // namespace client
