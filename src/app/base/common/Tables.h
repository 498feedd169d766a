#pragma once

#include <fmt/format.h>

#include <map>

#include "frameworks/extends/TableEx.h"

/// General functions on tables, which are lists or maps. A list's keys are its positions, counted from 1.
namespace client::common {

template <class Table>
auto table_keys(const Table& table) {
    return frameworks::table::keys(table);
}

template <class Table>
auto table_values(const Table& table) {
    return frameworks::table::values(table);
}

template <class Table, class Value>
bool table_hasValue(const Table& table, const Value& value) {
    return frameworks::table::isval(value, table);
}

template <class Table>
std::size_t table_count(const Table& table) {
    return frameworks::table::length(table);
}

template <class Table>
std::size_t table_size_raw(const Table& table) {
    return table_count(table);
}

/// A null pointer stands for a missing table.
template <class Table>
bool table_isEmpty(const Table& table) {
    if constexpr (std::is_pointer_v<Table>) {
        return !table || table->empty();
    } else {
        return table.empty();
    }
}

/// A key without a value is left out.
template <class Key, class Value>
std::map<Key, Value> table_combine(const std::vector<Key>& keys, const std::vector<Value>& values) {
    std::map<Key, Value> table;
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) table.insert_or_assign(keys[i], values[i]);
    return table;
}

template <class Key, class Number = int>
std::map<Key, Number> table_combineNumber(const std::vector<Key>& keys, Number start = 0, Number step = 1) {
    std::map<Key, Number> table;
    for (std::size_t i = 0; i < keys.size(); ++i) table[keys[i]] = start + static_cast<Number>(i) * step;
    return table;
}

/// Any table as a map.
template <class Table>
auto entriesOf(const Table& table) {
    return table_combine(table_keys(table), table_values(table));
}

/// Later tables overwrite earlier ones.
template <class First, class... Later>
auto table_merge(const First& first, const Later&... later) {
    if constexpr (sizeof...(later) == 0) {
        return entriesOf(first);
    } else {
        auto merged = table_merge(later...);
        merged.merge(entriesOf(first));
        return merged;
    }
}

/// Replaces each value in place.
template <class Table, class Function>
void table_map(Table& table, Function function) {
    for (auto&& entry : table) {
        if constexpr (frameworks::table::Map<Table>) {
            entry.second = function(entry.second);
        } else {
            entry = function(entry);
        }
    }
}

/// The same into a new table, whose values may be of another type.
template <class Table, class Function>
auto table_reflect(const Table& table, Function function) {
    const auto values = table_values(table);
    std::vector<std::decay_t<decltype(function(values[0]))>> results;
    for (const auto& value : values) results.push_back(function(value));
    return table_combine(table_keys(table), results);
}

/// The entries for which `keep(key, value)` is true.
template <class Table, class Predicate>
auto table_filter(const Table& table, Predicate keep) {
    auto entries = entriesOf(table);
    std::erase_if(entries, [&](const auto& entry) { return !keep(entry.first, entry.second); });
    return entries;
}

/// The values for which `keep(value)` is true.
template <class Table, class Predicate>
auto table_arrayFilter(const Table& table, Predicate keep) {
    auto values = table_values(table);
    std::erase_if(values, [&](const auto& value) { return !keep(value); });
    return values;
}

template <class Table>
auto table_flip(const Table& table) {
    return table_combine(table_values(table), table_keys(table));
}

template <class Table>
std::string table_implode(const Table& table, std::string_view separator) {
    return fmt::format("{}", fmt::join(table_values(table), separator));
}

template <class A, class B>
bool table_isSame(const A& a, const B& b) {
    return entriesOf(a) == entriesOf(b);
}

template <class T, class Value>
std::vector<T> table_removeFromArray(std::vector<T> list, const Value& value) {
    std::erase(list, value);
    return list;
}

/// Those of the `count` elements from position `start` on that exist.
template <class T>
std::vector<T> table_sub(const std::vector<T>& list, int start, int count) {
    const std::ptrdiff_t before = std::ptrdiff_t{start} - 1;
    return frameworks::table::sub(list, before, before + count);
}

/// The last `n` elements, from the last backwards.
template <class T>
std::vector<T> table_tail(const std::vector<T>& list, int n) {
    return frameworks::table::sub(std::vector<T>(list.rbegin(), list.rend()), 0, n);
}

/// The first position that holds the value, or -1.
template <class T, class Value>
int table_arrayIndex(const std::vector<T>& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin()) + 1;
}

} // namespace client::common
