#pragma once

#include <memory>
#include <string>

#include "config.h"

/// One run of the game, on the running engine and the save in its writable directory. It owns the stand-in backend,
/// the local server and the client, so one game can be stopped and another started on the same save.
class Game {
public:
    /// Starts up and enters the hub. Throws, with a message for the player, when it cannot.
    explicit Game(const Config& config);
    /// Saves the changes that are still in their delay, and gives the requests under way a moment to end.
    ~Game();

    /// The backend in use, as "HOST:PORT".
    const std::string& backendAddress() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
