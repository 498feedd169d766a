/*
 * Collects ready-made JSON members in a string and adds the braces only in `text()`, so more can
 * be added after the text has been read.
 */
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace frameworks {

/// Writes a JSON object: `JsonBody{{"playerid", id}, {"name", name}}`.
class JsonBody {
public:
    class Member {
    public:
        Member(std::string_view key, std::string_view text);
        /// A whole number is written without a fraction.
        Member(std::string_view key, double number);
        // Integers avoid the `double` overload, which would round 9007199254740993 to
        // 9007199254740992.
        template <std::integral Integer>
        Member(std::string_view key, Integer number) : json_(label(key) + std::to_string(number)) {}
        // Takes the object's text as it is now; members added to it later do not appear here.
        Member(std::string_view key, const JsonBody& object) : json_(label(key) + object.text()) {}

    private:
        friend JsonBody;
        static std::string label(std::string_view key);

        std::string json_;
    };

    JsonBody() = default;
    JsonBody(std::initializer_list<Member> members);

    JsonBody& add(const Member& member);
    std::string text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

} // namespace frameworks
