/*
 * Opens SQLite files on one connection, checks them before use, and runs statements and
 * transactions over them. A path passes `refuseLog`, then is opened or attached, then passes
 * `check`, and only then enters `attached_`. All statements with parameters or result rows go
 * through `run`, whose failures end in `noteFailure`; inside a transaction that marks it spoiled,
 * and `transaction` then rolls back instead of committing. SQLite's update hook collects the
 * changed schemas in `written_`, which decides whether `beforeCommit` is called.
 */
#include "server/db/DbFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/core/Lifetime.h"

namespace server {
namespace {

/// How long a statement waits for another program that is reading the save, such as a backup.
constexpr int BusyMilliseconds = 1000;

/// The start of a database file's header, and where its format versions lie in it.
constexpr std::string_view Magic("SQLite format 3\0", 16);
constexpr std::size_t VersionBytes = 18;
constexpr std::size_t HeaderBytes = VersionBytes + 2;

constexpr const char* Unreadable = "游戏读不懂这个文件：它可能已经损坏，或者不是游戏的存档。";

// Whole numbers are bound as integers and others as reals: 3.0 is stored as 3, while 2.5 stays
// 2.5. `SQLITE_STATIC` means that SQLite does not copy the text, so the parameters must live until
// the statement is finished. `index` counts from 1.
int bindValue(sqlite3_stmt* statement, int index, const std::optional<domain::Value>& value) {
    if (!value) return sqlite3_bind_null(statement, index);
    if (const auto* text = std::get_if<std::string>(&*value)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const double number = std::get<double>(*value);
    const bool whole = number == std::trunc(number) && std::abs(number) <= domain::FieldLimit<double>;
    return whole ? sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(number))
                 : sqlite3_bind_double(statement, index, number);
}

// SQLite calls this for each row inserted, updated or deleted by rowid; the set keeps one entry
// for each schema. It must not use the connection.
void noteWrite(void* written, int, const char* schema, const char*, sqlite3_int64) {
    static_cast<std::set<std::string>*>(written)->insert(schema);
}

DbFile::Values readRow(sqlite3_stmt* statement) {
    DbFile::Values row(sqlite3_column_count(statement));
    for (int i = 0; i < std::ssize(row); ++i) {
        const int type = sqlite3_column_type(statement, i);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            // Integers come back as doubles too, so code that compares a result must use a double,
            // as `markFiles` does with 0.0.
            row[i] = sqlite3_column_double(statement, i);
        } else if (const auto* text = sqlite3_column_text(statement, i)) {
            // The length is asked for after the text, since fetching the text may convert the
            // value and change its size. A null gives no text and leaves the entry empty.
            row[i] = std::string(text, text + sqlite3_column_bytes(statement, i));
        }
    }
    return row;
}

} // namespace

DbFile::DbFile() : connection_(nullptr, &sqlite3_close) {}

DbFile::DbFile(const std::filesystem::path& path, Access access) : DbFile() {
    refuseLog(path);
    sqlite3* opened = nullptr;
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    // Taken over before the result is looked at, because SQLite usually gives a handle even when
    // opening fails, and that handle must be closed too.
    connection_.reset(opened);
    if (result != SQLITE_OK) {
        refuse(path, sqlite3_errstr(result), "这个文件打不开：也许它不是文件，或者游戏没有权限读写它。",
               "看看它是不是游戏可以读写的文件，或者从备份中把它放回原处，再启动游戏。");
    }
    sqlite3_busy_timeout(opened, BusyMilliseconds);
    sqlite3_update_hook(opened, &noteWrite, written_.get());
    // Pages reach the file only as a commit writes them, the first page first, so that a journal can be told apart.
    run("pragma cache_spill = false");
    check(path, "main", access);
    attached_[path] = "main";
}

