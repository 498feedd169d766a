/*
 * Makes a directory of its own under the system's temporary one, and works on snapshots held in
 * memory: files() takes one, changedSince() compares with it and putBack() restores it.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/FileUtils.h"

namespace support {

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "beast-trail-XXXXXX";
    // mkdtemp writes the name it chose over the X's in place, so path_ is taken from `name`
    // afterwards.
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = name;
}

TempDir::~TempDir() {
    // A destructor must not throw, so an error in removing is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

auto TempDir::files() const -> Files {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        // Subdirectories stay out of a snapshot, so putBack() removes them as unknown names.
        if (entry.is_regular_file()) files[entry.path().filename().string()] = engine::readFile(entry.path()).value();
    }
    return files;
}

void TempDir::putBack(const Files& files) const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        if (!files.contains(entry.path().filename().string())) std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, content] : files) engine::replaceFile(path_ / name, content);
}

std::set<std::string> TempDir::changedSince(const Files& before) const {
    const Files now = files();
    std::set<std::string> changed;
    for (const auto& [name, content] : before) {
        if (!now.contains(name) || now.at(name) != content) changed.insert(name);
    }
    for (const auto& [name, content] : now) {
        if (!before.contains(name)) changed.insert(name);
    }
    return changed;
}

} // namespace support
