#pragma once

#include "backend/Call.h"

/// The paths that keep a player's record, heroes, bag and purchases. A `column` is the name of a field and of the
/// player's column alike; it comes from the table of paths, never from a request.
namespace backend::players {

bool exists(Database& db, std::int64_t playerid);

Json create(Call& call);
Json pull(Call& call);
/// Takes only what the client owns, the team slots and the map, so a stale push cannot undo a payment.
Json push(Call& call);

Json balance(Call& call, const char* column);
Json add(Call& call, const char* column);
/// Stops at 0.
Json reduce(Call& call, const char* column);
Json addExp(Call& call);
Json setFloor(Call& call);

/// One attempt for each hour posted.
Json addAttempts(Call& call, const char* column);
Json spendAttempt(Call& call, const char* column);
/// The asker's whole attempts under `column`, with a `code`.
Json attempts(Call& call, const char* column);

Json pullHero(Call& call);
Json pushHero(Call& call);
Json pushBag(Call& call);
/// Only a record: the game grants the pack through the other paths.
Json recordPurchase(Call& call);

} // namespace backend::players
