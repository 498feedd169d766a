#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace frameworks {

/// Protocol Buffers messages by the full name of their type. A message's fields are the members of a JSON object, in
/// the library's mapping: bytes are Base64, and 64-bit numbers are decoded as texts.
class Schemas {
public:
    Schemas();
    ~Schemas();

    /// Registers the types of a compiled descriptor set. Adding one again changes nothing. False when it is unusable.
    bool add(const std::string& descriptorSet);

    /// Both give nothing when the type is unknown or the input does not fit it.
    std::optional<std::string> encode(const std::string& type, const nlohmann::json& fields) const;
    std::optional<nlohmann::json> decode(const std::string& type, const std::string& bytes) const;

private:
    struct Types;
    std::unique_ptr<Types> types_;
};

} // namespace frameworks
