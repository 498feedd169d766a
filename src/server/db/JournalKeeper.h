#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/db/FileRefusal.h"

namespace server {

/// What each file, journal and shared journal held before a journal that SQLite will play back, so that they can be
/// put back when the state it leaves is refused.
struct JournalKeeper {
    /// Refuses the log and the journal beside `file` that would write another state into it, or that name a journal
    /// of a shared commit that is none of `sharers`'.
    void judge(const std::filesystem::path& file, const std::vector<std::string>& sharers);
    void putBack() const;
    /// Has the journal that was played back take the blame for a refusal of what it left, as the files were sound
    /// before it. Throws the refusal as it is when none was.
    [[noreturn]] void blame(const FileRefusal& refusal) const;

    std::map<std::filesystem::path, std::string> bytes;
};

/// The checks of the save's files, for a file that keeps a program's state alone, such as the backend's, before the
/// program opens it: its log, its journal, and the file as SQLite leaves it once the journal is played back. A file
/// that was emptied is refused too, as it held what the program served. Nothing is changed when it is refused.
void checkLoneFile(const std::filesystem::path& file);

} // namespace server
