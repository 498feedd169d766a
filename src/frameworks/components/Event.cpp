/*
 * Keeps listeners by upper-cased event name and then by a number that rises across the whole bus,
 * so an event's listeners run in the order they were added. The text form of that number is the
 * handle that callers use for removal. Dispatching holds no iterator while a listener runs, which
 * lets listeners add, remove or dispatch in turn.
 */
#include "frameworks/components/Event.h"

#include <fmt/format.h>

#include "engine/core/Console.h"

namespace frameworks {
namespace {

// Changes ASCII letters only; other bytes, such as those of UTF-8 sequences, stay as they are.
std::string upper(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace

Event::Event(std::string target, int debugLevel) : target_(std::move(target)), tracing_(debugLevel > 1) {}

Event::Handle Event::on(std::string_view name, engine::Listener listener, std::string tag) {
    if (name.empty()) throw std::invalid_argument("Event:addEventListener() - invalid eventName");

    const std::string key = upper(name);
    // The first handle is 1, which leaves 0 free as the starting point below every listener in
    // `dispatchEvent()`.
    const long index = ++nextListenerHandleIndex_;
    if (tracing_) trace(fmt::format("addEventListener() - event: {}, handle: {}, tag: \"{}\"", key, index, tag));
    listeners_[key][index] = {std::make_shared<engine::Listener>(std::move(listener)), std::move(tag)};
    return std::to_string(index);
}

Event& Event::dispatchEvent(std::string_view name, engine::PayloadRef payload) {
    const std::string key = upper(name);
    if (tracing_) trace(fmt::format("dispatchEvent() - event {}", key));

    // A listener may change the registry in any way, so each is looked up afresh.
    const long newest = nextListenerHandleIndex_;
    // Say listeners 1, 2 and 3 exist, and 1 removes 2 and adds 4. The next lookup above 1 finds 3,
    // and then 4 is beyond `newest`, so the loop ends.
    for (long index = 0;;) {
        const auto named = listeners_.find(key);
        if (named == listeners_.end()) break;
        const auto next = named->second.upper_bound(index);
        if (next == named->second.end() || next->first > newest) break;

        index = next->first;
        if (tracing_) trace(fmt::format("dispatchEvent() - dispatching event {} to listener {}", key, index));
        // Shares ownership, so a listener that removes itself is not destroyed in the middle of
        // its call.
        const auto listener = next->second.listener;
        // One listener's failure is its own: the others still hear the event.
        try {
            (*listener)(payload);
        } catch (const std::exception& error) {
            // An override that throws from here ends the dispatch, and later listeners are not
            // called.
            listenerFailed(key, index, error);
        }
    }
    return *this;
}

void Event::listenerFailed(std::string_view name, long listener, const std::exception& error) {
    engine::console::fault("{} [Event] listener {} of {} failed: {}", target_, listener, name, error.what());
}

engine::Subscription Event::scoped(Handle handle) {
    return engine::Subscription(binding_.guard([this, handle = std::move(handle)] { removeEventListener(handle); }));
}

// Searches every event and may leave one with an empty list, which is why `hasEventListener()`
// checks for entries as well as the name.
template <class Match>
Event& Event::removeWhere(Match matches) {
    for (auto& named : listeners_) {
        std::erase_if(named.second, [&](const auto& entry) {
            if (!matches(entry.first, entry.second)) return false;
            if (tracing_) {
                trace(
                    fmt::format("removeEventListener() - remove listener [{}] for event {}", entry.first, named.first));
            }
            return true;
        });
    }
    return *this;
}

Event& Event::removeEventListener(const Handle& handle) {
    // Compares as text, so a handle that is not a number simply matches nothing.
    return removeWhere([&](long index, const Entry&) { return std::to_string(index) == handle; });
}

Event& Event::removeEventListenersByTag(std::string_view tag) {
    // An empty tag matches every listener that was added without one.
    return removeWhere([&](long, const Entry& entry) { return entry.tag == tag; });
}

Event& Event::removeEventListenersByEvent(std::string_view name) {
    listeners_.erase(upper(name));
    if (tracing_) trace(fmt::format("removeAllEventListenersForEvent() - remove all listeners for event {}", name));
    return *this;
}

Event& Event::removeAllEventListeners() {
    listeners_.clear();
    if (tracing_) trace("removeAllEventListeners() - remove all listeners");
    return *this;
}

bool Event::hasEventListener(std::string_view name) const {
    const auto named = listeners_.find(upper(name));
    return named != listeners_.end() && !named->second.empty();
}

Event& Event::dumpAllEventListeners() {
    engine::console::print("---- Event:dumpAllEventListeners() ----");
    for (const auto& [name, entries] : listeners_) {
        engine::console::print("-- event: {}", name);
        for (const auto& [index, entry] : entries) {
            engine::console::print("--     listener: {}, handle: {}", fmt::ptr(entry.listener.get()), index);
        }
    }
    return *this;
}

std::size_t Event::listenerCount() const {
    std::size_t count = 0;
    for (const auto& named : listeners_) count += named.second.size();
    return count;
}

void Event::bind(std::string target) {
    // Must come before the numbering restarts: a subscription from `scoped()` that still held
    // handle "3" would otherwise remove the new owner's listener "3".
    binding_.end();
    listeners_.clear();
    nextListenerHandleIndex_ = 0;
    target_ = std::move(target);
}

void Event::trace(std::string_view line) const {
    engine::console::print("{} [Event] {}", target_, line);
}

} // namespace frameworks
