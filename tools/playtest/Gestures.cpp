/*
 * Finds nodes by path in the running scene and turns gestures into input events followed by
 * frames. A tap by path picks a node, asks `refusalFor` whether the touch would get there, and
 * only then touches its centre. Frames come from the derived class, so the gestures take simulated
 * time.
 */
#include "playtest/Gestures.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace playtest {
namespace {

using engine::Node;

// Consumes one step of `path` at each match on the way down: under `ShopLayer`, `ShopLayer/btn_1`
// becomes `btn_1`. `path` is a copy, so siblings still look for the whole of it. The last step is
// kept, so matches nested in a match are found too. A node that is not drawn hides its whole
// subtree.
void collect(Node& node, std::string_view path, std::vector<Node*>& matches) {
    if (!node.isDrawn()) return;

    const std::string_view step = path.substr(0, path.find('/'));
    if (!step.empty() && (node.name() == step || node.describe().className == step)) {
        if (step.size() == path.size()) {
            matches.push_back(&node);
        } else {
            path.remove_prefix(step.size() + 1);
        }
    }
    for (const auto& child : node.children()) collect(*child, path, matches);
}

bool centreIsInView(const Node* node) {
    const engine::Vec2 centre = node->worldBox().centre();
    for (const Node* outer = node->parent(); outer; outer = outer->parent()) {
        // The outermost node counts even if it does not clip, as it bounds the view.
        if ((outer->clipsChildren() || !outer->parent()) && !outer->containsWorldPoint(centre)) return false;
    }
    return true;
}

} // namespace

std::vector<Node*> findAll(std::string_view path) {
    std::vector<Node*> matches;
    // The scene bears its screen's name, but is no ancestor in that sense: the dialogs over the screen are in it too.
    if (const Node* scene = engine::director().runningScene()) {
        for (const auto& child : scene->children()) collect(*child, path, matches);
    }
    return matches;
}

std::string pathOf(const Node* node) {
    if (!node) return {};
    const std::string className = node->describe().className;
    const std::string step = className.empty() ? node->name() : className;
    return pathOf(node->parent()) + (step.empty() ? "" : '/' + step);
}

std::optional<std::string> refusalFor(const Node& node) {
    if (!centreIsInView(&node)) return pathOf(&node) + " is out of view";

    // A part of the node may take the touch for it, and so may the button or resting list that it is in.
    const auto takers = engine::input().nodesTaking(node.worldBox().centre());
    const auto serves = [&node](const Node* taker) {
        const auto* list = dynamic_cast<const engine::Scrollable*>(taker);
        return taker->isWithin(node) || (node.isWithin(*taker) && !(list && list->isGliding()));
    };
    // Stops at the first taker that serves the node or swallows the touch; others let it through
    // to those behind.
    const auto taker = std::ranges::find_if(takers, [&](const Node* t) { return serves(t) || t->swallowsTouches(); });
    if (taker != takers.end() && !serves(*taker)) {
        return fmt::format("{} takes the touch meant for {}", pathOf(*taker), pathOf(&node));
    }
    return std::nullopt;
}

Node* find(std::string_view path) {
    const auto matches = findAll(path);
    return matches.empty() ? nullptr : matches.back();
}

void Gestures::wait(double seconds) {
    // Rounds up to whole frames: 0.06 s is 3.6 frames, so 4 run. The 1e-3 keeps a rounding error
    // just above a whole number from adding a frame.
    frames(static_cast<int>(std::ceil(seconds / FrameTime - 1e-3)));
}

void Gestures::touch(engine::Vec2 point) {
    engine::input().press(point);
    engine::input().release(point);
    frames();
}

void Gestures::tap(std::string_view path) {
    const auto matches = findAll(path);
    if (matches.empty()) throw Refusal(fmt::format("nothing visible matches {}", path));
    // Searches from the back, since later matches are drawn on top. If none is in view, the
    // topmost goes on to be refused with its path.
    const auto inView = std::find_if(matches.rbegin(), matches.rend(), centreIsInView);
    tap(inView == matches.rend() ? *matches.back() : **inView);
}

void Gestures::tap(const Node& node) {
    if (const auto refusal = refusalFor(node)) throw Refusal(*refusal);
    touch(node.worldBox().centre());
}

void Gestures::drag(engine::Vec2 from, engine::Vec2 to) {
    constexpr int Steps = 18;
    engine::input().press(from);
    for (int step = 1; step <= Steps; ++step) {
        // The last step has the factor 18/18, so the drag reaches `to` before the release.
        engine::input().move(from + (to - from) * (static_cast<float>(step) / Steps));
        frames();
    }
    engine::input().release(to);
}

void Gestures::type(std::string_view text) {
    engine::TextReceiver* field = engine::input().focus();
    if (!field) throw Refusal("no text field has the focus");
    field->insertText(text);
}

} // namespace playtest
