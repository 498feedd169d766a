/*
 * Wraps one SQLite connection so that statements take JSON values and return JSON rows, and failed
 * calls become exceptions. The file constructor creates a missing file, opens it, and compares its
 * columns with those of a fresh database in memory. Statements with values go through `rows`, on
 * which `row` and `change` are built, while `script` runs text that returns nothing. `transaction`
 * commits or rolls back a piece of work and, after a commit, publishes the file's change counter
 * for other threads.
 */
#include "backend/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <random>
#include <stdexcept>

#include "server/db/FileRefusal.h"
#include "server/db/JournalKeeper.h"
#include "server/db/SaveStamps.h"

namespace backend {
namespace {

// How long a statement waits for a lock held by another connection before it fails.
constexpr int BusyMilliseconds = 2000;

// The defaults are what a new player starts with. `serial` is the order of joining: it settles ties and draws, which
// must not depend on the random `playerid`.
constexpr const char* Schema = R"(
    CREATE TABLE player (
        serial INTEGER PRIMARY KEY, playerid INT NOT NULL UNIQUE, name TEXT NOT NULL, pwd_digest TEXT NOT NULL,
        level INT DEFAULT 1, exp INT DEFAULT 0, gold INT DEFAULT 0, coin INT DEFAULT 0, powerValue INT DEFAULT 80,
        layer_num INT DEFAULT 1, mapid INT DEFAULT 1, boss_times REAL DEFAULT 8, sport_times REAL DEFAULT 8,
        role1 INT DEFAULT 0, role2 INT DEFAULT 0, role3 INT DEFAULT 0, role4 INT DEFAULT 0, role5 INT DEFAULT 0,
        role1_heroId INT DEFAULT 0, role2_heroId INT DEFAULT 0, role3_heroId INT DEFAULT 0,
        role4_heroId INT DEFAULT 0, role5_heroId INT DEFAULT 0, items TEXT DEFAULT '{}'
    ) STRICT;
    CREATE TABLE role (
        playerid INT, roleid INT, type INT DEFAULT 0, hero_order INT DEFAULT 0, level INT DEFAULT 0,
        hp INT DEFAULT 0, hurt INT DEFAULT 0, start_hp INT DEFAULT 0, start_hurt INT DEFAULT 0,
        attr_hp INT DEFAULT 0, attr_hurt INT DEFAULT 0, equip1 INT DEFAULT 0, equip2 INT DEFAULT 0,
        addition_time INT DEFAULT 0, addition_time_hp INT DEFAULT 0, addition_time_hurt INT DEFAULT 0,
        PRIMARY KEY (playerid, roleid)
    ) STRICT, WITHOUT ROWID;
    CREATE TABLE ranking (
        board TEXT, playerid INT, score REAL NOT NULL, since INT NOT NULL, PRIMARY KEY (board, playerid)
    ) STRICT, WITHOUT ROWID;
    CREATE TABLE purchase (playerid INT NOT NULL, payid INT NOT NULL, time INT NOT NULL) STRICT;
)";

int bindValue(sqlite3_stmt* statement, int place, const Json& value) {
    if (value.is_null()) return sqlite3_bind_null(statement, place);
    // Integers are tested first, since `is_number` holds for them too and a double would lose
    // digits beyond 2^53.
    if (value.is_number_integer()) return sqlite3_bind_int64(statement, place, value.get<std::int64_t>());
    if (value.is_number()) return sqlite3_bind_double(statement, place, value.get<double>());
    // Whatever is left must be text; `get_ref` throws for a boolean, a list or an object.
    // `SQLITE_STATIC` means that SQLite makes no copy, so the value must stay in place until the
    // statement is finished, as it does in `rows`.
    const auto& text = value.get_ref<const std::string&>();
    return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Json columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        default:
            const unsigned char* text = sqlite3_column_text(statement, column);
            // The length is asked for after the text, because fetching the text may convert the
            // value. Using it keeps text with a zero byte whole.
            return std::string(text, text + sqlite3_column_bytes(statement, column));
    }
}

// The message is that of the connection's latest call, so this has to follow the failing call
// before another is made on the same handle.
void expect(sqlite3* handle, int result, int expected = SQLITE_OK) {
    if (result != expected) throw std::runtime_error(sqlite3_errmsg(handle));
}

} // namespace

Database::Database() {
    open(":memory:");
    script(Schema);
}

