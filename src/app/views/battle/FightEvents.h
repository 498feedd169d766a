#pragma once

#include <cstdint>

#include "app/fight/Fight.h"
#include "engine/core/Topic.h"

namespace client {

struct BossData {
    double boss_hp = 0;
    double boss_hurt = 0; ///< not used: the boss strikes as hard as the team does
};

struct Opponent {
    std::int64_t heroId = 0; ///< a kind of beast; 0 is an empty slot
    double hp = 0;
    double hurt = 0;
};

using OpponentTeam = PerPlace<Opponent>;

/// The start events, which put the fighters on a fight screen.
namespace ui {
inline constexpr engine::Topic<> TowerFightViewShowlist{"TowerFightView_showlist"};
inline constexpr engine::Topic<> BattleFightViewShowlist{"BattleFightView_showlist"};
inline constexpr engine::Topic<BossData> BossFightViewShowlist{"BossFightView_showlist"};
inline constexpr engine::Topic<OpponentTeam> SportFightViewShowlist{"SportFightView_showlist"};
} // namespace ui

} // namespace client
