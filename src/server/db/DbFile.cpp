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

DbFile::Values readRow(sqlite3_stmt* statement) {
    DbFile::Values row(sqlite3_column_count(statement));
    for (int i = 0; i < std::ssize(row); ++i) {
        const int type = sqlite3_column_type(statement, i);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            row[i] = sqlite3_column_double(statement, i);
        } else if (const auto* text = sqlite3_column_text(statement, i)) {
            row[i] = std::string(text, text + sqlite3_column_bytes(statement, i));
        }
    }
    return row;
}

} // namespace

DbFile::DbFile() : connection_(nullptr, &sqlite3_close) {}

DbFile::DbFile(const std::filesystem::path& path, Access access) : DbFile() {
    refuseForeignLog(path);
    sqlite3* opened = nullptr;
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int result = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    connection_.reset(opened);
    if (result != SQLITE_OK) refuse(path, sqlite3_errstr(result));
    sqlite3_busy_timeout(opened, BusyMilliseconds);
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
    if (!connection_) {
        *this = DbFile(path);
        return "main";
    }
    refuseForeignLog(path);
    const std::string schema = path.stem().string();
    if (!run(fmt::format("attach database ? as \"{}\"", schema), {path.string()})) refuse(path, lastError_);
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
    std::uniform_int_distribution<std::int32_t> draw(1, std::numeric_limits<std::int32_t>::max());
    return transaction([&] {
        for (const std::string& schema : unmarked)
            run(fmt::format("pragma \"{}\".user_version = {}", schema, draw(entropy)));
    });
}

void DbFile::detach(const std::filesystem::path& path) {
    const auto found = attached_.find(path);
    if (found == attached_.end() || found->second == "main") return;
    if (!run(fmt::format("detach database \"{}\"", found->second))) refuse(path, lastError_);
    attached_.erase(found);
}

void DbFile::close() {
    connection_.reset();
    attached_.clear();
}

void DbFile::check(const std::filesystem::path& path, const std::string& schema, Access access) {
    if (access == Access::Write && sqlite3_db_readonly(connection_.get(), schema.c_str()) == 1) {
        refuse(path, "the file is read-only");
    }
    const auto ask = [&](const std::string& pragma) {
        domain::Value answer;
        const auto keep = [&](const Values& row) { answer = row.at(0).value(); };
        if (!run(fmt::format("pragma \"{}\".{}", schema, pragma), {}, keep)) refuse(path, lastError_);
        return answer;
    };
    if (ask("quick_check(1)") != domain::Value("ok")) refuse(path, "the file is damaged");
    // The rows lie at the end of a page, and SQLite reads a missing end as zeros.
    const auto pageSize = static_cast<std::uintmax_t>(std::get<double>(ask("page_size")));
    if (std::filesystem::file_size(path) % pageSize != 0) refuse(path, "the file is cut short");
    if (access == Access::ReadOnly) return;

    // A commit across the files is atomic only with a rollback journal.
    if (ask("journal_mode = delete") != domain::Value("delete")) refuse(path, "its journal cannot be a rollback one");
    // A password that was stored in clear must not linger in the file's free space.
    ask("secure_delete = on");
}

bool DbFile::run(const std::string& statement, const Values& parameters,
                 const std::function<void(const Values&)>& onRow) {
    sqlite3_stmt* prepared = nullptr;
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
    if (result != SQLITE_DONE) noteFailure(prepared && sqlite3_stmt_readonly(prepared) == 0);
    return result == SQLITE_DONE;
}

void DbFile::spoil(std::string_view reason) {
    if (transaction_ == Transaction::None) return;
    lastError_ = reason;
    transaction_ = Transaction::Spoiled;
}

void DbFile::noteFailure(bool writes) {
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
    const engine::Subscription undoUnlessKept([this] {
        transaction_ = Transaction::None;
        sqlite3_exec(connection_.get(), "rollback", nullptr, nullptr, nullptr);
    });
    transaction_ = Transaction::Sound;
    run("begin");
    work();
    return transaction_ == Transaction::Sound && run("commit");
}

std::int64_t DbFile::lastInsertedId() const {
    return sqlite3_last_insert_rowid(connection_.get());
}

void DbFile::refuse(const std::filesystem::path& path, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot use {}: {}", path.string(), reason));
}

void DbFile::refuseForeignLog(const std::filesystem::path& path) {
    std::filesystem::path log = path;
    log += "-wal";
    std::error_code unknown;
    if (!std::filesystem::exists(log, unknown)) return;

    // A file in write-ahead mode has 2 in both bytes of its format versions.
    std::array<char, HeaderBytes> header{};
    std::ifstream(path, std::ios::binary).read(header.data(), header.size());
    const bool writeAhead = std::string_view(header.data(), Magic.size()) == Magic && header[VersionBytes] == 2 &&
                            header[VersionBytes + 1] == 2;
    if (!writeAhead) {
        refuse(log, fmt::format("it is no log of {}, whose header keeps a rollback journal", path.filename().string()));
    }
}

} // namespace server
