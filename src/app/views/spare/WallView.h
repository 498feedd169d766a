#pragma once

#include "app/views/ViewBase.h"

namespace client {

/// The city wall, where there is nothing to do but go back. `ModuleConst` lacks it, so the hub cannot open it.
class WallView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/WallView.csb";

    WallView() : ViewBase(RESOURCE_FILENAME) {
        bind("headNode", {.top = true});
        bind("bg", {.adapter = true});
        bind("btn_back", {.func = [this] { hide(); }});
    }
};

} // namespace client
