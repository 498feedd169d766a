#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/Goods.h"

namespace client {

/// The save's record of the changes of backend balances, as rows of the ledger in player.db: each change with its
/// sends, each balance as it was last confirmed, and the news that a settlement has yet to tell. A row that cannot
/// be read, or whose goods, counts or amounts cannot be real, is left as it was written and acted on by nothing.
struct Journal {
    /// One request that carried a change and may still land: the backend may act on it up to the horizon after it
    /// left. Only sends that may still land are kept.
    struct Send {
        int attempt = 1; ///< 1, or 2 for something owed that was sent again after its minute
        /// The backend's time at which it left, when this run knew it; it tells the horizon across runs.
        std::optional<std::int64_t> sentAt;
        /// This run's steady time at which it left, or at which this run took it up; not written.
        std::optional<double> leftSteady;
    };
    struct Entry {
        std::int64_t id = 0;
        std::int64_t group = 0; ///< entries that are told together
        Change change{Balance::Diamonds, 0};
        std::vector<Goods> goods;
        std::string shortage;
        std::string told;
        int refusals = 0; ///< how often the backend said no to it, when it is owed
        /// Made and given. Something owed stays written down while a second send of it may still land, so that a
        /// second making is known for what it is.
        bool given = false;
        /// Made, and given as a walk or a fight that has yet to give anything: its price goes back should the game
        /// close on it.
        bool playing = false;
        std::vector<Send> sends; ///< those that may still land
        /// What the entries of its group that were made before it moved the balances by, for the news of the group.
        std::map<Balance, std::int64_t> moved;
    };
    /// A balance as it was last confirmed: before every send that may still land.
    struct Confirmed {
        Reading reading;
        std::optional<std::int64_t> at; ///< the backend's time of it, when known
        friend bool operator==(const Confirmed&, const Confirmed&) = default;
    };
    /// What a settlement tells once it is over, kept until the player has been told.
    struct News {
        std::string text;
        std::map<Balance, std::int64_t> moved; ///< what the balances moved by, for a summary of several
    };

    /// The row's entry; nothing for one that cannot be read or cannot be real.
    static std::optional<Entry> entryFrom(const std::string& text);
    static std::string textOf(const Entry& entry);
    static std::optional<Confirmed> confirmedFrom(const std::string& text);
    static std::string textOf(const Confirmed& confirmed);
    static std::optional<News> newsFrom(const std::string& text);
    static std::string textOf(const News& news);

    /// What an earlier game wrote into the player's column, to be moved into rows of their own.
    struct Column {
        std::vector<std::pair<std::int64_t, std::string>> entries; ///< by id; as written, the unreadable among them
        std::vector<std::string> news;
        std::map<Balance, Confirmed> confirmed; ///< the balance before its newest change that left
        std::string rest;                       ///< the column without them
    };
    /// Nothing when the column holds neither, or cannot be read (the start refuses such a save).
    static std::optional<Column> fromColumn(const std::string& expand);
};

/// The balance's name in the journal and in the backend's records, such as "gold".
inline std::string_view nameOf(Balance balance) {
    return domain::factsOf(balance).name;
}

} // namespace client
