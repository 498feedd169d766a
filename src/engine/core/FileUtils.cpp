/*
 * Finds resources below the search paths and reads and replaces whole files. A lookup first
 * rejects names that could leave the folders, then tries the folders in the order they were added,
 * and the first regular file wins. Replacing writes a draft beside the target and renames it over
 * the target.
 */
#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool writeAndSync(const fs::path& path, std::string_view content) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    while (!content.empty()) {
        const auto written = ::write(file, content.data(), content.size());
        // A short write goes on with the rest; an error leaves content over, which makes the
        // result false.
        if (written <= 0) break;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // Synced before the caller renames, so that the final name cannot point to content that a
    // crash would lose.
    const bool complete = content.empty() && ::fsync(file) == 0;
    return ::close(file) == 0 && complete;
}

} // namespace

FileUtils::FileUtils(fs::path resourceRoot, fs::path writablePath)
    : resourceRoot_(std::move(resourceRoot)), writablePath_(std::move(writablePath)) {}

void FileUtils::addSearchPath(const fs::path& folder) {
    if (std::ranges::count(searchPaths_, folder) == 0) searchPaths_.push_back(folder);
}

std::optional<fs::path> FileUtils::find(std::string_view name) const {
    const fs::path relative(name);
    const bool escapes = relative.has_root_path() || std::count(relative.begin(), relative.end(), "..") > 0;
    // A path handed to the system ends at a NUL, so the file opened would not be the one named.
    if (escapes || name.find('\0') != std::string_view::npos) return std::nullopt;

    for (const fs::path& folder : searchPaths_) {
        // The empty part adds a slash: the folder "res" matches "res/a.ttf" but not
        // "resources/a.ttf". A match is not given the folder a second time.
        const bool prefixed = name.starts_with((folder / "").generic_string());
        const fs::path candidate = prefixed ? resourceRoot_ / relative : resourceRoot_ / folder / relative;
        std::error_code ignored;
        if (fs::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::readResource(std::string_view name) const {
    const auto path = find(name);
    return path ? readFile(*path) : std::nullopt;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

bool replaceFile(const fs::path& path, std::string_view content) {
    // In the same directory, as a rename replaces in one step only within a file system.
    const fs::path draft = fs::path(path) += ".new";
    std::error_code error;
    if (writeAndSync(draft, content)) {
        fs::rename(draft, path, error);
        if (!error) return true;
    }
    fs::remove(draft, error);
    return false;
}

} // namespace engine
