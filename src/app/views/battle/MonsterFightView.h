#pragma once

#include "app/views/battle/FightView.h"

namespace client {

/// A fight against three copies of one monster, as the tower and the adventure path have it.
class MonsterFightView : public FightView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/TowerFightView.csb";

protected:
    MonsterFightView(bool PlayerModel::*loopSwitch, std::string_view lobby, engine::Topic<> startEvent);

    /// Read at every step.
    virtual domain::MonsterStats monster() const = 0;

private:
    void onEnter() override;
    void prepareEnemies(bool opening) override;
    void showMonsters();

    engine::Topic<> startEvent_;
};

/// The fight for a floor of the tower. A victory leads to the next floor and pays diamonds and coins.
class TowerFightView final : public MonsterFightView {
public:
    TowerFightView();

private:
    domain::MonsterStats monster() const override;
    void announce(FightResult result) override;
    void leave(FightResult result) override;
};

/// The fight with the monster on the adventure path. A victory pays shards; the walk goes on either way.
class BattleFightView final : public MonsterFightView {
public:
    BattleFightView();

private:
    domain::MonsterStats monster() const override;
    void announce(FightResult result) override;
    void leave(FightResult result) override;
};

} // namespace client
