#pragma once

#include <filesystem>

namespace server {

/// Keeps other games out of a data directory while it lives. The system lets go of it when a game crashes.
class DataLock {
public:
    /// Makes the directory when it is missing. Throws when it cannot be written to, or another game has it.
    explicit DataLock(const std::filesystem::path& directory);
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    ~DataLock();

private:
    int file_;
};

} // namespace server
