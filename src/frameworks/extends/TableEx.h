/*
 * Lets the same calls work on lists and maps by choosing the branch at compile time. The functions
 * take the table by constant reference and answer with new vectors, numbers or flags, so the table
 * itself is left as it was.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <ranges>
#include <vector>

/// Questions about a table, which is a list or a map. A list's keys are its positions, counted from 1.
namespace frameworks::table {

// Having a `mapped_type` is the whole test; anything without one is handled as a list.
template <class Table>
concept Map = requires {
    typename Table::mapped_type;
};

template <class Table>
auto values(const Table& table) {
    if constexpr (Map<Table>) {
        std::vector<typename Table::mapped_type> list;
        for (const auto& entry : table) list.push_back(entry.second);
        return list;
    } else {
        return std::vector<std::ranges::range_value_t<Table>>(std::begin(table), std::end(table));
    }
}

template <class Table>
auto keys(const Table& table) {
    if constexpr (Map<Table>) {
        std::vector<typename Table::key_type> list;
        for (const auto& entry : table) list.push_back(entry.first);
        return list;
    } else {
        std::vector<int> positions;
        // A list of three elements gives 1, 2, 3, and an empty one gives nothing.
        for (int position = 1; position <= std::ssize(table); ++position) positions.push_back(position);
        return positions;
    }
}

// Looks at a map's values, not its keys, and stops at the first match.
template <class Value, class Table>
bool isval(const Value& value, const Table& table) {
    return std::ranges::any_of(table, [&](const auto& entry) {
        if constexpr (Map<Table>) {
            return entry.second == value;
        } else {
            return entry == value;
        }
    });
}

using std::empty;

template <class Table>
std::size_t length(const Table& table) {
    return std::size(table);
}

/// The elements after position `from`, up to and including position `to`.
template <class T>
std::vector<T> sub(const std::vector<T>& list, std::ptrdiff_t from,
                   std::ptrdiff_t to = std::numeric_limits<std::ptrdiff_t>::max()) {
    from = std::clamp<std::ptrdiff_t>(from, 0, std::ssize(list));
    // The lower bound is the clamped `from`, so the range cannot run backwards. With three
    // elements, 1 to 2 gives the second alone, and 2 to 1 gives an empty list.
    return std::vector<T>(list.begin() + from, list.begin() + std::clamp(to, from, std::ssize(list)));
}

} // namespace frameworks::table
