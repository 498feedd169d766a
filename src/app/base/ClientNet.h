#pragma once

#include <memory>

#include "app/data/UiEvents.h"
#include "domain/Messages.h"
#include "frameworks/components/Event.h"
#include "frameworks/global/Transport.h"

namespace client {

/// The client's end of the line to the local server. A request and every reply that it causes have been handled
/// when `send` returns; one that no module subscribes is dropped.
class ClientNet final : public frameworks::Transport {
public:
    ClientNet(frameworks::Event& client, frameworks::Event& server) : server_(server) {
        client.dispatch(bus::LoginSuccess);
    }

    template <class T>
    void send(domain::Message<T> request, const std::type_identity_t<T>& payload) {
        send(request.name, engine::PayloadRef::to(payload));
    }
    void send(domain::Message<> request) { send(request.name, {}); }

    /// From now on `remote` stands in the place of the local server. Null brings that back.
    void replaceWith(std::unique_ptr<Transport> remote) { remote_ = std::move(remote); }
    bool isRemote() const { return remote_ != nullptr; }

    void send(std::string_view name, engine::PayloadRef payload) override {
        if (remote_) return remote_->send(name, payload);
        server_.dispatchEvent(name, payload);
    }
    /// The local line is always open, so these two concern a remote one only.
    void connect() override {
        if (remote_) remote_->connect();
    }
    void close() override {
        if (remote_) remote_->close();
    }

private:
    frameworks::Event& server_;
    std::unique_ptr<Transport> remote_;
};

} // namespace client
