#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "server/db/DbFile.h"

namespace server {

/// Tells an older copy of one of the save's files, or another save's, put back among the rest. Every step that writes
/// the save counts one more, and stamps login.db and each file that it writes with the count, and with what it knows
/// of every file: when each was last written, and its number (`user_version`). For the built-in backend's file, which
/// the stand-in writes on its own, its change counter as of its latest commit stands for the count. A file that is
/// older than another says, or bears another number, is then refused by name.
class SaveStamps {
public:
    static constexpr std::string_view Table = "stamps";
    static constexpr std::string_view BackendFile = "backend.db";

    /// What a file knew of another: when it was last written, and its number.
    struct Stamp {
        std::int64_t step = 0;
        std::int64_t mark = 0;
        bool operator==(const Stamp&) const = default;
    };

    /// Reads what the open files know of each other.
    explicit SaveStamps(DbFile& files);

    /// Refuses the file that the others know to be newer than it is, or by another number.
    void refuseStale(DbFile& files) const;
    /// The same for the backend's file as it lies at `path`, beside the save's.
    void refuseStaleBackend(const std::filesystem::path& path) const;

    /// The change counter in the header of a database file, which each commit raises.
    static std::int64_t changeCounterOf(const std::filesystem::path& path);

    /// Stamps the files whose schemas are given, and login.db, as one step more.
    void stamp(DbFile& files, const std::set<std::string>& written);

    /// The change counter of the backend's file as of its latest commit, as the stand-in tells it; none for a
    /// backend elsewhere.
    std::shared_ptr<const std::atomic<std::int64_t>> backendCounter;

private:
    using Known = std::map<std::string, Stamp>; ///< by file name

    /// Each file's own number now.
    std::int64_t markOf(DbFile& files, const std::string& schema) const;
    [[noreturn]] static void refuseOlder(const std::filesystem::path& path, const std::string& teller, std::int64_t own,
                                         std::int64_t told);

    static std::optional<std::pair<std::string, Stamp>> readStamp(const DbFile::Values& row);

    std::map<std::string, Known> told_; ///< what each file knows, by file name
    Known known_;                       ///< the latest of all, at the start
};

} // namespace server
