#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Lifetime.h"

namespace engine {

/// Entries that may add and remove each other while they are walked: listeners, timers.
/// An entry removed during a walk is not visited afterwards; one added during a walk waits for the next.
template <class Entry>
class Roster {
public:
    Subscription add(Entry entry) {
        entries_.emplace(++lastId_, std::make_shared<Entry>(std::move(entry)));
        return Subscription(lifetime_.guard([this, id = lastId_] {
            // Taken out first: what the entry captured may remove other entries as it is destroyed.
            const auto removed = entries_.extract(id);
        }));
    }

    /// Visits the entries in the order of their adding.
    template <class Visit>
    void forEach(Visit visit) {
        const std::uint64_t last = lastId_;
        std::uint64_t id = 0;
        // The next is looked up last: an entry that has removed itself may take others with it as it is let go.
        for (auto it = entries_.begin(); it != entries_.end() && it->first <= last; it = entries_.upper_bound(id)) {
            id = it->first;
            const auto entry = it->second;
            visit(*entry);
        }
    }

    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::uint64_t, std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    Lifetime lifetime_;
};

} // namespace engine
