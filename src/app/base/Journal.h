#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/Goods.h"

namespace client {

/// The changes of backend balances that the save holds written down, under `owed` in the player's expansion column.
/// An entry that cannot be read is kept as it was written, so that writing the list back loses nothing.
struct Journal {
    struct Entry {
        std::int64_t id = 0;
        std::int64_t group = 0; ///< entries that are told together
        Change change{Balance::Gold, 0};
        std::vector<Goods> goods;
        std::string shortage;
        std::string told;
        bool sent = false;             ///< it may have left: only a pull of its balance settles it
        std::optional<Reading> before; ///< the balance as it left
        std::int64_t leftAt = 0;       ///< Unix time at which it left
        int refusals = 0;              ///< how often the backend said no to it, when it is owed
    };

    std::vector<Entry> entries;
    std::vector<std::string> unreadable; ///< as written

    static Journal read(const std::string& expand);
    /// The column's text with this list in it, and its other members as they were; nothing when the column cannot
    /// be read, which is then never written over.
    std::optional<std::string> writeInto(const std::string& expand) const;
};

/// The balance's name in the journal and in the backend's records, such as "gold".
std::string_view nameOf(Balance balance);

} // namespace client
