#pragma once

#include "app/fight/Fight.h"
#include "engine/scene/Node.h"

namespace client {

/// Where the number of that blow begins: its top left corner, in the coordinates of the fight's stage.
engine::Vec2 damageStart(const Blow& blow, Fight::Rules rules);
/// Puts up the number of a blow over the fighter that it struck. The number removes itself.
void showDamage(engine::Node& stage, const Hit& hit, Fight::Rules rules);

} // namespace client
