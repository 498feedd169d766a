/*
 * Fills the enemy side from the opponent team that the start topic carries, then shows the
 * player's team. Once the fight is decided, announce() ends the paid play, directly on a defeat
 * and through payVictory() on a victory, and leave() leads back to the lobby.
 */
#include "app/views/battle/SportFightView.h"

#include "app/App.h"
#include "app/base/PaidPlay.h"
#include "app/data/UiEvents.h"
#include "app/views/battle/FightEvents.h"

namespace client {

SportFightView::SportFightView()
    : FightView({RESOURCE_FILENAME, Fight::Rules::Arena, &PlayerModel::IsSportAuro, "SportView"}) {}

void SportFightView::onEnter() {
    listen(ui::SportFightViewShowlist, [this](const OpponentTeam& team) {
        for (const int place : Places) {
            const Opponent& opponent = team(place);
            fight_.enemies(place) = {.hp = opponent.hp, .hurt = opponent.hurt};
            // A hero id of 0 leaves the place without a figure, though its hit points and hurt are
            // still set.
            if (opponent.heroId == 0) {
                figure(Side::Enemies, place).hide();
            } else {
                figure(Side::Enemies, place).showBeast(opponent.heroId);
            }
        }
        showTeam();
    });
}

void SportFightView::announce(FightResult result) {
    // The fight that was paid for is over as its result is known.
    if (result != FightResult::Victory) {
        PaidArenaFight.ends();
        return announceDefeat();
    }
    payVictory(domain::ArenaReward, PaidArenaFight);
}

void SportFightView::leave(FightResult) {
    // Adds a second to the four before leave(), so the lobby opens about five seconds after the
    // result.
    timer_.runOnce(
        [this] {
            openLobby();
            raise(ui::SportViewShowlist);
        },
        1);
}

} // namespace client
