/*
 * Finds layout nodes by name, wires their touches and ties a view's subscriptions and timers to
 * its time in the scene. Bindings start from the node given to setSearchStart, so that call must
 * come first. The derived bases call enterStep and exitStep from their scene callbacks.
 */
#include "app/views/ViewCore.h"

#include <cxxabi.h>

#include "app/App.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace client {
namespace {

using engine::TouchPhase;
using PhaseMap = std::map<TouchPhase, std::function<void()>>;

constexpr float DesignHeight = 1280;

void callFor(const PhaseMap& phases, TouchPhase phase) {
    if (const auto entry = phases.find(phase); entry != phases.end()) entry->second();
}

void registerTouch(PhaseMap phases, engine::Widget& widget) {
    widget.setTouchCallback([phases = std::move(phases)](TouchPhase phase) { callFor(phases, phase); });
}

void registerSpriteTouch(PhaseMap phases, engine::Node& node, bool isScale) {
    constexpr float PressedScale = 1.2F;
    // The touch area is measured once, when the node is wired; a later change of its content size
    // does not alter it.
    const auto hits = [&node, area = engine::Rect::of(node.contentSize())](engine::Vec2 location) {
        return area.contains(node.convertToNodeSpace(location));
    };
    node.setTouchListener({hits, [&node, hits, isScale, phases = std::move(phases)](const engine::Touch& touch) {
                               const bool down = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
                               if (down) callFor(phases, touch.phase);
                               // A touch that begins inside scales the node to 1.2 and a move
                               // inside sets it back to 1. An end or a cancel resets it wherever
                               // the finger is.
                               if (isScale && (!down || hits(touch.location)))
                                   node.setScale(touch.phase == TouchPhase::Began ? PressedScale : 1);
                               // An end outside the node calls nothing, so a player can slide off
                               // to back out. The handler runs last, after the node has been
                               // scaled back.
                               if (touch.phase == TouchPhase::Ended && hits(touch.location))
                                   callFor(phases, touch.phase);
                           }});
}

} // namespace

void ViewCore::setSearchStart(engine::Node& start, std::string owner) {
    searchStart_ = &start;
    owner_ = std::move(owner);
}

engine::Node& ViewCore::createResoueceBinding(std::string_view name, const BindingOptions& options) {
    if (!searchStart_) throw std::logic_error("ViewBase:createResoueceBinding() - not load resource node");
    engine::Node* node = searchStart_;
    // A missing step turns the node null and the rest of the path is skipped, so one check below
    // covers the whole path.
    for (const std::string_view step : options.root) node = node ? node->findByName(step) : nullptr;
    node = node ? node->findByName(name) : nullptr;
    if (!node) failBinding(name);

    PhaseMap phases = options.events;
    // Without handlers nothing is wired, so binding a node again just to reach it keeps its
    // earlier touch handling.
    if (options.func) phases[TouchPhase::Ended] = options.func;
    if (!phases.empty() && options.isSprite) {
        registerSpriteTouch(std::move(phases), *node, options.isScale);
    } else if (!phases.empty()) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (!widget) failBinding(name);
        registerTouch(std::move(phases), *widget);
    }

    const float visibleHeight = engine::director().visibleSize().height;
    const engine::Size size = node->contentSize();
    // On a screen 1500 high, a node of height 400 becomes 620. The growth adds to the current
    // height, so bind a node with this option once only.
    if (options.adapter) node->setContentSize({size.width, size.height + visibleHeight - DesignHeight});
    if (options.top) node->setPositionY(visibleHeight);
    return *node;
}

void ViewCore::failBinding(std::string_view name) const {
    throw std::logic_error(owner_ + " not found " + std::string(name));
}

void ViewCore::enterStep() {
    // Dropping old subscriptions first keeps a second entry from doubling them. RESPONSE_MSG
    // itself survives an exit, so a view that returns hears its messages again; what was added
    // with listen does not come back.
    handlers.clear();
    for (const auto& [name, listener] : RESPONSE_MSG) handlers.push_back(app().scoped(app().on(name, listener)));
}

void ViewCore::exitStep() {
    handlers.clear();
    listeners_.clear();
    timer_.killAll();
    presence_.end();
}

void ViewCore::showDialog(engine::Node& from, engine::Node& to) {
    namespace action = engine::action;
    constexpr double Seconds = 0.03;
    constexpr float Small = 0.8F;

    from.stopAllActions();
    from.setScale(1);
    // Hiding takes as long as the other node's delay, so one appears as the other goes. Stopping
    // earlier actions keeps an interrupted swap from hiding or scaling a node later.
    from.runAction(action::sequence({action::scaleTo(Seconds, Small), action::hide()}));
    to.stopAllActions();
    to.setScale(Small);
    to.runAction(action::sequence({action::delay(Seconds), action::show(), action::scaleTo(Seconds, 1)}));
}

std::optional<frameworks::Timer::Handle> ViewCore::getTimer(const std::string& name) const {
    const auto entry = timerHandlers.find(name);
    return entry == timerHandlers.end() ? std::nullopt : std::optional(entry->second);
}

std::string ViewCore::nameOf(const std::type_info& type) {
    // The demangler allocates with malloc, hence free as the deleter. If it fails, the raw type
    // name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string name = readable ? readable.get() : type.name();
    // "client::ShopLayer" gives "ShopLayer". Without a colon rfind returns npos, which plus 1
    // wraps to 0 and keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

} // namespace client
