#pragma once

#include <string>
#include <vector>

namespace frameworks::stringEx {

/// The pieces between the separators, empty ones included; none for an empty text or an empty separator.
/// The separator is a regular expression. One that is malformed or matches the empty text, as "|" does, stands for
/// itself.
std::vector<std::string> split(const std::string& text, const std::string& separator);

} // namespace frameworks::stringEx
