#include "app/views/battle/AttemptLobby.h"

#include "app/App.h"
#include "app/base/PaidPlay.h"
#include "app/data/UiEvents.h"
#include "app/views/battle/Encounter.h"
#include "app/views/battle/FightView.h"
#include "app/views/battle/RankLayer.h"

namespace client {

using frameworks::JsonReader;

namespace {

/// What the count shows until the backend has told it.
constexpr std::string_view UnknownCount = "未知";

} // namespace

void AttemptLobby::refresh() {
    getValue();
    showPlayer();
}

void AttemptLobby::getValue() {
    const auto take = [this](const JsonReader& reply) {
        answered_ = true;
        // A count that the reply lacks is not known, which is not the same as none.
        const auto left = reply.number(mode_.attemptsField);
        last_num.setText(left ? fmt::format("{}", *left) : std::string(UnknownCount));
        // The next enemy comes after the fight.
        if (!fightUnderWay()) takeEnemy(reply);
    };
    // Once the lobby has shown values, it keeps them quietly through a failure.
    const auto missed = [this] {
        if (answered_) return;
        Helper::showNetworkError();
        missEnemy();
    };
    app().backend.get(fmt::format("{}?playerid={}", mode_.query, app().playerModel.playerid), take,
                      {.owner = &presence(), .onFailure = missed});
}

void AttemptLobby::onFight() {
    if (!requireTeam() || FightView::isEnding(mode_.fightScreen)) return;
    // A fight that goes on behind the lobby has had its attempt.
    if (FightView::isRunning(mode_.fightScreen)) return joinFight();
    // So has one whose start is on its way.
    if (start_ == Start::Taken) {
        app().screens.open(mode_.fightScreen);
        return;
    }
    ClickLock& spending = app().clickLock(className());
    if (spending.isHeld()) return Helper::showProText("点击过快");

    start_ = Start::Asked;
    const std::function<void(frameworks::Outcome)> spent = presence().guard([this](frameworks::Outcome outcome) {
        start_ = outcome == frameworks::Outcome::Accepted ? Start::Taken : Start::None;
        getValue();
        if (outcome == frameworks::Outcome::Accepted) joinFight();
    });
    app().treasury.buy({mode_.attempts, -1}, {PaidPlay(mode_.play).goods()},
                       {.shortage = "战斗次数不足，等恢复后再战斗", .onEnd = spending.heldUntil(spent)});
}

void AttemptLobby::joinFight() {
    app().screens.open(mode_.fightScreen);
    timer_.runOnce(
        [this] {
            start_ = Start::None;
            // The tap may have joined a running fight, which has ended since.
            if (FightView::isEnding(mode_.fightScreen)) return;
            raiseStartEvent();
            app().playerModel.*mode_.loopSwitch = true;
        },
        1);
}

bool AttemptLobby::fightUnderWay() const {
    return start_ != Start::None || FightView::isRunning(mode_.fightScreen) || FightView::isEnding(mode_.fightScreen);
}

BossView::BossView()
    : AttemptLobby({RESOURCE_FILENAME, ui::BossViewShowlist, "我方总战力",
                    "总共可挑战8次，每小时恢复一次，对BOSS的伤害进行排行"},
                   {"/v2/getbossdata.php", "boss_times", Balance::BossAttempts, goods::Play::Boss, "BossFightView",
                    &PlayerModel::IsBossAuto}) {
    bind("btnRank", {.func = onRank});
}

void BossView::onRank() {
    openLayer<BossRankLayer>();
}

void BossView::takeEnemy(const JsonReader& reply) {
    boss_ = {reply.number("boss_hp").value_or(0), reply.number("boss_hurt").value_or(0)};
}

SportView::SportView()
    : AttemptLobby({RESOURCE_FILENAME, ui::SportViewShowlist, "我方总战力",
                    "每次随机匹配战力排行榜的用户角色，一共可以进行8次战斗，每小时恢复1次"},
                   {"/v2/getsportdata.php", "sport_times", Balance::SportAttempts, goods::Play::Arena, "SportFightView",
                    &PlayerModel::IsSportAuro}) {}

void SportView::missEnemy() {
    // The panel says why it is empty.
    layer_num.setText("对手未能载入");
    monster_fight.setText("稍后再来看看");
}

void SportView::takeEnemy(const JsonReader& reply) {
    layer_num.setText(reply.text("name").value_or(""));
    monster_fight.setText("对方总战力 " + reply.text("fight_value").value_or("0"));
    for (const int place : Places) {
        const auto field = [place](std::string_view name) { return fmt::format("role{}_{}", place, name); };
        opponents_(place) = {.heroId = reply.integer(field("heroId")).value_or(0),
                             .hp = reply.number(field("hp")).value_or(0),
                             .hurt = reply.number(field("hurt")).value_or(0)};
        showHead(bind<engine::ImageView>(fmt::format("monster_pic{}", place)), opponents_(place).heroId);
    }
}

} // namespace client
