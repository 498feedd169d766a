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

    auto& banner = add<engine::Sprite>("#ty_pro.png");
    auto& text = banner.add<frameworks::GUIRichText>(
        frameworks::RichTextParams{.size = 30, .shadowColor4b = engine::White, .text = flows.back()});
    text.setPosition(banner.contentSize().centre() - engine::Vec2{text.textWidth() / 2, 0});

    const engine::Vec2 rise{0, engine::director().visibleSize().height / 3};
    banner.runAction(action::sequence({action::moveBy(RiseSeconds, rise), action::delay(StaySeconds),
                                       action::removeSelf(), action::call([this] { flows.pop_front(); })}));
}

} // namespace client
