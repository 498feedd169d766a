#pragma once

#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/net/TcpSocket.h"

namespace frameworks {

struct Endpoint {
    std::string host;
    int port = 0;
};

/// A TCP connection that carries frames: two bytes of length, high byte first, and then the body. Both socket clients
/// stand on it.
class FrameLink {
public:
    static constexpr std::size_t MaxBodySize = 65535;
    static constexpr int FramesPerPoll = 100;
    /// The seconds that a server may take to accept the connection, and may stay silent afterwards.
    static constexpr int Patience = 30;

    /// Looks the host up, once.
    FrameLink(const Endpoint& server, bool noDelay);

    /// Starts a new connection. `onEnd` learns in a later frame whether it was made, unless `close` comes first.
    void connect(std::function<void(bool made)> onEnd);
    void close();
    bool isOpen() const { return socket_ && !waiting_; }

    /// Sends one frame; what the socket does not take now waits for `flush`. A body that is too long is refused with
    /// a console line. Both give false when the connection is broken.
    [[nodiscard]] bool sendData(std::string_view body);
    [[nodiscard]] bool flush();

    /// Reads what has arrived. The peer's closing is reported only when its last frame has been handled.
    engine::TcpSocket::Status recv();
    /// Hands the complete frames to `handle`, up to `FramesPerPoll`. The handler may close the link.
    void handleFrames(const std::function<void(const std::string& body)>& handle);

private:
    void checkIpv6(const std::string& host);
    /// The length of the first frame's body, once all of it is here.
    std::optional<std::size_t> completeBodySize() const;
    std::optional<std::string> unpackBuff();

    engine::HostAddress address_;
    int port_;
    bool noDelay_;
    std::optional<engine::TcpSocket> socket_;
    engine::Subscription waiting_;
    std::string buff_;
    std::string unsent_;
};

} // namespace frameworks
