#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/db/DbFile.h"
#include "server/db/JournalKeeper.h"
#include "server/db/SaveStamps.h"

namespace server {

/// Opens the save's four files on the tables' connection, and refuses a save that opening them would change or
/// misread, before any table is made. Nothing is written then, and the backend is not asked, so putting a file back
/// from a copy is enough.
///
/// A write-ahead log beside a file that keeps a rollback journal is refused before any file is opened, and so is a
/// rollback journal that would write another state into its file than the one before the file's last commit. Both
/// hold for the built-in backend's file as well, which is part of the save. A journal that a crash left is played back
/// as the files open, and what it left is checked as the game will read it. So is every file: one that lacks rows that
/// another names, as when it was lost or emptied (the players in login.db's slots, their bag, the heroes of the team in
/// player.db), would start the save anew on creation, and a player record whose extra fields cannot be read would lose
/// them at its next save. No unfinished creation leaves such a save behind, as it writes each row before the one that
/// names it. A journal played back must also leave the player that the file held. When the save is refused after a
/// journal was played back, the files and journals are put back as they were, and the journal takes the blame. Last, a
/// file that another says was written later, or knows by another number (`SaveStamps`), is an older copy or another
/// save's.
class SaveCheck {
public:
    /// Checks the four files, and judges the journal and the log of the backend's file without opening it.
    explicit SaveCheck(DbFile& files);
    /// The four files, checked, for a save that the built-in backend will not serve.
    static DbFile opened();

    /// The player's id at the backend, when the save has a player.
    std::optional<std::int64_t> player() const { return player_; }
    /// What the files know of each other, which each step that writes them brings up to date.
    SaveStamps& stamps() { return *stamps_; }

    /// Before the built-in backend opens its file: the save's player must be in it. Plays back its journal, as the
    /// backend would, and when it is refused puts back every file that a journal changed.
    void checkBackendFile();

private:
    /// Rows of one file that another file names.
    struct Named {
        std::string_view file; ///< the file's name without ".db"
        std::string_view table;
        std::set<std::int64_t> ids; ///< none when the table alone is needed
        std::string_view what;      ///< what is lost without them, with {} for the ids that the file lacks; empty when
                                    ///< the file is not needed
        std::string_view told;      ///< the same, as the player is told it
        std::string_view key = "id";
        /// What it means that the file lacks some of the rows, when it is more than that they are lost.
        std::string_view lacking = "";
        std::string_view toldLacking = "";
    };

    void checkFiles();
    /// Opens the file. Stops start-up when the file is missing or empty, or lacks the table or some of the rows, that
    /// `named` needs.
    void open(const Named& named);
    /// The positive numbers in the result of a query of the table, named by `{}`.
    std::set<std::int64_t> idsNamed(std::string_view table, const std::string& query,
                                    const DbFile::Values& parameters = {});
    void readPlayer();
    void refuseUnreadableExtras();
    /// After a journal was played back, the player of the row must be the one that the file held before.
    void refuseAnotherPlayer();
    /// Runs the check; when it refuses the save, the files and journals that were played back are put back first.
    void keepingWhole(const std::function<void()>& check);
    void putBack();

    std::filesystem::path pathOf(std::string_view file) const;

    DbFile& files_;
    std::filesystem::path directory_;
    std::map<std::string_view, std::string> schemas_; ///< by file
    JournalKeeper kept_;
    std::optional<std::int64_t> player_;
    std::shared_ptr<SaveStamps> stamps_;
};

} // namespace server
