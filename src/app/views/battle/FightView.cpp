/*
 * Runs the loop that the fight screens share. While the mode's loop switch is on, update counts
 * down a wait and then takes the fight one step at a time: the first step opens it with the team's
 * strength, later ones play volleys on the figures. A result leads to finish, which turns the
 * switch off, holds the ending for a few seconds, resets the state and hands over to the subclass
 * through leave.
 */
#include "app/views/battle/FightView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/base/PaidPlay.h"
#include "app/views/battle/DamageLabel.h"
#include "engine/scene/Director.h"

namespace client {
namespace {

constexpr double StepSeconds = 2;
// Longer than a step, so that stepBusy is cleared before the ending is over.
constexpr double ExitSeconds = 4;

Fight::Filled filledSlots() {
    Fight::Filled filled{};
    for (const int slot : Places) filled(slot) = !app().playerModel.slot(slot).empty();
    return filled;
}

/// A ground stands on the screen's foot and is cropped at its top on a taller screen. On a screen lower than the
/// design it keeps the top that the design shows, with its far scenery, and gives up floor at its foot instead.
void keepSkyline(engine::ImageView& ground) {
    const engine::Size natural = ground.skin().naturalSize();
    const engine::Size box = ground.contentSize();
    if (natural.empty() || box.empty()) return;
    const float scale = std::max(box.width / natural.width, box.height / natural.height);
    const float cropped = natural.height * scale - box.height;
    // With a design 1280 high, a 720 by 1600 ground in a 720 by 1000 box has scale 1 and 600
    // cropped, so the focus is 280 / 600, about 0.47. A box higher than the design clamps to 0.
    const float designTop = engine::director().designSize().height * scale;
    ground.skin().setFocus({0.5F, cropped > 0 ? std::clamp((designTop - box.height) / cropped, 0.0F, 1.0F) : 0});
}

} // namespace

FightView::FightView(const Variant& variant)
    : ViewBase(variant.layout), fight_(variant.rules, engine::dice()), variant_(variant) {
    keepSkyline(bind<engine::ImageView>("bg", {.adapter = true}));
    bind("bottom", {.adapter = true});
    bind("headNode", {.top = true});
    bind("btn_back", {.func = [this] { onBack(); }});
    for (const int place : Places) {
        heroes_.emplace_back(*this, Side::Heroes, place).hide();
        // Boss rules get a single enemy figure, so figure() must not be asked for enemy places 2
        // and 3 there.
        if (place == 1 || variant.rules != Fight::Rules::Boss)
            enemies_.emplace_back(*this, Side::Enemies, place).hide();
    }
    showRound(1);
    timer_.start([this] { update(); });
}

bool FightView::isEnding(std::string_view screenId) {
    const auto* screen = dynamic_cast<const FightView*>(app().screens.cached(screenId));
    return screen && screen->fightState == State::FightEnd;
}

// The wait before a fight counts as running too, as long as the loop switch is on.
bool FightView::isRunning(std::string_view screenId) {
    const auto* screen = dynamic_cast<const FightView*>(app().screens.cached(screenId));
    return screen && app().playerModel.*screen->variant_.loopSwitch && screen->fightState != State::FightEnd;
}

void FightView::update() {
    if (!(app().playerModel.*variant_.loopSwitch)) return;
    if (fightState == State::Fighting && !stepBusy) FightingLog();
    if (fightState == State::Waiting) doWaiting();
}

void FightView::doWaiting() {
    // From 0 the count becomes 2 and the call returns; the next call makes it 1, resets it to 0
    // and turns to Fighting. The wait thus takes two calls.
    waitingTime = waitingTime == 0 ? 2 : waitingTime - 1;
    addMsg(fmt::format("Looking for monsters<color=175,11,56>({})</color>second", waitingTime));
    if (waitingTime > 1) return;
    waitingTime = 0;
    fightState = State::Fighting;
}

void FightView::FightingLog() {
    stepBusy = true;
    timer_.runOnce([this] { stepBusy = false; }, StepSeconds);
    prepareEnemies(!fightInited);
    // The first step only sets the fighters up; blows begin with the step after it.
    if (std::exchange(fightInited, true)) {
        volleyStep();
    } else {
        openingStep();
    }
    showRound(fight_.round());
}

void FightView::openingStep() {
    PerPlace<Fighter> team;
    // Strength is read once per fight, so a change to a hero counts from the next opening. Which
    // slots are filled is read again at each volley.
    for (const int slot : Places) {
        const domain::RoleStats stats = app().roleModel.getRloeDataForId(app().playerModel.slot(slot).role);
        team(slot) = {.hp = stats.current_hp, .hurt = stats.current_hurt};
    }
    fight_.open(team, filledSlots());
}

void FightView::volleyStep() {
    const Volley volley = fight_.step(filledSlots());
    for (const Hit& hit : volley.hits) showHit(hit);
    // The blow is captured by copy, as the volley is gone when the timer fires. It goes through
    // land only then, not when it is struck.
    for (const Blow& blow : volley.delayed) timer_.runOnce([this, blow] { showHit(fight_.land(blow)); }, blow.delay);
    for (const int slot : volley.fallenHeroes) hideLater(figure(Side::Heroes, slot), Fight::HideDelay);
    if (const auto result = fight_.result()) finish(*result);
}

void FightView::showHit(const Hit& hit) {
    FighterFigure& struck = figure(hit.blow.by == Side::Heroes ? Side::Enemies : Side::Heroes, hit.blow.target);
    struck.flinch(hit.percent);
    showDamage(stage, hit, variant_.rules);
    if (hit.hideAfter) hideLater(struck, *hit.hideAfter);
}

void FightView::hideLater(FighterFigure& fallen, double delay) {
    // Holds the figure by reference, so it must keep its place in its list until the timer fires.
    timer_.runOnce([&fallen] { fallen.hide(); }, delay);
}

void FightView::finish(FightResult result) {
    app().playerModel.*variant_.loopSwitch = false;
    fightState = State::FightEnd;
    timer_.runOnce(
        [this, result] {
            for (FighterFigure& enemy : enemies_) enemy.hide();
            const bool lost = result == FightResult::Defeat && variant_.rules != Fight::Rules::Boss;
            // After a defeat the next fight opens without a wait. The state changes before leave,
            // so that a lobby opened there no longer finds the fight ending.
            fightState = lost ? State::Fighting : State::Waiting;
            fightInited = false;
            showRound(1);
            leave(result);
        },
        ExitSeconds);
    announce(result);
}

void FightView::showTeam() {
    for (const int place : Places) {
        const domain::TeamSlot& slot = app().playerModel.slot(place);
        if (slot.empty()) {
            figure(Side::Heroes, place).hide();
        } else {
            figure(Side::Heroes, place).showBeast(slot.heroId);
        }
    }
}

FighterFigure& FightView::figure(Side side, int place) {
    return (side == Side::Heroes ? heroes_ : enemies_).at(static_cast<std::size_t>(place) - 1);
}

void FightView::showRound(int round) {
    const bool limited = variant_.rules == Fight::Rules::Boss;
    Text_num.setText(limited ? fmt::format("{}/{}", round, Fight::BossRounds) : std::to_string(round));
}

void FightView::openLobby() {
    app().screens.open(variant_.lobby);
}

std::string FightView::victoryText(const domain::Purse& reward) {
    return fmt::format("战斗胜利!!获得钻石{},金币{}", reward.gold, reward.coin);
}

// The purse's gold is credited as diamonds.
void FightView::payVictory(const domain::Purse& reward, const PaidPlay& play) {
    play.gives({{Balance::Diamonds, reward.gold}, {Balance::Coin, reward.coin}}, {.told = victoryText(reward)});
}

void FightView::announceDefeat() {
    addMsg("战斗失败");
    Helper::showProText("战斗失败");
}

void FightView::addMsg(std::string_view text) {
    engine::console::print("{}", text);
}

} // namespace client
