#pragma once

#include "engine/scene/Action.h"

namespace client {

/// One short pulse that ends at the scale it began with.
inline engine::Action HeartBeat() {
    constexpr double Seconds = 0.05;
    constexpr float Factor = 0.8F;
    return engine::action::sequence(
        {engine::action::scaleBy(Seconds, Factor), engine::action::scaleBy(Seconds, 1 / Factor)});
}

/// Moves to each point in turn, taking `duration` for each.
inline engine::Action MovePath(const std::vector<engine::Vec2>& points, double duration = 0.2) {
    std::vector<engine::Action> moves;
    for (const engine::Vec2 point : points) moves.push_back(engine::action::moveTo(duration, point));
    return engine::action::sequence(std::move(moves));
}

/// One sequence of the arguments, each an action or a list of actions.
template <class... Parts>
engine::Action Wrap(const Parts&... parts) {
    std::vector<engine::Action> steps;
    [[maybe_unused]] const auto append = [&](const std::vector<engine::Action>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    (append({parts}), ...);
    return engine::action::sequence(std::move(steps));
}

} // namespace client
