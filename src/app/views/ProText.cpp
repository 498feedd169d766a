#include "app/views/ProText.h"

#include <algorithm>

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

/// What a banner must leave in sight: the titles and the close and back buttons.
bool isHeadOfADialog(const engine::Node& node) {
    return node.name() == "btn_close" || node.name() == "btn_back" || node.describe().image == "kit/title.png";
}

/// The highest point that a banner's middle may reach from `from` without covering a head that shows above it.
float ceilingOver(const engine::Node& node, float from, float halfHeight, float ceiling) {
    for (const auto& child : node.children()) {
        if (!child->isVisible()) continue;
        if (isHeadOfADialog(*child)) {
            const engine::Rect box = child->worldBox();
            if (!box.empty() && box.top() > from - halfHeight)
                ceiling = std::min(ceiling, box.y - Clearance - halfHeight);
        } else {
            ceiling = ceilingOver(*child, from, halfHeight, ceiling);
        }
    }
    return ceiling;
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

    // It rises a third of the screen, but stops under the title or the close button of a dialog in its way.
    const float from = convertToWorldSpace({}).y;
    float to = from + engine::director().visibleSize().height / 3;
    if (const engine::Node* scene = engine::director().runningScene())
        to = ceilingOver(*scene, from, banner.contentSize().height / 2, to);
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
