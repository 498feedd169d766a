#pragma once

#include "support/PlayTest.h"

namespace client {

/// A game with a player, and short ways to the teams and enemies that the battle tests need.
class BattleTest : public support::PlayTest {
protected:
    static PlayerModel& player() { return app().playerModel; }

    /// Fills all three slots with heroes of that level.
    void fieldTeam(int level);
    /// Takes the hero out of a slot, and waits until that has been saved.
    void emptySlot(int slot);
    void climbTo(int floor);
    /// Taps a button of the hub and waits for the screen's first refresh.
    void enter(const std::string& hubButton);

    /// Runs until something is prompted, and gives that.
    std::string nextPrompt(double seconds = 120);
    void waitFor(std::string_view path, double seconds = 120);
};

} // namespace client
