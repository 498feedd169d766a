#pragma once

#include <cstdint>
#include <random>

#include "backend/Database.h"
#include "backend/Fields.h"

namespace backend {

using Dice = std::mt19937_64;

/// What the handler of a path works with, inside the request's transaction.
struct Call {
    Database& db;
    Fields fields;
    std::int64_t now;
    Dice& dice;
};

/// A reply's members, with `code` 1 for success or 0 for an unknown player or hero.
inline Json withCode(bool found, Json members = {}) {
    members["code"] = found ? 1 : 0;
    return members;
}

/// A row as a reply; null gives `code` 0.
inline Json rowReply(const Json& row) {
    return withCode(!row.is_null(), row);
}

} // namespace backend
