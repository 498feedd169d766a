/*
 * Finds the listeners of a topic by its name and hands them the payload; raising a name without
 * listeners does nothing.
 */
#include "engine/scene/EventDispatcher.h"

namespace engine {

std::size_t EventDispatcher::listenerCount() const {
    std::size_t count = 0;
    for (const auto& [name, roster] : listeners_) count += roster.size();
    return count;
}

void EventDispatcher::deliver(std::string_view name, PayloadRef payload) {
    const auto it = listeners_.find(name);
    if (it != listeners_.end()) it->second.forEach([payload](const Listener& listener) { listener(payload); });
}

} // namespace engine
