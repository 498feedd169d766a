#pragma once

#include "app/views/ModalLayer.h"
#include "engine/ui/ListView.h"

namespace client {

namespace ui {

struct EquipListOrder {
    int type = 0;     ///< the kind of item to list; 0 closes the picker
    int Position = 0; ///< the equipment slot, 1 or 2
    int role = 0;
};

inline constexpr engine::Topic<EquipListOrder> EquipLayerShowlist{"EquipLayer_showlist"};

} // namespace ui

/// The picker for one equipment slot of the selected hero: the piece in that slot, then those that nobody wears.
/// However many copies the bag holds, a piece has one wearer.
class EquipLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/EquipView.csb";

    EquipLayer();

private:
    void onShowlist(const ui::EquipListOrder& order);

    engine::ListView& list = bind<engine::ListView>("list");
    engine::Panel& cell = bind<engine::Panel>("cell");
    engine::Node& nothingFree = bind("nothingFree");
    engine::Node& panel = bind("panel");
    const float fullHeight = panel.contentSize().height;
};

} // namespace client
