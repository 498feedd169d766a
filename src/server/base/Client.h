#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/Messages.h"
#include "domain/Records.h"
#include "engine/core/Topic.h"
#include "frameworks/global/BackendClient.h"

namespace server {

/// All that the local server needs of the client.
class Client {
public:
    /// The player as the client knows it: both are 0 until the first record has reached it.
    virtual std::int64_t playerId() const = 0;
    virtual int playerLevel() const = 0;
    /// Whether the player has that hero and it is not decomposed.
    virtual bool hasHero(int roleid) const = 0;

    virtual void deliverReply(std::string_view name, engine::PayloadRef payload) = 0;
    virtual void showProText(std::string_view text) = 0;
    /// A change could not be written, as on a full disk, and the server's rows are again those of the files.
    virtual void saveFailed() = 0;

    /// The team or the map is about to change, which puts the backend's copy out of date.
    virtual void playerWillChange() = 0;
    virtual void heroWillChange(int roleid) = 0;

    /// Experience and coins that a request adds belong to the backend: the client owes them to the player.
    virtual void owe(const domain::PlayerGain& gain) = 0;

protected:
    ~Client() = default;
};

} // namespace server
