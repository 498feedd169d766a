#pragma once

#include <string>

#include "engine/core/Topic.h"

namespace frameworks {

/// The application's line to a game server, local or remote. Replies are raised on the application's bus.
class Transport {
public:
    virtual ~Transport() = default;

    virtual void connect() = 0;
    virtual void close() = 0;
    virtual void send(std::string_view name, engine::PayloadRef payload) = 0;
};

/// What a socket login leaves on the application for the game connection.
struct Credentials {
    std::string uid_;
    std::string subid_;
    std::string gameserver_;
    std::string secret_;
};

/// What transports raise on the application's bus.
namespace net {

inline constexpr int LoginTimedOut = 1;
inline constexpr int SendFailed = 3;

inline constexpr engine::Topic<int> NetError{"NetError"};
inline constexpr engine::Topic<> NetConnectSuccess{"NetConnectSuccess"};
inline constexpr engine::Topic<> LoginSuccess{"LoginSuccess"};
inline constexpr engine::Topic<int> NetReconnect{"NetReconnect"}; ///< the attempts so far

} // namespace net
} // namespace frameworks
