#pragma once

#include <set>
#include <string>

#include "engine/core/Lifetime.h"

namespace client {

/// A development aid: releasing F4 reloads the modules whose sources differ from git's index. Compiled code cannot be
/// replaced, so reloading a module drops the cached layout of its name, which its next screen then reads afresh.
class HotReload {
public:
#ifdef _WIN32
    static constexpr bool Offered = true;
#else
    static constexpr bool Offered = false;
#endif
    static constexpr const char* DiffCommand = "git diff --name-only";

    /// Listens for the key while it lives. `command` prints the changed files, one a line.
    explicit HotReload(std::string command = DiffCommand);

    /// The base names of the source files below "src/" among those lines.
    static std::set<std::string> changedModules(const std::string& diff);

private:
    engine::Subscription key_;
};

} // namespace client
