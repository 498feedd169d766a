#pragma once

#include <string>

#include "domain/BattleRewards.h"

// What the adventure path, the lobbies and the fights have in common.
namespace client {

int roll(domain::Range range);

/// Draws the monster that the next tower or adventure fight will show.
void drawMonster();
/// The picture of the last monster drawn.
std::string monsterPicture();

/// Whether a slot holds a hero. Tells the player when none does.
bool requireTeam();

} // namespace client
