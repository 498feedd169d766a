/*
 * Turns markup into a flat list of elements, each a run of text with a copy of the innermost tag
 * open around it. `parse` cuts the text to size and wraps it if needed, then `Parser` jumps from
 * tag to tag, keeping the open ones on a stack. Text is emitted when a tag interrupts or closes
 * it, so one tag can yield several elements.
 */
#include "app/base/richlabel/LabelParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Console.h"

namespace client::labelparser {
namespace {

constexpr std::size_t None = std::string_view::npos;

bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

/// For each "<", the place of the ">" that balances it.
std::vector<std::size_t> matchBrackets(std::string_view text) {
    // Characters that are not a balanced "<" keep `None`, so a stray bracket is later read as
    // plain text.
    std::vector<std::size_t> ends(text.size(), None);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') open.push_back(i);
        if (text[i] == '>' && !open.empty()) {
            ends[open.back()] = i;
            open.pop_back();
        }
    }
    return ends;
}

bool isEnclosedInTags(std::string_view text) {
    const auto ends = matchBrackets(text);
    // The empty check must come first: `front()` needs an element, and `text.size() - 1` below
    // would wrap around.
    if (ends.empty() || ends.front() == None) return false;
    const auto lastTag = std::ranges::find(ends, text.size() - 1);
    // At least one character must lie between the first tag and the last. In "<div>a</div>" the
    // first ends at 4 and the last starts at 6, which passes; "<div></div>" has 5 there and gets
    // wrapped.
    return lastTag != ends.end() && static_cast<std::size_t>(lastTag - ends.begin()) > ends.front() + 1;
}

// Takes the first alphanumeric run, so "<Div>" and "</div>" both give "div" and can be compared in
// `close`.
std::string tagName(std::string_view tag) {
    const auto first = std::ranges::find_if(tag, isAlphanumeric);
    if (first == tag.end()) engine::console::print("labelparser # error: label name not found");
    return lower({first, std::find_if_not(first, tag.end(), isAlphanumeric)});
}

Attribute readValue(std::string_view value) {
    const std::size_t firstQuote = value.find_first_of("\"'");
    const std::size_t lastQuote = value.find_last_of("\"'");
    // Without quotes both searches give `npos`, and with a single one the same place; either way
    // the value is kept whole. Only unquoted values can set `flag`.
    if (firstQuote != lastQuote) return {std::string(value.substr(firstQuote + 1, lastQuote - firstQuote - 1))};

    Attribute attribute{std::string(value)};
    if (const std::string word = lower(attribute.text); word == "true" || word == "false")
        attribute.flag = word == "true";
    return attribute;
}

Element readTag(std::string_view tag) {
    Element element{tagName(tag)};
    for (std::size_t from = 0, equals; (equals = tag.find('=', from)) != None;) {
        std::size_t start = equals;
        while (start > from && (isAlphanumeric(tag[start - 1]) || tag[start - 1] == '_')) --start;
        const std::size_t end = tag.find_first_of(" \t\r\n\f\v>", equals);
        const bool complete = start < equals && end > equals + 1;
        if (complete) {
            element.attributes[lower(std::string(tag.substr(start, equals - start)))] =
                readValue(tag.substr(equals + 1, end - equals - 1));
        }
        // Both branches move past the "=", so the loop ends even when a name or value is missing.
        // A repeated attribute keeps its last value.
        from = complete ? end : equals + 1;
    }
    return element;
}

// Holds only views into the text, which must outlive `run`. In "<div>a<img/>b</div>" the `img`
// interrupts the `div`, giving `div` "a", `img` without content, then `div` "b".
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<Element> run() {
        const auto ends = matchBrackets(text_);
        for (std::size_t start = 0; start < text_.size(); ++start) {
            if (ends[start] == None) continue;
            const std::string_view tag = text_.substr(start, ends[start] + 1 - start);
            if (tag.starts_with("</")) {
                close(tag, start);
            } else {
                open(tag, start);
            }
            // Skips the whole tag, so brackets nested inside it are not taken for tags of their
            // own.
            start = ends[start];
        }
        return std::move(elements_);
    }

private:
    struct OpenTag {
        std::string_view tag;
        Element element;
        std::size_t textStart;
    };

    void open(std::string_view tag, std::size_t start) {
        // The text before this tag belongs to the enclosing one and must be emitted before the
        // stack changes.
        if (!stack_.empty()) emit(stack_.back(), start);
        if (!tag.ends_with("/>")) return stack_.push_back({tag, readTag(tag), start + tag.size()});

        elements_.push_back(readTag(tag));
        resumeAt(start + tag.size());
    }

    void close(std::string_view tag, std::size_t start) {
        if (stack_.empty()) return;
        const OpenTag innermost = std::move(stack_.back());
        stack_.pop_back();
        // The mismatched tag is already off the stack, and its pending text is dropped. The
        // parent's `textStart` does not move, so its next piece covers this stretch again.
        if (innermost.element.labelname != tagName(tag)) {
            return engine::console::print("labelparser # error: label can not match({}, {})", innermost.tag, tag);
        }
        emit(innermost, start);
        resumeAt(start + tag.size());
    }

    void emit(const OpenTag& open, std::size_t textEnd) {
        if (textEnd == open.textStart) return;
        elements_.emplace_back(open.element).content = text_.substr(open.textStart, textEnd - open.textStart);
    }

    void resumeAt(std::size_t position) {
        if (!stack_.empty()) stack_.back().textStart = position;
    }

    std::string_view text_;
    std::vector<OpenTag> stack_;
    std::vector<Element> elements_;
};

} // namespace

// Names are stored in lower case, so `name` must be too. The pointer is valid as long as the
// attribute stays in the map.
const Attribute* Element::find(std::string_view name) const {
    const auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

std::optional<double> Element::number(std::string_view name) const {
    const Attribute* attribute = find(name);
    return attribute ? toNumber(attribute->text) : std::nullopt;
}

std::optional<double> toNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Demands that the whole text be used, so "12px" gives nothing. The last test is needed
    // because `from_chars` also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<Element> parse(std::string_view markup) {
    // Cut before wrapping, so that the added closing tag is not lost.
    std::string text(markup.substr(0, MaxMarkupBytes));
    if (!isEnclosedInTags(text)) text = "<div>" + text + "</div>";
    return Parser(text).run();
}

} // namespace client::labelparser
