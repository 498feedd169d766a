#pragma once

#include <optional>

#include "domain/Records.h"
#include "domain/Stats.h"
#include "engine/ui/ListView.h"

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

/// A picker's panel stands at its full height while its rows are all it shows. While a picture and a note stand in for
/// a list that is loading or empty, or for the free rows under the ones listed, the panel closes up round the rows and
/// them, and they stand under the rows. Without a stand-in shown, pass none.
void fitPicker(engine::Node& panel, float fullHeight, const engine::ListView& list, engine::Node* standIn);

/// A hero's strength as its own pages show it.
domain::RoleStats shownStats(const domain::RoleRecord& hero);

} // namespace client
