#pragma once

#include <filesystem>
#include <string>

namespace engine::sdl {

/// The directory that holds the running program.
std::filesystem::path programDirectory();

/// The directory that holds "res": the program's own or, when it is installed, "share/<application>" of its prefix.
/// Throws when neither does.
std::filesystem::path resourceRoot(const std::string& application);

/// The user's data directory for the application of that name. It is made when missing.
std::filesystem::path userDataDirectory(const std::string& application);

} // namespace engine::sdl
