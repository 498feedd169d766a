#pragma once

#include <optional>
#include <string>

#include "engine/core/UserDefault.h"

namespace frameworks {

/// Typed settings in the engine's key-value store. A key's first letter gives its type: "nLevel", "bMusic", "fVolume",
/// "dRatio", "sName".
class Data {
public:
    using Value = engine::UserDefault::Value;

    enum class Type : char { Integer = 'n', Boolean = 'b', Float = 'f', Double = 'd', String = 's' };

    /// A key with another first letter stores nothing and gives nothing.
    static void set(const std::string& key, const Value& value);
    static std::optional<Value> get(const std::string& key);

    /// Numbers and texts turn into each other; a value that cannot take the type is not stored.
    static void store(const std::string& key, Type type, const Value& value);
    /// A key that holds nothing of the type gives its zero.
    static Value read(const std::string& key, Type type);
};

} // namespace frameworks
