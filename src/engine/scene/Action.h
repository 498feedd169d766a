#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

/// A change of a node over time, given to `Node::runAction`. It is only a recipe: one action may run many times, and
/// on many nodes.
class Action {
public:
    /// Moves one run on by `dt` seconds. Once it has ended, gives the part of `dt` that it did not use.
    using Run = std::function<std::optional<double>(double dt)>;

    explicit Action(std::function<Run(Node&)> start) : start_(std::move(start)) {}

    Run start(Node& node) const { return start_(node); }

private:
    std::function<Run(Node&)> start_;
};

namespace action {

/// Receives the progress, from 0 to 1.
using Progress = std::function<void(float)>;

/// The base of every timed action: `begin` looks at the node as the run starts and gives the function to call.
Action tween(double seconds, std::function<Progress(Node&)> begin);

Action moveTo(double seconds, Vec2 position);
Action moveBy(double seconds, Vec2 offset);
Action jumpTo(double seconds, Vec2 position, float height, int jumps = 1);
Action scaleTo(double seconds, float scale);
Action scaleBy(double seconds, float factor);
Action rotateBy(double seconds, float degrees);
Action fadeTo(double seconds, std::uint8_t opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
/// Hides the node for the first half of each blink.
Action blink(double seconds, int blinks);
Action delay(double seconds);

Action call(std::function<void()> callback);
Action show();
Action hide();
Action removeSelf();

Action sequence(std::vector<Action> actions);
/// All together, ending with the last.
Action spawn(std::vector<Action> actions);
Action repeatForever(Action body);

} // namespace action
} // namespace engine
