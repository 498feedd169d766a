#pragma once

#include <map>
#include <string>

#include "engine/core/Roster.h"
#include "engine/core/Topic.h"

namespace engine {

/// A key of the keyboard. Only those that something listens for have names.
enum class KeyCode { Other = 0, F4 = 50 };

inline constexpr Topic<KeyCode> KeyPressed{"engine.keyPressed"};
inline constexpr Topic<KeyCode> KeyReleased{"engine.keyReleased"};

/// Custom events by name. Listeners run inside the raising call, in the order of their subscribing.
class EventDispatcher {
public:
    template <NamedTopic T, class Handler>
    Subscription listen(const T& topic, Handler handler) {
        return listeners_[std::string(topic.name)].add(makeListener<typename T::Payload>(std::move(handler)));
    }

    template <NamedTopic T>
    void raise(const T& topic, const typename T::Payload& payload) {
        deliver(topic.name, PayloadRef::to(payload));
    }

    template <NamedTopic T>
    void raise(const T& topic) requires std::is_void_v<typename T::Payload> {
        deliver(topic.name, {});
    }

    std::size_t listenerCount() const;

private:
    void deliver(std::string_view name, PayloadRef payload);

    std::map<std::string, Roster<Listener>, std::less<>> listeners_;
};

/// The running engine's dispatcher.
EventDispatcher& events();

} // namespace engine
