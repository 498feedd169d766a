#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace domain {

/// How rare a beast or a piece of equipment is. The numbers are those of a hero's `type`.
enum class Grade { A = 1, AA, S, SS, SSS };

inline constexpr std::array Grades{Grade::A, Grade::AA, Grade::S, Grade::SS, Grade::SSS};

/// The grade of a stored number, which may be anything.
constexpr std::optional<Grade> toGrade(std::int64_t number) {
    if (number < 1 || number > std::ssize(Grades)) return std::nullopt;
    return static_cast<Grade>(number);
}

constexpr int numberOf(Grade grade) {
    return static_cast<int>(grade);
}

/// The grade's place in `Grades`, and in any other array with one entry a grade.
constexpr std::size_t indexOf(Grade grade) {
    return static_cast<std::size_t>(grade) - 1;
}

constexpr std::string_view lettersOf(Grade grade) {
    return std::array{"A", "AA", "S", "SS", "SSS"}.at(indexOf(grade));
}

} // namespace domain
