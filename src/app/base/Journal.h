#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/Goods.h"

namespace client {

/// The changes of backend balances that the save holds written down, under `owed` in the player's expansion column,
/// and what their settlement has yet to tell the player, under `news`. An entry that cannot be read, or whose goods,
/// counts or amounts cannot be real, is kept as it was written and acted on by nothing, so that writing the list back
/// loses nothing.
struct Journal {
    struct Entry {
        std::int64_t id = 0;
        std::int64_t group = 0; ///< entries that are told together
        Change change{Balance::Diamonds, 0};
        std::vector<Goods> goods;
        std::string shortage;
        std::string told;
        bool sent = false;             ///< it may have left: only a reading of its balance settles it
        std::optional<Reading> before; ///< the balance as it left
        /// The backend's time at which it left, when this run knew it.
        std::optional<std::int64_t> sentAt;
        /// Judged not made, but the backend may still make it: a later reading that shows it made settles it so.
        bool watched = false;
        int refusals = 0; ///< how often the backend said no to it, when it is owed
        /// Made, and given as a walk or a fight that has yet to end: nothing is left to settle with the backend.
        bool playing = false;

        /// This run's steady time at which it left, or at which this run took it up; not written.
        std::optional<double> leftSteady;
    };
    /// What a settlement tells once it is over, kept until the player has been told.
    struct News {
        std::string text;
        std::map<Balance, std::int64_t> moved; ///< what the balances moved by, for a summary of several
    };

    /// How many entries are taken up at a time: the others wait, as written, so that a list of any length costs
    /// no more than this.
    static constexpr std::size_t TakenUp = 64;

    std::vector<Entry> entries; ///< those to be settled
    std::vector<Entry> playing; ///< those made and not yet ended; written in the same list
    std::vector<News> news;
    std::vector<std::string> waiting;    ///< as written, until those taken up are done
    std::vector<std::string> unreadable; ///< as written
    /// The highest id that any entry of the list bears, those that wait or cannot be read included.
    std::int64_t highestId = 0;

    /// Reads the column; a list that is not a list reads as none (the start refuses such a save).
    static Journal read(const std::string& expand);
    /// The column's text with this list in it, and its other members as they were; nothing when the column cannot
    /// be read, which is then never written over. A column as this journal last read or wrote it is not read again,
    /// so that writing costs no more than copying, however long the list.
    std::optional<std::string> writeInto(const std::string& expand);

private:
    std::string source_; ///< the column as last read or written
    std::string others_; ///< its other members, as a JSON object
};

/// The balance's name in the journal and in the backend's records, such as "gold".
inline std::string_view nameOf(Balance balance) {
    return domain::factsOf(balance).name;
}

} // namespace client
