#pragma once

#include "app/views/ModalLayer.h"

namespace client {

namespace ui {

struct WaitOrder {
    std::optional<int> type; ///< 0 closes every wait overlay
};

inline constexpr engine::Topic<WaitOrder> WaitViewShowlist{"WaitView_showlist"};

} // namespace ui

/// Covers the screen with a turning wheel while a purchase runs, until that reports back or the player taps.
class WaitView : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/WaitView.csb";

    WaitView();
};

} // namespace client
