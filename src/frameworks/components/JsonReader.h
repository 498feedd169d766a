#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace frameworks {

/// The number that a text holds, blanks around it aside. As with every number read from outside, there is none when
/// it is not finite or lies beyond 2^53, so that rounding it, casting it to 64 bits and adding to it are safe.
std::optional<double> toNumber(std::string_view text);

/// Reads the members of a JSON object from outside. Numbers may come as texts and texts as numbers; a member that
/// is missing or of no use gives nothing.
class JsonReader {
public:
    /// Nothing, unless the text is a JSON object or list.
    static std::optional<JsonReader> parse(std::string_view text);

    std::optional<double> number(std::string_view key) const;
    /// The number without its fraction.
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    /// The entries of a list or an object; none for anything else.
    std::vector<JsonReader> list(std::string_view key) const;
    JsonReader object(std::string_view key) const;

    /// Whether the member `code` is 1.
    bool succeeded() const { return number("code") == 1; }

    /// The value on one line for the console: at most eight levels deep, and without any member named `pwd`.
    std::string describe() const;

private:
    explicit JsonReader(std::shared_ptr<const nlohmann::json> value) : value_(std::move(value)) {}

    const nlohmann::json& member(std::string_view key) const;

    std::shared_ptr<const nlohmann::json> value_;
};

/// Ends the handling of a reply that lacks what the handler needs.
class BadReply : public std::runtime_error {
public:
    BadReply() : std::runtime_error("the reply lacks a member") {}
};

/// The member's value, for a handler that cannot go on without it: `required(reply.text("data"))`.
template <class T>
T required(std::optional<T> member) {
    if (!member) throw BadReply();
    return std::move(*member);
}

} // namespace frameworks
