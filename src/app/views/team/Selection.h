#pragma once

#include <optional>

#include "domain/Records.h"
#include "domain/Stats.h"
#include "engine/scene/Node.h"

namespace client {

/// A copy of the live hero that `current_role` names. The team screen and its dialogs show, price and change this
/// hero alone. They never go by the role model's current hero, which any late reply may replace.
std::optional<domain::RoleRecord> selectedHero();

/// The same for a change that the player has asked for: without a hero, the player is told so.
std::optional<domain::RoleRecord> heroToChange();

/// The selected team slot as it will be once the changes under way have been made.
domain::TeamSlot selectedSlot();

/// Whether a hero may be put into a slot or decomposed: it lives, is not the selected one, and is neither in a slot
/// nor on its way into one.
bool isFreeHero(int roleId);

/// A picker's panel stands at its full height while it lists rows, and closes up round the picture and the note that
/// stand in for a list that is loading or empty.
void fitPicker(engine::Node& panel, float fullHeight, bool listed);

/// A hero's strength as its own pages show it.
domain::RoleStats shownStats(const domain::RoleRecord& hero);

} // namespace client
