#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace server {

/// Tells, before SQLite opens a file, what it would do with the rollback journal beside it. A crash in the middle of
/// a commit leaves the journal of that commit, and SQLite plays it back to undo what the commit had written so far.
/// A journal put back from a copy, or left by another save, would be played back just the same and write an older
/// or another state into the file. So the journal is read here, as SQLite would read it, and played back in thought.
class RollbackJournal {
public:
    enum class Effect {
        None,       ///< there is none, or playing it back would change no byte of the file
        UndoCommit, ///< it undoes the file's own commit that a crash cut short
        Foreign,    ///< it would write a state into the file that is not the one before the file's last commit
    };

    /// Reads the journal beside `file`. A commit that wrote several files shares a journal, which SQLite names after
    /// one of them, `sharers`, beside them; a journal that names another is foreign, as SQLite would delete that.
    RollbackJournal(const std::filesystem::path& file, const std::vector<std::string>& sharers);

    static std::filesystem::path pathOf(const std::filesystem::path& file);

    Effect effect() const { return effect_; }
    /// Why it is foreign, for the terminal, and as the player is told it.
    const std::string& reason() const { return reason_; }
    const std::string& told() const { return told_; }
    /// The journal that its commit shared with the other files, when it names one that exists.
    const std::filesystem::path& superJournal() const { return superJournal_; }

private:
    Effect judge(const std::string& journal, const std::string& file);
    Effect foreign(std::string reason, std::string told);
    bool isShared(const std::filesystem::path& superJournal) const;

    std::filesystem::path file_;
    std::vector<std::string> sharers_;

    std::filesystem::path superJournal_;
    std::string reason_;
    std::string told_;
    Effect effect_ = Effect::None;
};

} // namespace server
