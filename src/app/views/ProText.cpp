#include "app/views/ProText.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "app/data/UiEvents.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "frameworks/ui/RichText.h"

namespace client {
namespace {

namespace action = engine::action;

constexpr double Stagger = 0.05;
constexpr double RiseSeconds = 1.5;
constexpr double StaySeconds = 1.5;
/// How fast a banner gives way to the next one.
constexpr double GiveWaySeconds = 0.25;
/// Room between a banner and the head of a dialog above it.
constexpr float Clearance = 8;

/// What a banner must leave in sight: the titles, the close and back buttons, the bars with all they hold (the name,
/// the balances, the announcement), and the counts of the team and the bag.
bool keptInSight(const engine::Node& node) {
    static constexpr std::array<std::string_view, 5> Names{"btn_close", "btn_back", "all_fightNode", "num", "number"};
    const std::string image = node.describe().image.value_or("");
    return std::ranges::count(Names, node.name()) > 0 || image == "kit/title.png" || image == "kit/bar.png";
}

/// The box of a node and all that shows in it, as far as the lists around it let it show.
engine::Rect shownBox(const engine::Node& node, const engine::Rect& clip) {
    engine::Rect box = node.worldBox().intersection(clip);
    for (const auto& child : node.children()) {
        if (child->isVisible()) box = box.unionWith(shownBox(*child, node.clipsChildren() ? box : clip));
    }
    return box;
}

/// The boxes that a banner must leave in sight, below `node`.
void keptBoxes(const engine::Node& node, const engine::Rect& clip, std::vector<engine::Rect>& boxes) {
    for (const auto& child : node.children()) {
        if (!child->isVisible()) continue;
        if (keptInSight(*child)) {
            if (const engine::Rect box = shownBox(*child, clip); !box.empty()) boxes.push_back(box);
        } else {
            keptBoxes(*child, child->clipsChildren() ? child->worldBox().intersection(clip) : clip, boxes);
        }
    }
}

/// Where a banner that starts with that box comes to rest: as high as it rises, but under every kept box that is not
/// wholly below it, and where it covers none; or at its start when no such place is left.
float restingHeight(const engine::Rect& banner, float rise) {
    const float from = banner.centre().y;
    const engine::Node* scene = engine::director().runningScene();
    if (scene == nullptr) return from + rise;
    std::vector<engine::Rect> kept;
    keptBoxes(*scene, engine::Rect::of(engine::director().visibleSize()), kept);
    std::erase_if(kept, [&](const engine::Rect& box) { return box.x >= banner.right() || box.right() <= banner.x; });
    const float half = banner.height / 2;
    float ceiling = from + rise;
    std::vector<float> heights;
    for (const engine::Rect& box : kept) {
        heights.push_back(box.y - Clearance - half);
        if (box.top() > banner.y) ceiling = std::min(ceiling, heights.back());
    }
    heights.push_back(ceiling);
    std::ranges::sort(heights, std::greater{});
    for (const float middle : heights) {
        if (middle > ceiling || middle - half < 0) continue;
        const engine::Rect at{banner.x, middle - half - Clearance, banner.width, banner.height + 2 * Clearance};
        if (std::ranges::none_of(kept, [&](const engine::Rect& box) { return !at.intersection(box).empty(); }))
            return middle;
    }
    return from;
}

} // namespace

ProText::ProText() {
    respondTo(bus::ShowProText, [this](const std::vector<std::string>& content) { addContent(content); });
}

void ProText::addContent(const std::vector<std::string>& content) {
    for (const std::string& text : content) filter(text);
    play();
}

void ProText::filter(const std::string& text) {
    if (std::ranges::count(flows, text) == 0 && std::ranges::count(lines, text) == 0) lines.push_back(text);
}

void ProText::play() {
    if (lines.empty()) return;
    flows.push_back(std::move(lines.front()));
    lines.pop_front();
    timer_.runOnce([this] { play(); }, Stagger);

    // The banners on the screen give way, so that the newest is never read through another.
    for (const auto& shown : children()) {
        shown->stopAllActions();
        shown->runAction(action::sequence({action::fadeOut(GiveWaySeconds), action::removeSelf(),
                                           action::call([this, text = shown->name()] { gone(text); })}));
    }

    auto& banner = add<engine::Sprite>("#ty_pro.png");
    banner.setName(flows.back());
    auto& text = banner.add<frameworks::GUIRichText>(
        frameworks::RichTextParams{.size = 30, .shadowColor4b = engine::White, .text = flows.back()});
    text.setPosition(banner.contentSize().centre() - engine::Vec2{text.textWidth() / 2, 0});

    // It rises a third of the screen, but comes to rest where it leaves the heads, balances and counts in sight.
    const float from = convertToWorldSpace({}).y;
    const float to = restingHeight(banner.worldBox(), engine::director().visibleSize().height / 3);
    const float start = std::min(from, to);
    banner.setPositionY(start - from);
    banner.runAction(
        action::sequence({action::moveBy(RiseSeconds, {0, to - start}), action::delay(StaySeconds),
                          action::removeSelf(), action::call([this, text = banner.name()] { gone(text); })}));
}

void ProText::gone(const std::string& text) {
    if (const auto shown = std::ranges::find(flows, text); shown != flows.end()) flows.erase(shown);
}

} // namespace client
