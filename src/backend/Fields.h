#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "backend/Exchange.h"
#include "domain/Columns.h"

namespace backend {

using domain::MaxNumber;

/// The sender's mistake; answered with status 400.
struct BadRequest : std::runtime_error {
    using runtime_error::runtime_error;
};

/// What a request sends: the members of a POST's JSON body, or a GET's query. Numbers may come as text, and lie from 0
/// to `MaxNumber`. Asking for a field that is missing or anything else throws `BadRequest`.
class Fields {
public:
    explicit Fields(const Request& request);

    bool has(const std::string& key) const { return members_.contains(key); }

    double real(const std::string& key) const;
    std::int64_t whole(const std::string& key) const;
    std::int64_t playerid() const { return whole("playerid"); }
    std::string name() const;
    /// A list or an object, as JSON text.
    std::string nested(const std::string& key) const;

private:
    const nlohmann::json& member(const std::string& key) const;

    nlohmann::json members_ = nlohmann::json::object();
};

} // namespace backend
