#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/base/ItemBase.h"

namespace client {

/// What the bag's button does with an item. It goes by the bag as it is when it runs, and prompts the outcome.
struct ItemAction {
    std::string title;
    std::function<void()> run;
};

/// Shards merge into a hero, a box opens and equipment is decomposed. Other items are used elsewhere.
std::optional<ItemAction> actionFor(const ItemBase& item);

} // namespace client
