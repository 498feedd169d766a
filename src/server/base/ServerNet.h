#pragma once

#include <stdexcept>

#include "domain/Messages.h"
#include "server/base/Client.h"

namespace server {

/// The local server's end of the line. A reply has been handled by the client when `send` returns.
class ServerNet {
public:
    /// Null disconnects.
    void connect(Client* client) { client_ = client; }

    bool connected() const { return client_ != nullptr; }
    Client& client() const {
        if (!client_) throw std::logic_error("the local server has no client");
        return *client_;
    }

    template <class T>
    void send(domain::Message<T> reply, const std::type_identity_t<T>& payload) const {
        client().deliverReply(reply.name, engine::PayloadRef::to(payload));
    }
    void send(domain::Message<> reply) const { client().deliverReply(reply.name, {}); }

private:
    Client* client_ = nullptr;
};

} // namespace server
