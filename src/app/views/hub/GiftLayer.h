#pragma once

#include "app/views/ModalLayer.h"
#include "engine/ui/ListView.h"

namespace client {

/// The reward page: one row for each entry of a list from the backend.
class GiftLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/GiftView.csb";

    GiftLayer();

private:
    engine::ListView& list = bind<engine::ListView>("list");
    engine::Panel& cell = bind<engine::Panel>("cell");
};

} // namespace client
