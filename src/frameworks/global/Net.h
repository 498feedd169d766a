#pragma once

#include <span>

#include "frameworks/components/Event.h"
#include "frameworks/global/FrameLink.h"
#include "frameworks/global/Schemas.h"
#include "frameworks/global/Timer.h"
#include "frameworks/global/Transport.h"

namespace frameworks {

/// The transport to the socket game server. It proves the login with a handshake line, carries each message in an
/// envelope, keeps a heartbeat and reconnects after a silence. An incoming message is raised on the bus under its
/// type's name. Listeners may close the client or connect it again, but not destroy it.
class Net : public Transport {
public:
    /// `bus` and `credentials` must outlive the client. `schemaFiles` names the resources that define the messages.
    Net(Event& bus, const Credentials& credentials, const Endpoint& server,
        std::span<const std::string_view> schemaFiles);

    void connect() override;
    void close() override;
    /// A message that cannot be sent, as while the client is closed, is dropped with a console line.
    void send(std::string_view name, engine::PayloadRef payload = {}) override;

    /// Closes and raises `net::NetError`.
    void disconnect();
    /// Closes and forgets the attempts to reconnect.
    void reset();
    /// One attempt, followed by another every few seconds until one succeeds or five have failed.
    void reconnect();
    /// Stops the poll, the heartbeat and the next attempt.
    void unSchedule() { timer_.killAll(); }

    /// True while the client is connected, whatever the name suggests.
    bool isClose() const { return is_connected; }

protected:
    /// Payloads are JSON objects in both directions. A client whose bus carries records of its own translates here.
    virtual std::optional<nlohmann::json> toFields(std::string_view name, engine::PayloadRef payload) const;
    virtual void raise(const std::string& name, const nlohmann::json& fields);

private:
    void initProto(std::span<const std::string_view> files);
    void connectSuccess();
    std::string handshake() const;
    void recv();
    void authorize(const std::string& frame);
    void deliver(const std::string& frame);

    Event& bus_;
    const Credentials& credentials_;
    Schemas schemas_;
    FrameLink link_;
    Timer timer_;
    int reconect_count = 0;
    bool is_connected = false;
    bool is_authorized = false;
    std::int64_t recv_time = 0;
};

} // namespace frameworks
