#pragma once

#include "app/fight/Fight.h"
#include "engine/scene/Node.h"

namespace client {

/// Puts up the number of a blow over the fighter that it struck. The number removes itself.
void showDamage(engine::Node& screen, const Hit& hit, Fight::Rules rules);

} // namespace client
