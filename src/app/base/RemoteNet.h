#pragma once

#include "frameworks/global/Net.h"

namespace client {

/// The socket game client as the application's transport. The controls send and hear the same records as with the
/// local server, and this turns them into the messages of `ResMng::ProtoConfig` and back. The game does not use it.
///
///     app().network_.replaceWith(std::make_unique<RemoteNet>(Endpoint{GAME_SERVER_IP, GAME_SERVER_PORT}));
class RemoteNet final : public frameworks::Net {
public:
    explicit RemoteNet(const frameworks::Endpoint& server);

private:
    std::optional<nlohmann::json> toFields(std::string_view name, engine::PayloadRef payload) const override;
    void raise(const std::string& name, const nlohmann::json& fields) override;
};

} // namespace client
