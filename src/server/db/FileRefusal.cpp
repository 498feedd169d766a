/*
 * Builds the terminal's English text from the path and the reason, and keeps the parts for whoever
 * catches the refusal.
 */
#include "server/db/FileRefusal.h"

#include <fmt/format.h>

namespace server {

// The base comes first, so the path is read for the message before it is moved.
FileRefusal::FileRefusal(std::filesystem::path file, std::string_view reason, std::string told, std::string todo)
    : std::runtime_error(fmt::format("cannot use {}: {}", file.string(), reason)),
      file_(std::move(file)),
      reason_(reason),
      told_(std::move(told)),
      todo_(std::move(todo)) {}

} // namespace server
