#pragma once

#include "app/views/battle/LobbyView.h"

namespace client {

/// The tower's lobby: the floor, its monster and what it is said to pay.
class TowerView final : public LobbyView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/TowerView.csb";

    TowerView();

private:
    void refresh() override;
    void onFight() override;
    static void onTowerRank();

    engine::Label& layer_num = bind<engine::Label>("layer_num");
    engine::Label& zuan_num = bind<engine::Label>("zuan_num");
    engine::Label& coin_num = bind<engine::Label>("coin_num");
    engine::Label& monster_fight = bind<engine::Label>("monster_fight");
    engine::ImageView& Image_monster_1 = bind<engine::ImageView>("Image_monster_1");
};

} // namespace client
