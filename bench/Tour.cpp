/*
 * Reaches the game's screens by tapping paths of named nodes, after filling a save so that those
 * screens have much to show. A walk begins at the hub and does not go back there, so a player used
 * for several stops needs returnToHub before each visit. While growRich sends its requests
 * straight to the client's controls, the walks use gestures alone.
 */
#include "Tour.h"

#include "app/App.h"

namespace bench {

const std::vector<Stop>& tour() {
    // The tower's fight must stay last: bench/Window.cpp takes tour().back() for its CPU
    // measurement and then looks for TowerFightView.
    static const std::vector<Stop> stops{
        {"SettingLayer", {"btn_Setting"}},
        {"NoteLayer", {"btn_note"}},
        {"GiftLayer", {"MainView/btn6"}},
        {"ShopLayer", {"btn_Shop"}},
        {"ShopLayer3", {"btn_Shop", "Button_next", "Button_next"}},
        {"CreatLayer", {"btn_Boss"}},
        {"TipLayer", {"btn_Boss", "CreatLayer/btn_help"}},
        {"BagView", {"MainView/btn4"}},
        {"RoleView", {"MainView/btn3"}},
        {"ChangeHeroLayer", {"MainView/btn3", "btn_replace"}},
        {"EquipLayer", {"MainView/btn3", "equipBg1"}},
        {"PropertyLayer", {"MainView/btn3", "btn_property"}},
        {"StrengthenLayer", {"MainView/btn3", "btn_add"}},
        {"FightRankLayer", {"MainView/btn5"}},
        {"BattleView", {"btn_Spirit"}},
        {"MapLayer", {"btn_Spirit", "btnMap"}},
        {"TowerView", {"btn_Tower"}},
        {"TowerRankLayer", {"btn_Tower", "btnSaodang"}},
        {"BossView", {"btn_Offline"}},
        {"BossRankLayer", {"btn_Offline", "btnRank"}},
        {"SportView", {"btn_Sports"}},
        {"BossFightView", {"btn_Offline", "btnFight"}},
        {"SportFightView", {"btn_Sports", "btnFight"}},
        {"TowerFightView", {"btn_Tower", "btnFight"}},
    };
    return stops;
}

void growRich(playtest::Gestures& player) {
    constexpr int Heroes = 300;
    constexpr int Floor = 5; // where a fight of three against three lasts a good while
    player.tap("btnSkip");
    player.wait(1);

    client::App& app = client::app();
    for (int id = 2; id <= Heroes; ++id) {
        // The remainder plus one stays within 1 to the table's size, and these ids must all exist,
        // as the result is dereferenced at once. With 10 kinds, heroes 2, 3 and 4 would get kinds
        // 5, 2 and 9.
        const auto& kind = *domain::ConfigDragon().find(id * 7 % std::ssize(domain::ConfigDragon()) + 1);
        app.roleControl.requestAddRole({domain::numberOf(kind.type), kind.order, kind.attr_hp, kind.attr_hurt});
        if (id <= domain::TeamSize) app.playerControl.SavePlayerRoleInfo(id, id, kind.id);
    }
    for (const auto& item : domain::ConfigProp()) app.bagControl.bagAddReq({.itemId = item.id, .itemCount = 120});
    using client::Balance;
    app.treasury.owe(
        {{Balance::Diamonds, 1280}, {Balance::Coin, 64800}, {Balance::Exp, 80'000}, {Balance::Floor, Floor}}, {});
    player.wait(4);
}

void visit(playtest::Gestures& player, const Stop& stop) {
    for (const std::string& path : stop.taps) {
        player.tap(path);
        player.wait(0.7);
    }
    // After three taps the waits add up to 3 * 0.7 + 1.6 = 3.7.
    player.wait(1.6);
    if (!playtest::find(stop.screen)) throw playtest::Refusal(stop.screen + " does not show");
}

void returnToHub(playtest::Gestures& player) {
    while (playtest::find("mask")) player.touch({2, 2});
    while (playtest::find("btn_back")) player.tap("btn_back");
    player.tap("MainView/btn1");
}

} // namespace bench
