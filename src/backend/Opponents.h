#pragma once

#include "backend/Call.h"

/// What the boss and arena lobbies are given to fight, with the asker's attempts left.
namespace backend::opponents {

Json boss(Call& call);

/// Another ranked player's team or, when there is none, a sparring team made to match the asker's.
Json arena(Call& call);

} // namespace backend::opponents
