#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "domain/Records.h"

namespace domain {

/// The largest value that a record's field of that type takes. It leaves room for the game's sums.
template <class Number>
inline constexpr Number FieldLimit = Number{std::int64_t{1} << (sizeof(Number) < 8 ? 29 : 53)};

/// The largest number that the backend takes or keeps. It is exact as a double, and sums of two cannot overflow.
inline constexpr std::int64_t MaxNumber = 999'999'999'999'999;

/// A field's value on its way to or from a file or the backend. A double holds every number up to the limit exactly.
using Value = std::variant<double, std::string>;

/// What the backend has to do with a column.
enum class Sharing {
    None,
    PushedOnly,
    BackendOwned, ///< pushed, and taken from every pull
    ClientOwned,  ///< pushed, and taken from a pull only when the backend's copy is known to be up to date
};

/// One field of a record under its outside name. The tables, the pushes, the pulls and the dumps all walk these.
template <class Record>
struct Column {
    std::string name;
    bool isText = false;
    bool hasDefault = true; ///< the default is the field's value in a new record
    Sharing sharing = Sharing::None;
    std::function<Value(const Record&)> get;
    /// A number is cut to the field's type and limit. A value of the wrong kind changes nothing.
    std::function<void(Record&, const Value&)> set;
    /// The field's numbers lie from 0 to this, and are whole unless the field holds fractions.
    double highest = 0;
    bool whole = true;

    bool holds(double number) const {
        return number >= 0 && number <= highest && (!whole || number == std::trunc(number));
    }
};

/// A record's columns in the order of its table, `id` first.
template <class Record>
const std::vector<Column<Record>>& columnsOf();

/// New values for some columns of a row.
template <class Record>
struct Patch {
    int id = 0;
    std::vector<std::pair<const Column<Record>*, Value>> values;

    void applyTo(Record& record) const {
        for (const auto& [column, value] : values) column->set(record, value);
    }
};

/// A record on one line for the console, without the password.
template <class Record>
std::string describe(const Record& record);

} // namespace domain
