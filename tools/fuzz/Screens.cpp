#include <numeric>

#include "Game.h"
#include "app/App.h"
#include "engine/scene/Director.h"
#include "fuzz/Rig.h"
#include "playtest/Gestures.h"

namespace {

namespace fs = std::filesystem;

/// The buttons that lead to each group of readers. They are pressed whatever covers them.
const std::vector<std::vector<std::string_view>> Routes{
    {"SelectRoleView/btnSkip"},
    {"btn_Setting", "btn_note", "btn6", "btn5"},
    {"btn_Shop", "ShopLayer/btn_1", "Button_next", "ShopLayer2/btn_6"},
    {"btn3", "btn_upgrade", "btn_property", "btn_add"},
    {"btn_Tower", "TowerView/btnRank", "TowerView/btnSaodang", "TowerView/btnFight"},
    {"btn_Offline", "BossView/btnRank", "BossView/btnFight"},
    {"btn_Sports", "SportView/btnFight"},
    {"btn_Spirit", "BattleView/btnMap", "BattleView/btnFight", "Image_gift", "Image_monster"},
};

void press(std::string_view path) {
    engine::Node* button = playtest::find(path);
    if (!button) return;
    for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        button->handleTouch({.phase = phase, .location = button->worldBox().centre()});
    }
}

const Config Settings{.backend = "backend.test"};

/// Makes the save that of a new player, or empties it.
void resetSave(const fs::path& save, bool withPlayer) {
    static const support::TempDir created;
    if (fs::is_empty(created.path())) {
        const Game game(Settings);
        client::app().network_.send(domain::msg::CreatePlayerReq, {.playerid = 1, .name = "兽兽", .pwd = "secret"});
        fs::copy(save, created.path());
    }
    for (const auto& file : fs::directory_iterator(save)) fs::remove(file);
    if (withPlayer) fs::copy(created.path(), save);
}

} // namespace

/// The input is the backend's answer to every request of a whole game. The sum of its bytes chooses the route.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t route = std::accumulate(data, data + size, 0U) % Routes.size();
    fuzz::Rig& rig = fuzz::Rig::get();
    // Until the backend has accepted a push, the team and the map of a pulled record are not read.
    rig.reply = R"({"code":1})";
    resetSave(rig.dataDir.path(), route > 0);
    const Game game(Settings);
    rig.frames(4);

    rig.reply.assign(data, data + size);
    client::app().playerControl.requestServer();
    rig.frames(2);
    for (const std::string_view path : Routes[route]) {
        press(path);
        rig.frames(5, 0.25);
    }
    // Long enough for the hub's settlement and for a short fight.
    for (int seconds = 0; seconds < 30; seconds += 2) {
        engine::director().drawList();
        rig.frames(4, 0.5);
    }
    return 0;
}
