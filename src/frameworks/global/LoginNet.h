#pragma once

#include <cstdint>

#include "frameworks/components/Event.h"
#include "frameworks/global/FrameLink.h"
#include "frameworks/global/Transport.h"

namespace frameworks {

/// One login at the socket login server: a key exchange, and then the token under the shared secret. When the server
/// accepts, it leaves the credentials on the application and asks the application's transport to connect. A server
/// that cannot be reached is reported like a silent one, by `net::NetError`.
class LoginNet {
public:
    /// The parts of the application that the login works on. They must outlive it.
    struct Host {
        Event& bus;
        Credentials& credentials;
        Transport& network;
    };

    enum class State { Begin, SendKey, SendToken, End };

    LoginNet(Host host, const Endpoint& server, std::string gameserver, std::string sdkid, std::string token);

    void connect();
    /// Stops, closes the socket and forgets the keys.
    void close();

    State state() const { return state_; }

private:
    void connectSuccess();
    void recv();
    void handleFrame(const std::string& frame);
    void sendKey(const std::string& frame);
    void sendCodeAndToken(const std::string& frame);
    void result(const std::string& frame);
    /// Sends the bytes as one frame of Base64. False when that has closed the client.
    bool sendData(std::string_view bytes);

    Host host_;
    std::string gameserver, sdkid, token;
    std::string challenge, clientkey, secret;
    State state_ = State::Begin;
    std::int64_t recv_time = 0;
    FrameLink link_;
    engine::Subscription handler_;
};

} // namespace frameworks
