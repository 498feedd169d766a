#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {

/// Makes the one node that a layout's plain keys describe. Throws on a key that is unknown, or that the node's type
/// does not have, and on a bad value. Without `at` and `anchor`, a child is centred in its parent and a root stays at
/// the origin.
std::unique_ptr<Node> makeLayoutNode(const nlohmann::json& keys, bool isRoot);

int readWholeNumber(const nlohmann::json& value);

} // namespace engine
