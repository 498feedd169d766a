/*
 * Cuts a text at each match of a regular expression, after deciding whether the separator can
 * serve as one.
 */
#include "frameworks/extends/StringEx.h"

#include <regex>

namespace frameworks::stringEx {
namespace {

std::regex patternOf(const std::string& separator) {
    try {
        std::regex pattern(separator);
        if (!std::regex_match("", pattern)) return pattern;
    } catch (const std::regex_error&) { // taken literally below
    }
    // Puts a backslash before each special character, so "|" becomes "\|".
    return std::regex(std::regex_replace(separator, std::regex(R"([\\^$.|?*+()[\]{}])"), R"(\$&)"));
}

} // namespace

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    if (text.empty() || separator.empty()) return {};

    const std::regex pattern = patternOf(separator);
    std::vector<std::string> pieces;
    // Without a match this stays at the start, and the whole text becomes the single piece.
    auto rest = text.begin();
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        pieces.push_back(match->prefix());
        rest = match->suffix().first;
    }
    // Text that ends in a separator gets a last empty piece: "a,b," gives "a", "b" and "".
    pieces.emplace_back(rest, text.end());
    return pieces;
}

} // namespace frameworks::stringEx
