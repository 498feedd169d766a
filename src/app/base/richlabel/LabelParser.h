#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

/// Reads the markup of a `RichLabel`.
namespace client::labelparser {

/// Markup comes from the backend, and careless nesting repeats text, so only this much of it is read.
inline constexpr std::size_t MaxMarkupBytes = 8192;

struct Attribute {
    std::string text; ///< without its quotes
    std::optional<bool> flag;
};

/// A piece of text with the tag directly around it. Attributes do not pass on to the tags inside.
struct Element {
    std::string labelname;              ///< empty when the tag has none
    std::optional<std::string> content; ///< none for a self-closing tag
    std::map<std::string, Attribute, std::less<>> attributes;

    const Attribute* find(std::string_view name) const;
    std::optional<double> number(std::string_view name) const;
};

/// A text that does not both start and end with a tag is read as one `div`.
std::vector<Element> parse(std::string_view markup);

/// The finite number that the whole text spells.
std::optional<double> toNumber(std::string_view text);

} // namespace client::labelparser
