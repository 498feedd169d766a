#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"
#include "engine/core/Topic.h"

namespace frameworks {

/// The message bus. An object gets its own by deriving from it. Names are case-insensitive, a listener sees the
/// payload alone, and every listener has run when the raising call returns.
class Event {
public:
    /// "1", "2" and so on, counted per bus.
    using Handle = std::string;

    /// `target` names the owner in trace lines, which are printed while `debugLevel` is above 1.
    explicit Event(std::string target = "event", int debugLevel = 0);
    virtual ~Event() = default;

    Handle on(std::string_view name, engine::Listener listener, std::string tag = {});
    Handle addEventListener(std::string_view name, engine::Listener listener, std::string tag = {}) {
        return on(name, std::move(listener), std::move(tag));
    }
    /// A listener removed meanwhile is not called afterwards; one added meanwhile waits for the next event. A listener
    /// that throws is reported on the console as a fault, and the others are called all the same.
    Event& dispatchEvent(std::string_view name, engine::PayloadRef payload = {});

    template <engine::NamedTopic T, class Handler>
    Handle on(const T& message, Handler handler, std::string tag = {}) {
        return on(message.name, engine::makeListener<typename T::Payload>(std::move(handler)), std::move(tag));
    }
    template <engine::NamedTopic T>
    void dispatch(const T& message, const typename T::Payload& payload) {
        dispatchEvent(message.name, engine::PayloadRef::to(payload));
    }
    template <engine::NamedTopic T>
    void dispatch(const T& message) requires std::is_void_v<typename T::Payload> {
        dispatchEvent(message.name);
    }

    /// Makes a listener end with the returned object, which may safely outlive the bus.
    engine::Subscription scoped(Handle handle);

    Event& removeEventListener(const Handle& handle);
    Event& removeEventListenersByTag(std::string_view tag);
    Event& removeEventListenersByEvent(std::string_view name);
    Event& removeAllEventListeners();
    bool hasEventListener(std::string_view name) const;
    Event& dumpAllEventListeners();
    std::size_t listenerCount() const;

    /// Empties the bus and starts its handles over, for the owner `target`.
    void bind(std::string target);
    void unbind() { bind({}); }

protected:
    /// A listener of that event threw. It is reported on the console as a fault.
    virtual void listenerFailed(std::string_view name, long listener, const std::exception& error);

private:
    struct Entry {
        std::shared_ptr<engine::Listener> listener;
        std::string tag;
    };

    template <class Match>
    Event& removeWhere(Match matches);
    void trace(std::string_view line) const;

    std::string target_;
    bool tracing_;
    std::map<std::string, std::map<long, Entry>> listeners_;
    long nextListenerHandleIndex_ = 0;
    engine::Lifetime binding_;
};

} // namespace frameworks
