#pragma once

#include "app/base/Treasury.h"
#include "app/models/PlayerModel.h"
#include "app/views/battle/FightEvents.h"
#include "app/views/battle/LobbyView.h"
#include "frameworks/components/JsonReader.h"

namespace client {

/// A lobby whose enemy, and whose count of fights left, come from the backend at every refresh. A query that fails
/// leaves the last ones in force. A fight starts once the backend has taken an attempt for it; the count shown is only
/// for the player. From the tap that asks for the attempt until the fight is over, a tap joins that fight, and the
/// enemy stays the one that was shown at the tap. A query that fails before any has answered is told.
class AttemptLobby : public LobbyView {
protected:
    struct Mode {
        std::string_view query;
        std::string_view attemptsField;
        Balance attempts; ///< which the fight spends one of
        goods::Play play;
        std::string_view fightScreen;
        bool PlayerModel::*loopSwitch;
    };

    AttemptLobby(const Variant& variant, const Mode& mode) : LobbyView(variant), mode_(mode) {}

    virtual void takeEnemy(const frameworks::JsonReader& reply) = 0;
    /// After a query that failed before any had answered.
    virtual void missEnemy() {}
    virtual void raiseStartEvent() = 0;

private:
    void refresh() override;
    void getValue();
    void onFight() override;
    /// Opens the fight screen, and starts its fight a second later.
    void joinFight();
    bool fightUnderWay() const;

    /// How far the fight that was last tapped has come before its screen runs it.
    enum class Start {
        None,
        Asked, ///< until the backend has answered for the attempt
        Taken, ///< until the start event, a second after the fight screen has opened
    };

    Mode mode_;
    Start start_ = Start::None;
    bool answered_ = false; ///< since the lobby was made
    engine::Label& last_num = bind<engine::Label>("last_num");
};

/// The world boss's lobby.
class BossView final : public AttemptLobby {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/BossView.csb";

    BossView();

private:
    static void onRank();
    void takeEnemy(const frameworks::JsonReader& reply) override;
    void raiseStartEvent() override { raise(ui::BossFightViewShowlist, boss_); }

    BossData boss_;
};

/// The arena's lobby, which shows the opponent that the backend has picked.
class SportView final : public AttemptLobby {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SportView.csb";

    SportView();

private:
    void takeEnemy(const frameworks::JsonReader& reply) override;
    void missEnemy() override;
    void raiseStartEvent() override { raise(ui::SportFightViewShowlist, opponents_); }

    OpponentTeam opponents_;
    engine::Label& layer_num = bind<engine::Label>("layer_num"); ///< the opponent's name
    engine::Label& monster_fight = bind<engine::Label>("monster_fight");
};

} // namespace client
