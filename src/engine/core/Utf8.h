#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// The code points of a text. Each byte of a cut or invalid sequence gives U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

inline std::size_t length(std::string_view text) {
    return decode(text).size();
}

} // namespace engine::utf8
