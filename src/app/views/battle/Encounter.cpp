/*
 * Rolls ranges, draws a monster and checks the team for the battle screens. The drawn number stays
 * in the player model, from which the picture's path is built later.
 */
#include "app/views/battle/Encounter.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/core/Random.h"

namespace client {

int roll(domain::Range range) {
    return engine::dice().between(range.low, range.high);
}

void drawMonster() {
    constexpr domain::Range MonsterPictures{1, 15};
    app().playerModel.rank_pic = roll(MonsterPictures);
}

// A draw of 7 gives tower_monster/7.png.
std::string monsterPicture() {
    return fmt::format("tower_monster/{}.png", app().playerModel.rank_pic);
}

bool requireTeam() {
    if (!app().playerModel.teamIsEmpty()) return true;
    Helper::showProText(domain::ConfigCommon().find(domain::EmptyTeamText)->content);
    return false;
}

} // namespace client
