/*
 * Builds timed effects on nodes out of small closures. Starting an Action on a node gives a Run,
 * which is stepped with the seconds passed and returns nothing while it goes on, or the seconds it
 * did not use once it ends. Those leftovers let sequence and repeatForever keep time across steps.
 * Most actions are a tween, directly or through change or instant; the combinators step the runs
 * of their children. Runs refer to the node, which must outlive their steps.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine::action {
namespace {

using Leftover = std::optional<double>;

Action instant(std::function<void(Node&)> effect) {
    // A tween of zero seconds ends at its first step, so the effect runs once and the step's time
    // is left over.
    return tween(0, [effect = std::move(effect)](Node& node) { return [&node, effect](float) { effect(node); }; });
}

/// Moves one property from its value at the start to `target` of that value.
template <class Get, class Set, class Target>
Action change(double seconds, Get get, Set set, Target target) {
    return tween(seconds, [=](Node& node) {
        // Read when the action starts, not when it is built, so one action can be started again
        // from wherever the node then is.
        const auto from = std::invoke(get, node);
        // The end value is set directly, so rounding in the blend cannot leave the property
        // slightly off.
        return [=, &node, to = target(from)](float t) { std::invoke(set, node, t < 1 ? from + (to - from) * t : to); };
    });
}

} // namespace

Action tween(double seconds, std::function<Progress(Node&)> begin) {
    return Action([seconds, begin = std::move(begin)](Node& node) -> Action::Run {
        return [seconds, progress = begin(node), elapsed = 0.0](double dt) mutable -> Leftover {
            elapsed += dt;
            // Zero seconds always count as ended here, which keeps the division below from
            // dividing by zero. For one second stepped twice by 0.6, progress sees 0.6 and then 1,
            // and 0.2 is left over.
            const bool ended = elapsed + TimeSlack >= seconds;
            progress(ended ? 1 : static_cast<float>(elapsed / seconds));
            // Ending within TimeSlack before the full time would otherwise give a negative
            // leftover.
            return ended ? Leftover(std::max(elapsed - seconds, 0.0)) : std::nullopt;
        };
    });
}

Action moveTo(double seconds, Vec2 position) {
    return change(seconds, &Node::position, &Node::setPosition, [=](Vec2) { return position; });
}

Action moveBy(double seconds, Vec2 offset) {
    return change(seconds, &Node::position, &Node::setPosition, [=](Vec2 from) { return from + offset; });
}

Action jumpTo(double seconds, Vec2 position, float height, int jumps) {
    return tween(seconds, [=](Node& node) {
        return [=, &node, from = node.position()](float t) {
            // The position within the current jump, from 0 up to 1. The parabola peaks at height
            // in its middle: with 2 jumps, t = 0.25 gives arc 0.5 and the full height. At t = 1
            // arc is 0, so the node lands.
            const float arc = std::fmod(t * static_cast<float>(jumps), 1.0F);
            node.setPosition(from + (position - from) * t + Vec2{0, 4 * height * arc * (1 - arc)});
        };
    });
}

Action scaleTo(double seconds, float scale) {
    return change(seconds, &Node::scale, &Node::setScale, [=](float) { return scale; });
}

Action scaleBy(double seconds, float factor) {
    return change(seconds, &Node::scale, &Node::setScale, [=](float from) { return from * factor; });
}

Action rotateBy(double seconds, float degrees) {
    // The start angle is reduced to less than one turn, so repeated turning does not grow without
    // bound: 350 + 30 ends at 380, and the next turn starts from 20.
    return change(
        seconds, [](const Node& node) { return std::fmod(node.rotation(), 360.0F); }, &Node::setRotation,
        [=](float from) { return from + degrees; });
}

Action fadeTo(double seconds, std::uint8_t opacity) {
    // Blended as float so that fading down works with negative differences; the fraction is cut
    // off when the value is set.
    return change(
        seconds, [](const Node& node) -> float { return node.opacity(); },
        [](Node& node, float value) { node.setOpacity(static_cast<std::uint8_t>(value)); },
        [=](float) -> float { return opacity; });
}

Action fadeIn(double seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(double seconds) {
    return fadeTo(seconds, 0);
}

Action blink(double seconds, int blinks) {
    return tween(seconds, [blinks](Node& node) {
        return [blinks, &node](float t) {
            // Hidden in the first half of each blink: with 2 blinks, for t below 0.25 and from 0.5
            // to 0.75. At t = 1 the node is always shown again.
            node.setBlinkedOut(t < 1 && std::fmod(t * static_cast<float>(blinks), 1.0F) < 0.5F);
        };
    });
}

Action delay(double seconds) {
    return tween(seconds, [](Node&) { return [](float) {}; });
}

Action call(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&) { callback(); });
}

Action show() {
    return instant(&Node::show);
}

Action hide() {
    return instant(&Node::hide);
}

Action removeSelf() {
    return instant(&Node::removeFromParent);
}

Action sequence(std::vector<Action> actions) {
    return Action([actions = std::move(actions)](Node& node) -> Action::Run {
        // A child starts only when its predecessor has ended, so it reads the values that one left
        // behind. Two children of 0.1 seconds stepped by 0.25 both end in that step and leave
        // 0.05. An empty sequence returns the whole step.
        return [&node, actions, next = std::size_t{0}, run = Action::Run()](double dt) mutable -> Leftover {
            for (; next < actions.size(); ++next, run = nullptr) {
                if (!run) run = actions[next].start(node);
                const Leftover left = run(dt);
                if (!left) return std::nullopt;
                dt = *left;
            }
            return dt;
        };
    });
}

Action spawn(std::vector<Action> actions) {
    return Action([actions = std::move(actions)](Node& node) -> Action::Run {
        std::vector<Action::Run> runs;
        for (const Action& action : actions) runs.push_back(action.start(node));
        return [runs](double dt) mutable -> Leftover {
            double unused = dt;
            std::erase_if(runs, [&](const Action::Run& run) {
                const Leftover left = run(dt);
                // The child that ends last decides: leftovers of 0.3 and 0.1 give 0.1. A child
                // still running counts as 0, but then nothing is returned yet.
                unused = std::min(unused, left.value_or(0));
                return left.has_value();
            });
            return runs.empty() ? Leftover(unused) : std::nullopt;
        };
    });
}

Action repeatForever(Action body) {
    return Action([body = std::move(body)](Node& node) -> Action::Run {
        return [&node, body, run = body.start(node), carried = 0.0](double dt) mutable -> Leftover {
            const Leftover left = run(dt + carried);
            // The leftover goes into the next step instead of being spent at once, so a body that
            // takes no time runs once per step and cannot loop endlessly. The cap matters for such
            // a body: at steps of 0.1 it leaves 0.1, then 0.2, and would carry ever more.
            carried = std::min(left.value_or(0), dt);
            if (left) run = body.start(node);
            // Never ends, so actions placed after it in a sequence do not start.
            return std::nullopt;
        };
    });
}

} // namespace engine::action
