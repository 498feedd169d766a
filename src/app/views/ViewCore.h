#pragma once

#include <typeinfo>

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "frameworks/global/Timer.h"

namespace client {

/// How a node of a layout is found and wired.
struct BindingOptions {
    /// Names to step through, in order, before the node's own name is looked up.
    std::vector<std::string_view> root;
    /// Called when a touch ends on the node. It wins over an `events` entry for that phase.
    std::function<void()> func;
    std::map<engine::TouchPhase, std::function<void()>> events;
    bool isSprite = false; ///< wires a plain node with a touch listener of its own
    bool isScale = true;   ///< with `isSprite`: the node grows while it is pressed
    bool adapter = false;  ///< the node's height grows by what the screen has over the design height
    bool top = false;      ///< the node's y becomes the screen's height
};

/// What screens and list cells share: nodes bound by name, and subscriptions and timers that end when the view leaves
/// the scene. A view does its setting up in its constructor.
class ViewCore {
public:
    ViewCore(const ViewCore&) = delete;
    ViewCore& operator=(const ViewCore&) = delete;

    /// The nearest node of that name in the view's layout, wired by the options. Throws when there is none that is a
    /// `T`. Whether a widget takes touches at all is up to its layout.
    template <class T = engine::Node>
    T& bind(std::string_view name, const BindingOptions& options = {}) {
        auto* node = dynamic_cast<T*>(&createResoueceBinding(name, options));
        if (!node) failBinding(name);
        return *node;
    }

    /// Swaps two nodes with a short scale animation.
    static void showDialog(engine::Node& from, engine::Node& to);

    void onTimer(const std::string& name, frameworks::Timer::Handle handle) { timerHandlers[name] = handle; }
    std::optional<frameworks::Timer::Handle> getTimer(const std::string& name) const;

protected:
    ViewCore() = default;
    ~ViewCore() = default;

    /// Hears a net message or an event of the application's bus whenever the view is in the scene.
    template <engine::NamedTopic T, class Handler>
    void respondTo(const T& message, Handler handler) {
        RESPONSE_MSG[message.name] = engine::makeListener<typename T::Payload>(std::move(handler));
    }

    /// Hears a UI event from now until the view leaves the scene.
    template <engine::NamedTopic T, class Handler>
    void listen(const T& event, Handler handler) {
        listeners_.push_back(engine::events().listen(event, std::move(handler)));
    }

    template <engine::NamedTopic T>
    static void raise(const T& event) {
        engine::events().raise(event);
    }
    template <engine::NamedTopic T>
    static void raise(const T& event, const typename T::Payload& payload) {
        engine::events().raise(event, payload);
    }

    /// Ends when the view leaves the scene. Replies are guarded with it.
    const engine::Lifetime& presence() const { return presence_; }

    /// `owner` names the layout or the cell in errors.
    void setSearchStart(engine::Node& start, std::string owner);
    void enterStep();
    void exitStep();

    /// The name of a class without its namespaces.
    static std::string nameOf(const std::type_info& type);

    frameworks::Timer timer_;

private:
    engine::Node& createResoueceBinding(std::string_view name, const BindingOptions& options);
    [[noreturn]] void failBinding(std::string_view name) const;

    engine::Node* searchStart_ = nullptr;
    std::string owner_;
    std::map<std::string_view, engine::Listener> RESPONSE_MSG;
    std::vector<engine::Subscription> handlers;
    std::vector<engine::Subscription> listeners_;
    std::map<std::string, frameworks::Timer::Handle> timerHandlers;
    engine::Lifetime presence_;
};

} // namespace client
