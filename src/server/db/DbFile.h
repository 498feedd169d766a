#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/Columns.h"

struct sqlite3;

namespace server {

/// An open SQLite file.
class DbFile {
public:
    /// The values of a result row or of a statement's parameters. An empty one is SQL null.
    using Values = std::vector<std::optional<domain::Value>>;

    enum class Access { Write, ReadOnly };

    /// Makes the file when it is missing, unless it is only to be read. Throws when it cannot be used so or is
    /// damaged.
    explicit DbFile(std::filesystem::path path, Access access = Access::Write);

    /// Runs one statement with bound parameters, and tells whether it succeeded.
    bool run(const std::string& statement, const Values& parameters = {},
             const std::function<void(const Values&)>& onRow = {});

    /// Keeps the writes of `work` all or not at all, and tells which. One failed statement undoes them. Does not nest.
    bool transaction(const std::function<void()>& work);

    std::int64_t lastInsertedId() const;
    const std::string& lastError() const { return lastError_; }
    const std::filesystem::path& path() const { return path_; }

    /// Throws the error that stops start-up, naming this file.
    [[noreturn]] void refuse(std::string_view reason) const { refuse(path_, reason); }
    [[noreturn]] static void refuse(const std::filesystem::path& path, std::string_view reason);

private:
    enum class Transaction { None, Sound, Spoiled };

    void noteFailure();

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    std::string lastError_;
    Transaction transaction_ = Transaction::None;
};

} // namespace server
