#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace monkey {

/// What the running game holds that could pile up over a long run.
struct Census {
    std::size_t nodes = 0;     ///< alive, in the scene or not
    std::size_t timers = 0;    ///< of the scheduler
    std::size_t listeners = 0; ///< of the engine's events and of the client's and the local server's buses

    static Census take();
    /// Keeps the larger of each count.
    void raise(const Census& other);
    /// The counts that exceed those of `limit`, in words; empty when none does.
    std::string excess(const Census& limit) const;
};

/// The rules of the save that the game must keep, whatever the player and the backend do: no stack of the bag below
/// zero, no hero in two team slots, and no slot holding a hero that is decomposed or gone. Both the client's copy and
/// the local server's files are read. Gives each broken rule in words.
std::vector<std::string> brokenRules(const std::filesystem::path& dataDir);

/// The round that the fight of that screen has reached, if the screen exists and shows one.
int roundOf(std::string_view fightScreen);

} // namespace monkey
