#pragma once

#include <string>
#include <vector>

#include "playtest/Gestures.h"

namespace bench {

/// A screen that a player can reach, and the taps that lead to it from the hub.
struct Stop {
    std::string screen;
    std::vector<std::string> taps;
};

/// Every such screen but the adventure's fight, which is a matter of luck and shares the tower's layout.
const std::vector<Stop>& tour();

/// Makes a save with a full team, every kind of item and 300 heroes, in a game that has just started without one.
void growRich(playtest::Gestures& player);

/// Goes from the hub to the screen, and stays until it has filled itself. Throws when it does not show.
void visit(playtest::Gestures& player, const Stop& stop);
/// Closes the open dialogs and screens.
void returnToHub(playtest::Gestures& player);

} // namespace bench
