/*
 * Chooses the nodes that a press reaches and keeps them as the holders of that touch until it is
 * released or cancelled, so later moves go to them wherever the finger is. Handlers may hide or
 * remove nodes or cancel the touch in the middle of a delivery, so holders are weakly held places
 * that are emptied, and looked up anew at each step.
 */
#include "engine/scene/Input.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Gives true once a node has swallowed the touch.
bool collectTakers(Node& node, Vec2 location, std::vector<Node*>& takers) {
    if (!node.isVisible()) return false;

    bool swallowed = false;
    const auto* scrollable = dynamic_cast<const Scrollable*>(&node);
    const bool gliding = scrollable && scrollable->isGliding();
    // Children are passed over when a glide is to be stopped, or when the point lies outside a
    // node that clips them.
    if (!gliding && (!node.clipsChildren() || node.containsWorldPoint(location))) {
        // Later children are drawn in front, hence the reverse order; any_of stops at the first
        // that swallows, which shields the siblings behind it.
        swallowed = std::any_of(node.children().rbegin(), node.children().rend(),
                                [&](const auto& child) { return collectTakers(*child, location, takers); });
    }
    // A scrollable may still take a touch that a descendant swallowed: with a button in a list,
    // both hold it, the button first.
    if ((swallowed && !scrollable) || !node.claimsTouch(location)) return swallowed;
    takers.push_back(&node);
    return swallowed || node.swallowsTouches();
}

void notify(Node& node, const Touch& touch) {
    console::guarded([&] { node.handleTouch(touch); });
}

} // namespace

std::vector<Node*> Input::nodesTaking(Vec2 location) const {
    std::vector<Node*> takers;
    if (Node* scene = director().runningScene()) collectTakers(*scene, location, takers);
    return takers;
}

void Input::press(Vec2 location) {
    cancelTouch();
    const std::vector<Node*> takers = nodesTaking(location);
    // Pressing anywhere that does not reach the focused node takes the focus away.
    if (std::ranges::count(takers, focus_.get()) == 0) setFocus(nullptr);
    for (Node* node : takers) holders_.emplace_back(*node);
    touch_.start = location;
    deliver(TouchPhase::Began, location);
}

void Input::move(Vec2 location) {
    deliver(TouchPhase::Moved, location);
}

void Input::release(Vec2 location) {
    deliver(TouchPhase::Ended, location);
    holders_.clear();
}

void Input::deliver(TouchPhase phase, Vec2 location) {
    touch_.phase = phase;
    touch_.location = location;
    // Handlers may cancel the touch for others, which empties their places.
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        Node* node = holders_[i].get();
        if (!node) continue;
        const bool shown = node->isShown();
        // The place is emptied before the call, so a hidden node hears of the cancelling once and
        // gets nothing further.
        if (!shown) holders_[i] = {};
        notify(*node, {shown ? phase : TouchPhase::Cancelled, location, touch_.start});
    }
}

void Input::cancelTouch(const Node* keeper) {
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        Node* node = holders_[i].get();
        if (!node || node == keeper) continue;
        // Emptied first, so a handler that calls cancelTouch again does not reach this node twice.
        // Places are not erased here, which keeps the index of a running deliver valid.
        holders_[i] = {};
        notify(*node, {TouchPhase::Cancelled, touch_.location, touch_.start});
    }
    if (!keeper) holders_.clear();
}

void Input::wheel(Vec2 location, float notches) {
    for (Node* node : nodesTaking(location)) {
        // Only the front scrollable under the pointer moves, even when it lies inside another.
        if (auto* scrollable = dynamic_cast<Scrollable*>(node)) return scrollable->scrollByWheel(notches);
    }
}

void Input::setFocus(Node* node) {
    if (node == focus_.get()) return;
    // The focus changes before either node is told, so a handler that asks for it sees the new
    // state.
    Node* previous = std::exchange(focus_, node ? NodeRef<>(*node) : NodeRef<>()).get();
    if (previous) console::guarded([&] { dynamic_cast<TextReceiver&>(*previous).onFocusChanged(false); });
    if (node) dynamic_cast<TextReceiver&>(*node).onFocusChanged(true);
}

TextReceiver* Input::focus() const {
    // A hidden node keeps the focus but gets no typing; it receives text again once it is shown.
    return focus_ && focus_->isShown() ? dynamic_cast<TextReceiver*>(focus_.get()) : nullptr;
}

} // namespace engine
