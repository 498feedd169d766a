/*
 * Shows bus events as lines of a list. A payload passes through textOf into a label, which print
 * fits to the list's width before appending it.
 */
#include "frameworks/ui/ScreenLog.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "frameworks/ui/TextColor.h"

namespace frameworks {
namespace {

// An event member that is not a string is shown as JSON, so the number 5 reads 5. A payload of
// another kind gives an empty text, for which print still adds a line.
std::string textOf(engine::PayloadRef payload) {
    if (const auto* text = payload.as<std::string>()) return *text;
    const auto* table = payload.as<nlohmann::json>();
    if (!table || !table->contains("event")) return {};
    const auto& event = table->at("event");
    return event.is_string() ? event.get<std::string>() : event.dump();
}

} // namespace

// The listeners capture this, so handler must hold their scoped subscriptions and drop them no
// later than the log goes.
ScreenLog::ScreenLog(Event& bus)
    : ListView(engine::director().visibleSize()),
      handler{bus.scoped(bus.addEventListener("Screen_Log", [this](engine::PayloadRef payload) { print(payload); })),
              bus.scoped(bus.addEventListener("Screen_Log_Toggle", [this](engine::PayloadRef) { toggle(); }))} {
    setSwallowTouches(false);
    setItemsMargin(15);
}

void ScreenLog::print(engine::PayloadRef payload) {
    auto line = std::make_unique<engine::Label>(textOf(payload), engine::TextStyle{.fontSize = 18, .color = TextColor});
    line->setAlign(engine::TextBlock::Align::Left);
    line->setWrap(true);
    line->setContentSize({contentSize().width, 0}); // wraps the text, which gives the height
    line->setContentSize({contentSize().width, line->textSize().height});
    pushBackItem(std::move(line));
}

} // namespace frameworks
