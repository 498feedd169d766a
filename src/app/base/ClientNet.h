#pragma once

#include "app/data/UiEvents.h"
#include "domain/Messages.h"
#include "frameworks/components/Event.h"

namespace client {

/// The client's end of the line to the local server. A request and every reply that it causes have been handled
/// when `send` returns; one that no module subscribes is dropped.
class ClientNet {
public:
    ClientNet(frameworks::Event& client, frameworks::Event& server) : server_(server) {
        client.dispatch(bus::LoginSuccess);
    }

    template <class T>
    void send(domain::Message<T> request, const std::type_identity_t<T>& payload) const {
        server_.dispatch(request, payload);
    }
    void send(domain::Message<> request) const { server_.dispatch(request); }

private:
    frameworks::Event& server_;
};

} // namespace client
