#pragma once

#include <map>
#include <string>
#include <string_view>

#include "domain/Messages.h"
#include "engine/core/Console.h"
#include "frameworks/components/Event.h"
#include "frameworks/global/TimerOwner.h"

namespace server {

/// An object whose methods answer the messages of one bus: a request module of the server, a control of the client.
/// Its subscriptions and timers end with it.
class Responder : public frameworks::TimerOwner {
public:
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    /// Stops listening, and kills the timers.
    void destroy() {
        handlers.clear();
        timer_.killAll();
    }

protected:
    explicit Responder(frameworks::Event& bus) : bus_(bus) {}
    ~Responder() = default;

    /// When set, every handler runs inside it.
    std::function<void(const std::function<void()>& handle)> around_;

    /// Has `handler` called with the payload of every such message. It is a function or a method of this object.
    template <engine::NamedTopic Topic, class Handler>
    void addEvent(const Topic& message, Handler handler) {
        auto listener = engine::makeListener<typename Topic::Payload>(bound(handler));
        handlers[std::string(message.name)] = bus_.scoped(bus_.on(message.name, surrounded(std::move(listener))));
    }

    /// The same with the net log open: each payload is first printed under `title`, a literal "Class:method".
    template <engine::NamedTopic Topic, class Handler>
    void addEvent(const Topic& message, Handler handler, std::string_view title) {
        using Payload = typename Topic::Payload;
        if constexpr (std::is_void_v<Payload>) {
            addEvent(message, [title, handle = bound(handler)] {
                engine::console::print("{}", title);
                handle();
            });
        } else {
            addEvent(message, [title, handle = bound(handler)](const Payload& payload) {
                engine::console::print("{} {}", title, domain::describe(payload));
                handle(payload);
            });
        }
    }

private:
    engine::Listener surrounded(engine::Listener listener) {
        return [this, listener = std::move(listener)](engine::PayloadRef payload) {
            if (!around_) return listener(payload);
            around_([&] { listener(payload); });
        };
    }

    template <class Self, class... Payload>
    auto bound(void (Self::*method)(Payload...)) {
        return [self = static_cast<Self*>(this), method](Payload... payload) { (self->*method)(payload...); };
    }
    template <class Function>
    static Function bound(Function function) {
        return function;
    }

    frameworks::Event& bus_;
    std::map<std::string, engine::Subscription> handlers;
};

} // namespace server