DbFile DbFile::copyOf(std::string_view bytes) {
    DbFile copy;
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    copy.connection_.reset(opened);
    // The buffer must come from SQLite's own allocator, as `SQLITE_DESERIALIZE_FREEONCLOSE` has
    // SQLite free it. Empty input gives no buffer and ends in the throw below.
    auto* buffer = result == SQLITE_OK ? static_cast<unsigned char*>(sqlite3_malloc64(bytes.size())) : nullptr;
    if (buffer) {
        std::copy(bytes.begin(), bytes.end(), buffer);
        // The connection frees the buffer, also when this fails.
        result = sqlite3_deserialize(opened, "main", buffer, static_cast<sqlite3_int64>(bytes.size()),
                                     static_cast<sqlite3_int64>(bytes.size()),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
    if (!buffer || result != SQLITE_OK) throw std::runtime_error("the bytes are no database");
    return copy;
}

std::string DbFile::attach(const std::filesystem::path& path) {
    if (const auto found = attached_.find(path); found != attached_.end()) return found->second;
    // The first file becomes `main`, whatever its name; after it, `items.db` would get the schema
    // `items`. The assignment replaces the whole object, `onLoss` and `beforeCommit` included, so
    // these are to be set once a file is open.
    if (!connection_) {
        *this = DbFile(path);
        return "main";
    }
    refuseLog(path);
    const std::string schema = path.stem().string();
    if (!run(fmt::format("attach database ? as \"{}\"", schema), {path.string()})) refuse(path, lastError_, Unreadable);
    check(path, schema, Access::Write);
    attached_[path] = schema;
    return schema;
}

bool DbFile::markFiles() {
    std::vector<std::string> unmarked;
    for (const auto& [path, schema] : attached_) {
        const auto keep = [&](const Values& row) {
            if (row.at(0) == domain::Value(0.0)) unmarked.push_back(schema);
        };
        run(fmt::format("pragma \"{}\".user_version", schema), {}, keep);
    }
    if (unmarked.empty()) return true;
    std::random_device entropy;
    // The range starts at 1 because 0, SQLite's initial value, means unmarked. Setting the number
    // changes no row, so this transaction does not call `beforeCommit`.
    std::uniform_int_distribution<std::int32_t> draw(1, std::numeric_limits<std::int32_t>::max());
    return transaction([&] {
        for (const std::string& schema : unmarked)
            run(fmt::format("pragma \"{}\".user_version = {}", schema, draw(entropy)));
    });
}

void DbFile::detach(const std::filesystem::path& path) {
    const auto found = attached_.find(path);
    // SQLite cannot detach `main`, so that file stays open until `close`; an unknown path is
    // ignored.
    if (found == attached_.end() || found->second == "main") return;
    if (!run(fmt::format("detach database \"{}\"", found->second))) refuse(path, lastError_, Unreadable);
    attached_.erase(found);
}

void DbFile::close() {
    connection_.reset();
    attached_.clear();
}

void DbFile::check(const std::filesystem::path& path, const std::string& schema, Access access) {
    if (access == Access::Write && sqlite3_db_readonly(connection_.get(), schema.c_str()) == 1) {
        refuse(path, "the file is read-only", "这个文件是只读的，游戏无法在里面保存。", FileRefusal::MakeWritable);
    }
    const auto ask = [&](const std::string& pragma) {
        domain::Value answer;
        const auto keep = [&](const Values& row) { answer = row.at(0).value(); };
        if (!run(fmt::format("pragma \"{}\".{}", schema, pragma), {}, keep)) refuse(path, lastError_, Unreadable);
        return answer;
    };
    if (ask("quick_check(1)") != domain::Value("ok")) refuse(path, "the file is damaged", "这个文件已经损坏。");
    // The rows lie at the end of a page, and SQLite reads a missing end as zeros.
    const auto pageSize = static_cast<std::uintmax_t>(std::get<double>(ask("page_size")));
    // With pages of 4096 bytes, a file of 10000 leaves a remainder of 1808 and is refused. A newly
    // made file has 0 bytes and passes.
    if (std::filesystem::file_size(path) % pageSize != 0)
        refuse(path, "the file is cut short", "这个文件不完整：它的结尾缺了一截。");
    // What follows sets how the file is written, which a reader has no use for.
    if (access == Access::ReadOnly) return;

    // A commit across the files is atomic only with a rollback journal.
    if (ask("journal_mode = delete") != domain::Value("delete")) {
        refuse(path, "its journal cannot be a rollback one", "这个文件无法改回游戏所用的日志方式。");
    }
    // A password that was stored in clear must not linger in the file's free space.
    ask("secure_delete = on");
}

bool DbFile::run(const std::string& statement, const Values& parameters,
                 const std::function<void(const Values&)>& onRow) {
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement of the text is compiled; anything after it is ignored. A failure
    // here or while binding skips the stepping and is noted below.
    int result = sqlite3_prepare_v2(connection_.get(), statement.c_str(), -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, &sqlite3_finalize);

    for (int i = 0; result == SQLITE_OK && i < std::ssize(parameters); ++i) {
        result = bindValue(prepared, i + 1, parameters[i]);
    }
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
            if (onRow) onRow(readRow(prepared));
        }
    }
    // A statement that could not be compiled counts as no write, so it does not set off `onLoss`.
    if (result != SQLITE_DONE) noteFailure(prepared && sqlite3_stmt_readonly(prepared) == 0);
    return result == SQLITE_DONE;
}

