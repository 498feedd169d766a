/*
 * Splits markup into a flat list of runs in reading order. parseRichText takes out the buttons
 * first and gives the text between them to splitAtColors; both rely on findElement for the next
 * complete element and go on with what follows it.
 */
#include "frameworks/ui/RichTextMarkup.h"

#include <algorithm>
#include <charconv>

namespace frameworks {
namespace {

using Type = RichTextRun::Type;

struct Element {
    std::string_view before;
    std::string_view argument;
    std::string_view content;
    std::string_view after;
};

std::optional<Element> findElement(std::string_view text, const std::string& tag) {
    const std::string closing = "</" + tag + '>';
    const std::size_t start = text.find('<' + tag);
    // A failed search gives npos, from which the next search fails too, so the one test of end
    // covers a missing opening, bracket or closing tag.
    const std::size_t openingEnd = text.find('>', start);
    const std::size_t end = text.find(closing, openingEnd);
    if (end == text.npos) return std::nullopt;

    // Skips the bracket, the tag and the equals sign: for color at 0 the argument starts at 7.
    // Without an argument the bracket closes at 6, and the minimum makes the argument empty.
    const std::size_t argument = std::min(start + tag.size() + 2, openingEnd);
    return Element{text.substr(0, start), text.substr(argument, openingEnd - argument),
                   text.substr(openingEnd + 1, end - openingEnd - 1), text.substr(end + closing.size())};
}

std::optional<engine::Color> readChannels(std::string_view text) {
    engine::Color color;
    for (std::uint8_t* channel : {&color.r, &color.g, &color.b}) {
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        // A missing channel or one above 255 gives no colour at all, and RichText then uses its
        // default.
        if (std::from_chars(text.data(), text.data() + text.size(), *channel).ec != std::errc()) return std::nullopt;
        const std::size_t comma = text.find(',');
        text.remove_prefix(comma == text.npos ? text.size() : comma + 1);
    }
    return color;
}

void splitAtColors(std::string_view text, std::vector<RichTextRun>& runs) {
    while (const auto element = findElement(text, "color")) {
        if (!element->before.empty()) runs.push_back({Type::Normal, std::string(element->before)});
        runs.push_back({Type::ColorText, std::string(element->content), readChannels(element->argument)});
        text = element->after;
    }
    if (!text.empty()) runs.push_back({Type::Normal, std::string(text)});
}

} // namespace

std::vector<RichTextRun> parseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    // As buttons go first, a colour element around a button is cut in two and its tags stay as
    // plain text.
    while (const auto element = findElement(text, "button")) {
        splitAtColors(element->before, runs);
        runs.push_back({Type::Button, std::string(element->content), std::nullopt, std::string(element->argument)});
        text = element->after;
    }
    splitAtColors(text, runs);
    return runs;
}

} // namespace frameworks
