#pragma once

#include <vector>

#include "app/base/Treasury.h"

namespace client {

/// A walk or a fight that the player pays for by the tap that starts it. Its price buys `goods()`, and the screen that
/// runs it ends it in the step that gives its first result: a start that finds one that was not ended gives its price
/// back, so that the price and what it gave are each had once.
class PaidPlay {
public:
    explicit constexpr PaidPlay(goods::Play play) : play_(play) {}

    /// What its price buys.
    goods::Live goods() const { return {play_}; }
    /// The options of a change that its result gives, which end it in the same step.
    Treasury::Options ending(Treasury::Options options) const;
    /// Owes what its result gives, and ends it in the same step.
    void gives(const std::vector<Change>& changes, Treasury::Options options) const;
    /// Ends it in the step under way: its result went to the bag, or it gave nothing.
    void ends() const;

private:
    goods::Play play_;
};

inline constexpr PaidPlay PaidWalk{goods::Play::Walk};
inline constexpr PaidPlay PaidBossFight{goods::Play::Boss};
inline constexpr PaidPlay PaidArenaFight{goods::Play::Arena};

} // namespace client
