#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// Shows and hides the running scene's wait overlay on the event `bus::WaitViewShow`.
class WaitControl final : public BaseControl {
public:
    /// Seconds after which the overlay hides by itself.
    static constexpr double Patience = 10;

    WaitControl();

private:
    void showWaitView(bool shown);
};

} // namespace client
