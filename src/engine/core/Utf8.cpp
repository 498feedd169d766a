/*
 * Converts between UTF-8 bytes and code points. Decoding takes the sequence length from the lead
 * byte, and decodeSequence accepts or refuses the whole sequence; encoding derives the length from
 * the same table of limits that decoding uses to refuse overlong forms.
 */
#include "engine/core/Utf8.h"

#include <array>
#include <bit>
#include <optional>

namespace engine::utf8 {
namespace {

/// The smallest code point that needs 2, 3 and 4 bytes.
constexpr std::array<char32_t, 3> FirstOfLength{0x80, 0x800, 0x10000};

std::optional<char32_t> decodeSequence(std::string_view bytes, std::size_t length) {
    if (length < 2 || length > 4 || bytes.size() < length) return std::nullopt;
    // The mask keeps the payload bits of the lead byte. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29
    // gives E9.
    char32_t point = static_cast<unsigned char>(bytes[0]) & (0x7FU >> length);
    for (const unsigned char byte : bytes.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (byte & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // Refuses overlong forms, such as C0 80 for zero, as well as surrogates and values past the
    // Unicode range.
    if (point < FirstOfLength[length - 2] || point > 0x10FFFF || surrogate) return std::nullopt;
    return point;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string points;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const auto length = static_cast<std::size_t>(std::countl_one(lead));
        const auto point = length == 0 ? lead : decodeSequence(text, length);
        points += point.value_or(U'\uFFFD');
        // After a failure only one byte is skipped, so a valid character right behind a cut
        // sequence is still found.
        text.remove_prefix(point && length > 0 ? length : 1);
    }
    return points;
}

std::string encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t point : text) {
        int tail = 0;
        for (const char32_t first : FirstOfLength) tail += point >= first;
        // The shifted constant supplies the length marker in its low byte. For E9 the tail is 1:
        // 7FC0 | 3 is cut to C3, and the loop adds A9.
        bytes += static_cast<char>(tail == 0 ? point : 0xFF80U >> tail | point >> 6 * tail);
        while (tail-- > 0) bytes += static_cast<char>(0x80 | (point >> 6 * tail & 0x3F));
    }
    return bytes;
}

} // namespace engine::utf8