// The handlers cover the whole constructor. By the time they run the members are already
// destroyed, so they may use the parameter `file` but not `file_`.
Database::Database(const std::filesystem::path& file) try {
    const std::filesystem::path path = std::filesystem::absolute(file);
    std::filesystem::create_directories(path.parent_path());
    // The game's own checks of its files, as this one is as precious: an emptied file is no new backend.
    server::checkLoneFile(path);
    if (!std::filesystem::exists(path)) create(path);
    open(path);
    // Until this is set `noteCommit` does nothing, so the commit inside `create` was not noted and
    // the next line catches up on it.
    file_ = path;
    noteCommit();
    transaction([this] {
        // The expected columns come from the same `Schema` that makes new files. A mismatch throws
        // inside the transaction, which leaves the file as it was.
        if (columns() != Database().columns()) {
            throw server::FileRefusal({}, "it holds other tables or columns",
                                      "这个文件里的表不是这个后台的：它可能是别的程序或别的版本的。",
                                      server::FileRefusal::PutBack);
        }
        // A file from before its number gets one.
        if (row("PRAGMA user_version").at("user_version") == 0) mark();
    });
} catch (const server::FileRefusal& refusal) {
    // A refusal that already names its file goes on unchanged. The one from the column check names
    // none and is given it here.
    if (!refusal.file().empty()) throw;
    throw server::FileRefusal(file, refusal.reason(), refusal.told(), refusal.todo());
} catch (const std::exception& error) {
    throw server::FileRefusal(file, error.what(), "后台的文件写不进去：磁盘可能已满，或者没有权限。",
                              server::FileRefusal::MakeWritable);
}

void Database::create(const std::filesystem::path& file) {
    // Made whole beside it and then put in its place, so that a first start that is cut short leaves no file.
    const std::filesystem::path made = std::filesystem::path(file) += "-new";
    std::filesystem::remove(made);
    // A journal left by an attempt that was cut short must go too, as SQLite could take it for the
    // new file's own and play it back.
    std::filesystem::remove(std::filesystem::path(made) += "-journal");
    open(made);
    transaction([this] {
        script(Schema);
        mark();
    });
    // The connection is closed before the file changes its name; the constructor then opens it
    // under the final one.
    handle_.reset();
    std::filesystem::rename(made, file);
}

void Database::mark() {
    // A number of the file's own, so that a journal of another file can be told from its own.
    std::random_device entropy;
    // The range starts at 1 because 0 is what SQLite reports for a file that was never numbered,
    // and ends where the signed 32-bit field does.
    const auto number = std::uniform_int_distribution<std::int32_t>(1, INT32_MAX)(entropy);
    script(fmt::format("PRAGMA user_version = {}", number).c_str());
}

Json Database::rows(const std::string& sql, const Values& values) {
    sqlite3* const handle = handle_.get();
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled; several at once have to go through
    // `script`.
    expect(handle, sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr));
    // Finalizes the statement on every way out, including an exception while binding or stepping.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, &sqlite3_finalize);
    for (int place = 1; const Json& value : values) expect(handle, bindValue(statement, place++, value));

    Json found = Json::array();
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Json& row = found.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row[sqlite3_column_name(statement, column)] = columnValue(statement, column);
        }
    }
    // Anything but `SQLITE_DONE` means that the list was cut short, for instance by a lock that
    // outlasted the wait. It is then thrown away with the exception.
    expect(handle, result, SQLITE_DONE);
    return found;
}

Json Database::row(const std::string& sql, const Values& values) {
    const Json found = rows(sql, values);
    return found.empty() ? Json() : found.front();
}

bool Database::change(const std::string& sql, const Values& values) {
    rows(sql, values);
    // SQLite counts the rows an update matched, even if their values stay the same. Statements
    // other than an insert, update or delete leave the previous count standing, so this is meant
    // for those three.
    return sqlite3_changes(handle_.get()) > 0;
}

void Database::transaction(const std::function<void()>& work) {
    // Takes the write lock at once, so any waiting happens before `work` has read something. It
    // stands outside the `try` because a failed start leaves nothing of its own to roll back.
    // SQLite refuses a transaction within another, so `work` must not start one.
    script("BEGIN IMMEDIATE");
    try {
        work();
        script("COMMIT");
        noteCommit();
    } catch (...) {
        // Fails, harmlessly, when a full disk has already ended the transaction.
        sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::noteCommit() {
    // The counter is shared and atomic, so whoever holds it can read it from another thread, even
    // after this object is gone.
    if (!file_.empty()) changeCounter_->store(server::SaveStamps::changeCounterOf(file_));
}

void Database::open(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails. It is owned before the result is
    // checked, so that it gets closed and can still supply the message.
    handle_ = {handle, &sqlite3_close};
    expect(handle, result);
    sqlite3_busy_timeout(handle, BusyMilliseconds);
}

void Database::script(const char* sql) {
    expect(handle_.get(), sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr));
}

Json Database::columns() {
    // The alias `owner` is needed because rows are keyed by column name, and two columns called
    // `name` would fall into one. Types and defaults are not compared, and the sorting makes equal
    // tables give equal lists.
    return rows(R"(SELECT t.name AS owner, c.name FROM sqlite_schema t, pragma_table_info(t.name) c
                   WHERE t.type = 'table' AND t.name NOT GLOB 'sqlite_*' ORDER BY 1, 2)");
}

} // namespace backend
