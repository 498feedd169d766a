#pragma once

#include "app/views/ListReload.h"
#include "app/views/ModalLayer.h"
#include "engine/ui/ListView.h"

namespace client {

/// The reward page: one row for each entry of a list from the backend. A list that fails to come says so, and can be
/// asked for again.
class GiftLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/GiftView.csb";

    GiftLayer();

private:
    void request();

    engine::ListView& list = bind<engine::ListView>("list");
    engine::Panel& cell = bind<engine::Panel>("cell");
    engine::Node& empty = bind("empty");
    ListReload reload_{*this, "正在载入奖励…", "奖励未能载入", [this] { request(); }};
};

} // namespace client
