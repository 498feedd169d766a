#pragma once

#include "app/base/Goods.h"
#include "app/models/PlayerModel.h"
#include "app/views/ViewBase.h"
#include "app/views/battle/FighterFigure.h"
#include "domain/BattleRewards.h"
#include "engine/ui/Label.h"

namespace client {

class PaidPlay;

/// The base of the four fight screens. While its switch in the player model is on, it gives a `Fight` a step every two
/// seconds and shows the blows, also when it is hidden. A subclass supplies the enemies, the reward and the way back.
class FightView : public ViewBase {
public:
    /// Whether the screen of that id is between the end of a fight and its exit, when no other may be started.
    static bool isEnding(std::string_view screenId);
    /// Whether the screen of that id has a fight under way, shown or not.
    static bool isRunning(std::string_view screenId);

protected:
    struct Variant {
        const char* layout;
        Fight::Rules rules;
        bool PlayerModel::*loopSwitch;
        std::string_view lobby; ///< a screen id
    };

    explicit FightView(const Variant& variant);

    virtual void prepareEnemies(bool /*opening*/) {}
    /// At the step that finds the end.
    virtual void announce(FightResult result) = 0;
    /// Four seconds later.
    virtual void leave(FightResult result) = 0;

    void showTeam();
    FighterFigure& figure(Side side, int place);
    void openLobby();
    /// Owes the reward of a victory, in the step that ends the fight that was paid for.
    static void payVictory(const domain::Purse& reward, const PaidPlay& play);
    /// What a victory that pays `reward` is announced with, once the reward is the player's.
    static std::string victoryText(const domain::Purse& reward);
    static void announceDefeat();

    Fight fight_;

private:
    enum class State {
        Fighting,
        FightEnd, ///< until the exit
        Waiting,  ///< two frames before the next fight opens
    };

    void onBack() { openLobby(); }
    void update();
    void doWaiting();
    void FightingLog();
    void openingStep();
    void volleyStep();
    void showHit(const Hit& hit);
    void hideLater(FighterFigure& fallen, double delay);
    void finish(FightResult result);
    void showRound(int round);
    static void addMsg(std::string_view text);

    Variant variant_;
    engine::Label& Text_num = bind<engine::Label>("Text_num");
    /// Where the fighters and the numbers of their blows stand, placed as on a screen of the design's height.
    engine::Node& stage = bind("stage");
    std::vector<FighterFigure> heroes_;
    std::vector<FighterFigure> enemies_;

    State fightState = State::Fighting;
    bool fightInited = false;
    bool stepBusy = false;
    int waitingTime = 0; ///< 0 until the countdown has started
};

} // namespace client
