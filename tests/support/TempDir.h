#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace support {

/// A new empty directory, removed with all that it holds when this is destroyed.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }

    /// The files it holds, by name, with their contents.
    using Files = std::map<std::string, std::string>;
    Files files() const;
    /// Makes it hold just those files again.
    void putBack(const Files& files) const;
    /// The names of the files that were made, changed or removed since.
    std::set<std::string> changedSince(const Files& before) const;

private:
    std::filesystem::path path_;
};

} // namespace support
