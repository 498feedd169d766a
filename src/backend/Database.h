#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct sqlite3;

namespace backend {

using Json = nlohmann::json;

/// The stand-in's SQLite file. Rows come as JSON objects keyed by column name, which most replies are as they stand.
/// Every failure throws `std::runtime_error`. One thread at a time.
class Database {
public:
    /// Values for the `?` of a statement: numbers, texts or null.
    using Values = std::vector<Json>;

    /// A missing file gets the tables. One that the game would refuse as a file of its save (damaged, emptied, or
    /// with a log or a journal beside it that would write another state into it), or that holds other tables, is
    /// refused and left alone.
    explicit Database(const std::filesystem::path& file);

    /// The list of result rows.
    Json rows(const std::string& sql, const Values& values = {});
    /// The first result row, or null.
    Json row(const std::string& sql, const Values& values = {});
    /// Whether the statement met any row.
    bool change(const std::string& sql, const Values& values);

    /// Keeps all that `work` changes or, when anything throws, none of it.
    void transaction(const std::function<void()>& work);

    /// The file's change counter as of its latest commit, for the game to know its file by; read from any thread.
    std::shared_ptr<const std::atomic<std::int64_t>> changeCounter() const { return changeCounter_; }

private:
    /// A database in memory with the expected tables.
    Database();

    void open(const std::filesystem::path& file);
    void create(const std::filesystem::path& file);
    void mark();
    void script(const char* sql);
    Json columns();

    void noteCommit();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_{nullptr, nullptr};
    std::filesystem::path file_;
    std::shared_ptr<std::atomic<std::int64_t>> changeCounter_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

} // namespace backend