void DbFile::spoil(std::string_view reason) {
    if (transaction_ == Transaction::None) return;
    lastError_ = reason;
    transaction_ = Transaction::Spoiled;
}

void DbFile::noteFailure(bool writes) {
    // Read before any other call on the connection can replace the message.
    lastError_ = sqlite3_errmsg(connection_.get());
    if (transaction_ == Transaction::None) {
        if (writes && onLoss) onLoss();
        return;
    }

    transaction_ = Transaction::Spoiled;
    // On a full disk SQLite may end the transaction itself, and would then keep each of the remaining writes.
    if (sqlite3_get_autocommit(connection_.get())) sqlite3_exec(connection_.get(), "begin", nullptr, nullptr, nullptr);
}

bool DbFile::transaction(const std::function<void()>& work) {
    // Runs on every way out, an exception included. After a successful commit the rollback finds
    // no transaction, and its error is ignored.
    const engine::Subscription undoUnlessKept([this] {
        transaction_ = Transaction::None;
        sqlite3_exec(connection_.get(), "rollback", nullptr, nullptr, nullptr);
    });
    // Set before `begin`, so that a failing `begin` already spoils the transaction. `work` still
    // runs then, but nothing is committed.
    transaction_ = Transaction::Sound;
    written_->clear();
    run("begin");
    work();
    if (transaction_ == Transaction::Sound && !written_->empty() && beforeCommit) {
        // A copy, because the statements of `beforeCommit` may add to `written_` through the hook
        // while it reads the set.
        const std::set<std::string> written = *written_;
        beforeCommit(*this, written);
    }
    // Asked again, since `beforeCommit` may have spoiled the transaction.
    return transaction_ == Transaction::Sound && run("commit");
}

// Covers the whole connection, not one table, so it must be read before anything else inserts a
// row.
std::int64_t DbFile::lastInsertedId() const {
    return sqlite3_last_insert_rowid(connection_.get());
}

void DbFile::refuse(const std::filesystem::path& path, std::string_view reason, std::string told, std::string todo) {
    throw FileRefusal(path, reason, std::move(told), std::move(todo));
}

void DbFile::refuseLog(const std::filesystem::path& path) {
    std::filesystem::path log = path;
    log += "-wal";
    std::error_code unknown;
    // No log, no refusal; beyond this line the function always throws, and the header decides only
    // which explanation is given.
    if (!std::filesystem::exists(log, unknown)) return;

    // A file in write-ahead mode has 2 in both bytes of its format versions.
    std::array<char, HeaderBytes> header{};
    // A missing or shorter file leaves zeros in the array, which count as not write-ahead.
    std::ifstream(path, std::ios::binary).read(header.data(), header.size());
    const bool writeAhead = std::string_view(header.data(), Magic.size()) == Magic && header[VersionBytes] == 2 &&
                            header[VersionBytes + 1] == 2;
    const std::string name = path.filename().string();
    if (!writeAhead) {
        refuse(
            log, fmt::format("it is no log of {}, whose header keeps a rollback journal", name),
            fmt::format("{} 旁边有一个不属于它的日志：它是别的文件的，或是旧的。打开存档会把它写进 {}。", name, name),
            FileRefusal::TakeAway);
    }
    refuse(log,
           fmt::format("{} was left in write-ahead mode by another program, and this log may be of another file or of "
                       "an older state of it",
                       name),
           fmt::format("{} 被别的程序改成了预写日志方式，旁边的日志可能是别的文件的，或是旧的。打开存档会把它写进 {}。",
                       name, name),
           FileRefusal::TakeAway);
}

} // namespace server
