#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace playtest {

inline constexpr double FrameTime = 1.0 / 60;

/// Says why a command could not be done.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The visible nodes of the running scene that a path names, in drawing order. A path is node or class names joined by
/// "/", each at any depth below the one before, such as "ShopLayer/btn_1".
std::vector<engine::Node*> findAll(std::string_view path);
/// The topmost of them, or null.
engine::Node* find(std::string_view path);

/// Names a node by the classes and names of its ancestors and itself, such as "/MainView/btn_Shop".
std::string pathOf(const engine::Node* node);
/// Why a tap at the centre of `node` would not reach it, or nothing when it would.
std::optional<std::string> refusalFor(const engine::Node& node);

/// What a player does to the running scene, through the same input as the window's.
class Gestures {
public:
    virtual ~Gestures() = default;

    /// Runs frames of 1/60 s.
    virtual void frames(int count = 1) = 0;
    void wait(double seconds);

    /// Presses and releases, then runs one frame.
    void touch(engine::Vec2 point);
    /// Touches the centre of the topmost match that is in view. Throws `Refusal`, and touches nothing, when there is
    /// none or another node would take the touch.
    void tap(std::string_view path);
    void tap(const engine::Node& node);
    /// Presses, moves over 0.3 s, and releases.
    void drag(engine::Vec2 from, engine::Vec2 to);
    /// Throws `Refusal` when no text field has the focus.
    void type(std::string_view text);
};

} // namespace playtest
