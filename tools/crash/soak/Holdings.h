#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace soak {

/// What the player holds, by name: the backend's balances ("diamonds", "coins", "stamina", "experience" as a total
/// over the levels, "floor", "boss attempts", "arena attempts") and the save's goods ("item 50001" for a stack of the
/// bag, "hero 3 level" and "hero 3 strengthening"). A difference of two holds only what changed.
class Holdings {
public:
    /// Reads the files of a save, while the game runs or not.
    static Holdings read(const std::filesystem::path& dataDir);

    Holdings() = default;
    Holdings(std::initializer_list<std::pair<const std::string, double>> values);

    double operator[](const std::string& name) const;
    /// Adds `amount` to that value, and forgets it once it is 0.
    void add(const std::string& name, double amount);
    /// What changed from `before` to this.
    Holdings since(const Holdings& before) const;
    Holdings plus(const Holdings& more) const;
    /// Whether the two differ by nothing, attempts by less than one: an attempt is regained over an hour, bit by bit.
    bool matches(const Holdings& other) const;
    /// Without the values whose names begin so.
    Holdings without(const std::string& prefix) const;
    /// Such as "diamonds -100, item 50001 +10"; "nothing" when empty.
    std::string str() const;

private:
    std::map<std::string, double> values_;
};

} // namespace soak
