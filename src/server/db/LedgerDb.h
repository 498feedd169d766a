#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/db/DbFile.h"

namespace server {

/// The treasury's rows in player.db, beside the player: one row a change of a backend balance, one a balance as it
/// was last confirmed, and one a piece of news still to be told. Each row is a key and a text that only the treasury
/// reads, so that a settlement writes its own rows and nothing else. The table is made with the first write, so that
/// a start that changes nothing writes nothing.
class LedgerDb {
public:
    enum class Kind { Change, Balance, News };

    struct Row {
        std::int64_t key = 0;
        std::string body;
    };

    LedgerDb(DbFile& files, const std::string& playerSchema);

    /// Every row of that kind, by key; none before the table is made.
    std::vector<Row> all(Kind kind) const;
    /// Writes a row, over the one of that key. A statement that fails undoes the step under way.
    void put(Kind kind, std::int64_t key, std::string_view body);
    void erase(Kind kind, std::int64_t key);

private:
    void make();
    bool exists() const;
    /// Runs a write; one that fails is printed, as the tables print theirs.
    bool run(std::string_view errorWord, const std::string& statement, const DbFile::Values& values);

    DbFile& db_;
    std::string table_;
    mutable bool made_ = false;
};

} // namespace server
