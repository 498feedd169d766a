/*
 * Fills the list with one cell for each row of the map table and makes the map of a tapped,
 * unlocked cell the current one. A cell does not know its layer: it raises a topic of its own, on
 * which the layer refreshes the battle screen and closes.
 */
#include "app/views/battle/MapLayer.h"

#include "app/App.h"
#include "app/data/UiEvents.h"
#include "app/views/WrapView.h"
#include "domain/BattleRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"

namespace client {
namespace {

struct MapListOrder {
    int type = 0; ///< 0 closes the layer
};

constexpr engine::Topic<MapListOrder> MapLayerShowlist{"MapLayer_showlist"};

class MapCell final : public WrapView {
public:
    MapCell(const engine::Panel& cell, const domain::MapRow& map) : WrapView(cell, "MapCell"), info(map) {
        bind<engine::Label>("name").setText(info.name);
        bind<engine::Label>("fight_level").setNumber(domain::mapLevel(info.id));
        auto& btnPutOn = bind<engine::Button>("btnPutOn", {.func = [this] { onBtnPutOn(); }});

        if (info.id == app().playerModel.mapid) skin().setImage("kit/row_mine.png");
        if (isLocked()) {
            bind<engine::ImageView>("icon").setImage("icon/lock.png");
            btnPutOn.setImage("kit/button_grey.png");
            btnPutOn.setPressedImage("kit/button_grey_pressed.png");
        }
    }

private:
    // A map of the player's own level is open: at level 10, a map of level 10 can be entered and
    // one of level 11 cannot.
    bool isLocked() const { return domain::mapLevel(info.id) > app().playerModel.level; }

    void onBtnPutOn() {
        // The grey button still takes taps, so the level is tested here again and the player is
        // told the reason.
        if (isLocked()) return Helper::showProText("等级没有满足条件");
        Helper::showProText(fmt::format("进入{}地图", info.name));
        app().playerControl.SetCurrentMapId(info.id);
        raise(MapLayerShowlist, {.type = 0});
    }

    // Refers to the row that MapLayer() passes in, so the map table must outlive the cell.
    const domain::MapRow& info;
};

} // namespace

MapLayer::MapLayer() : ModalLayer(RESOURCE_FILENAME) {
    auto& list = bind<engine::ListView>("list", {.adapter = true});
    const auto& cell = bind<engine::Panel>("cell");
    for (const domain::MapRow& map : domain::ConfigMap()) list.pushBackItem(std::make_unique<MapCell>(cell, map));

    listen(MapLayerShowlist, [this](const MapListOrder& order) {
        raise(ui::BattleViewShowlist);
        // With another type the battle screen is refreshed and the layer stays open.
        if (order.type == 0) onClose();
    });
}

} // namespace client
