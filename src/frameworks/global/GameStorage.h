#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace frameworks {

/// JSON files in the folder "localData" of the writable directory. A name that would lead out of it is refused.
class GameStorage {
public:
    /// Nothing when the file is missing or is not JSON.
    std::optional<nlohmann::json> load(const std::string& name) const;
    /// Replaces the file whole or not at all. `data` must be an object or a list.
    bool save(const nlohmann::json& data, const std::string& name) const;
};

} // namespace frameworks
