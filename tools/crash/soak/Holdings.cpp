/*
 * Reads a save's balances, bag and heroes from three databases into one map from name to amount,
 * and does sums on such maps. read() fills the map through query() and add(); since() and plus()
 * build on add() too, which keeps zeros out. So two equal holdings differ by an empty map, and an
 * absent name reads as 0.
 */
#include "crash/soak/Holdings.h"

#include <fmt/format.h>

#include <cmath>

#include "domain/Tables.h"
#include "server/db/DbFile.h"

namespace soak {
namespace {

// NULL, or a value that is not a double, counts as 0.
double number(const std::optional<domain::Value>& value) {
    const auto* found = value ? std::get_if<double>(&*value) : nullptr;
    return found ? *found : 0;
}

/// Runs the query on the file and hands each row's numbers to `take`.
template <class Take>
void query(const std::filesystem::path& file, const std::string& statement, const Take& take) {
    // Opened for reading alone, as the game may be using the same file.
    server::DbFile db(file, server::DbFile::Access::ReadOnly);
    db.run(statement, {}, [&](const server::DbFile::Values& row) {
        std::vector<double> numbers;
        for (const auto& value : row) numbers.push_back(number(value));
        take(numbers);
    });
}

/// The experience of the levels below `level`, and `exp` on top.
double totalExperience(double level, double exp) {
    // Level 3 with 10 on top gives the rows of levels 1 and 2 plus 10, so a level gained does not
    // look like lost experience when exp starts again from 0.
    double total = exp;
    for (int below = 1; below < static_cast<int>(level); ++below) total += domain::levelRow(below).exp;
    return total;
}

bool isAttempts(const std::string& name) {
    return name.ends_with(" attempts");
}

} // namespace

Holdings::Holdings(std::initializer_list<std::pair<const std::string, double>> values) {
    // Through add(), so a name given twice is summed and a 0 is not kept.
    for (const auto& [name, amount] : values) add(name, amount);
}

Holdings Holdings::read(const std::filesystem::path& dataDir) {
    Holdings held;
    query(dataDir / "backend.db",
          "SELECT gold, coin, powerValue, level, exp, layer_num, boss_times, sport_times FROM player",
          [&](const std::vector<double>& row) {
              held.add("diamonds", row[0]);
              held.add("coins", row[1]);
              held.add("stamina", row[2]);
              held.add("experience", totalExperience(row[3], row[4]));
              held.add("floor", row[5]);
              held.add("boss attempts", row[6]);
              held.add("arena attempts", row[7]);
          });
    query(dataDir / "item.db", "SELECT itemId, sum(itemCount) FROM item WHERE invalid = 0 GROUP BY itemId",
          [&](const std::vector<double>& row) { held.add(fmt::format("item {}", row[0]), row[1]); });
    query(dataDir / "role.db", "SELECT id, level, addition_time FROM role WHERE invalid = 0",
          [&](const std::vector<double>& row) {
              held.add(fmt::format("hero {} level", row[0]), row[1]);
              held.add(fmt::format("hero {} strengthening", row[0]), row[2]);
          });
    return held;
}

double Holdings::operator[](const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? 0 : found->second;
}

void Holdings::add(const std::string& name, double amount) {
    const double sum = (*this)[name] + amount;
    if (sum == 0) {
        values_.erase(name);
    } else {
        values_[name] = sum;
    }
}

Holdings Holdings::since(const Holdings& before) const {
    Holdings change = *this;
    // A name that `before` alone holds comes out negative: 5 before and none now gives -5.
    for (const auto& [name, amount] : before.values_) change.add(name, -amount);
    return change;
}

Holdings Holdings::plus(const Holdings& more) const {
    Holdings sum = *this;
    for (const auto& [name, amount] : more.values_) sum.add(name, amount);
    return sum;
}

bool Holdings::matches(const Holdings& other) const {
    const Holdings apart = since(other);
    // What is left apart may be attempts alone, and under half of one: a change of -0.98 fits an
    // expected -1, being 0.02 apart, but not 0. An empty difference passes, as all_of holds on
    // nothing.
    return std::ranges::all_of(
        apart.values_, [](const auto& value) { return isAttempts(value.first) && std::abs(value.second) < 0.5; });
}

Holdings Holdings::without(const std::string& prefix) const {
    Holdings kept = *this;
    std::erase_if(kept.values_, [&](const auto& value) { return value.first.starts_with(prefix); });
    return kept;
}

std::string Holdings::str() const {
    std::string text;
    for (const auto& [name, amount] : values_) {
        // Skips what matches() would overlook, so a text may read "nothing" although a regained
        // fraction is held.
        if (isAttempts(name) && std::abs(amount) < 0.5) continue;
        text += fmt::format("{}{} {:+g}", text.empty() ? "" : ", ", name,
                            isAttempts(name) ? std::round(amount * 100) / 100 : amount);
    }
    return text.empty() ? "nothing" : text;
}

} // namespace soak
