#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/Columns.h"
#include "server/db/FileRefusal.h"

struct sqlite3;

namespace server {

/// Open SQLite files, all on one connection: the first is its `main` schema, and each other is attached under its
/// own name. They keep SQLite's rollback journal, so that a transaction that writes several of them is kept in all
/// of them or in none.
class DbFile {
public:
    /// The values of a result row or of a statement's parameters. An empty one is SQL null.
    using Values = std::vector<std::optional<domain::Value>>;

    enum class Access { Write, ReadOnly };

    /// Opens the file as `main`. It is made when it is missing, unless it is only to be read. Throws when it cannot be
    /// used so or is damaged.
    explicit DbFile(const std::filesystem::path& path, Access access = Access::Write);
    /// Opens no file yet.
    DbFile();
    /// Opens a file's bytes in memory, only to be read, without any journal. Throws when they are no database.
    static DbFile copyOf(std::string_view bytes);

    /// Opens the file too, for writing, and gives the schema by which statements name its tables. The same checks. A
    /// file that is open already keeps its schema.
    std::string attach(const std::filesystem::path& path);
    /// Gives each open file that has none a number of its own in its header (`user_version`), drawn at random, which
    /// no commit changes afterwards: a journal that holds another is of another file. Tells whether all are marked.
    bool markFiles();
    /// Where that number lies in a file's header.
    static constexpr std::size_t MarkOffset = 60;

    /// Lets go of a file that `attach` opened.
    void detach(const std::filesystem::path& path);
    /// Lets go of every file.
    void close();

    /// Runs one statement with bound parameters, and tells whether it succeeded.
    bool run(const std::string& statement, const Values& parameters = {},
             const std::function<void(const Values&)>& onRow = {});

    /// Keeps the writes of `work` all or not at all, and tells which. One failed statement undoes them, and so does an
    /// exception, which is passed on. Does not nest.
    bool transaction(const std::function<void()>& work);
    bool inTransaction() const { return transaction_ != Transaction::None; }
    /// Has the transaction under way undone at its end, for a reason other than a statement.
    void spoil(std::string_view reason);

    /// Called when a write outside a transaction fails.
    std::function<void()> onLoss;
    /// Called at the end of a transaction that changed rows, with the schemas of the files whose rows it changed. Its
    /// statements are part of the transaction.
    std::function<void(DbFile&, const std::set<std::string>& written)> beforeCommit;

    /// The schema of each open file.
    const std::map<std::filesystem::path, std::string>& schemas() const { return attached_; }

    std::int64_t lastInsertedId() const;
    const std::string& lastError() const { return lastError_; }

    /// Throws the error that stops start-up, naming the file: `reason` for the terminal, `told` and `todo` for the
    /// player.
    [[noreturn]] static void refuse(const std::filesystem::path& path, std::string_view reason, std::string told,
                                    std::string todo = FileRefusal::PutBack);
    /// Refuses a write-ahead log beside the file. The game never writes in that mode, so the log is another program's,
    /// another file's or an old one of this, and SQLite would write it into the file as it opens it. Reads the
    /// header's bytes itself, as SQLite applies the log before it reads them.
    static void refuseLog(const std::filesystem::path& path);

private:
    enum class Transaction { None, Sound, Spoiled };

    void noteFailure(bool writes);
    void check(const std::filesystem::path& path, const std::string& schema, Access access);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    std::map<std::filesystem::path, std::string> attached_; ///< the schema of each open file
    /// The schemas whose rows the transaction under way changed; where SQLite's hook finds them, wherever this moves.
    std::unique_ptr<std::set<std::string>> written_ = std::make_unique<std::set<std::string>>();
    std::string lastError_;
    Transaction transaction_ = Transaction::None;
};

} // namespace server
