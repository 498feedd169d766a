#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// A small key-value store for preferences. The file is read at the first use and rewritten at every change.
class UserDefault {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    explicit UserDefault(std::filesystem::path file) : file_(std::move(file)) {}

    void set(const std::string& key, Value value);

    /// The stored value, or `fallback` when there is none of type `T`, one of the types of `Value`.
    template <class T>
    T get(const std::string& key, T fallback = {}) {
        const auto it = values().find(key);
        const T* value = it == values().end() ? nullptr : std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }

private:
    std::map<std::string, Value>& values();

    std::filesystem::path file_;
    std::optional<std::map<std::string, Value>> values_;
};

/// The running engine's store.
UserDefault& userDefault();

} // namespace engine
