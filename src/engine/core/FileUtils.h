#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds resources by name, and knows the one directory that the game may write to.
class FileUtils {
public:
    FileUtils(std::filesystem::path resourceRoot, std::filesystem::path writablePath);

    const std::filesystem::path& writablePath() const { return writablePath_; }

    /// Adds a folder to look in, after the earlier ones. A relative one lies below the resource root.
    void addSearchPath(const std::filesystem::path& folder);

    /// The file of that name in the search paths. The name may start with its search path, as "res/fonts/a.ttf" does.
    /// Names can come from outside, so one that is absolute or holds ".." finds nothing.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return find(name).has_value(); }
    std::optional<std::string> readResource(std::string_view name) const;

private:
    std::filesystem::path resourceRoot_;
    std::filesystem::path writablePath_;
    std::vector<std::filesystem::path> searchPaths_;
};

std::optional<std::string> readFile(const std::filesystem::path& path);

/// Replaces the file whole or not at all, also across a crash. Only its owner can read the new file.
bool replaceFile(const std::filesystem::path& path, std::string_view content);

/// The running engine's file utilities.
FileUtils& files();

} // namespace engine
