#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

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

    /// A change that the backend owns is leaving for it. The result is called with the backend's answer when the
    /// request has ended, and passes it on to whoever asked for the change.
    virtual std::function<void(frameworks::Outcome)> changeSent() = 0;

protected:
    ~Client() = default;
};

} // namespace server
