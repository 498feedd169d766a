#pragma once

#include "app/data/UiEvents.h"
#include "app/views/ModalLayer.h"
#include "engine/ui/ListView.h"

namespace client {

/// The hero picker of the selected team slot. It lists the slot's own hero and then the free ones, best grade first.
class ChangeHeroLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/ChangeHeroView.csb";

    ChangeHeroLayer();

private:
    void onShowlist(const ui::HeroListOrder& order);
    void rebuild();

    engine::ListView& list = bind<engine::ListView>("list");
    engine::Panel& cell = bind<engine::Panel>("cell");
    engine::Node& loading = bind("loading");
    engine::Node& nobodyFree = bind("nobodyFree");
    engine::Node& panel = bind("panel");
    const float fullHeight = panel.contentSize().height;
};

} // namespace client
