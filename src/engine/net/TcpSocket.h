#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One address of a host, in numbers.
struct HostAddress {
    std::string ip;
    bool isIpv6 = false;
};

/// Empty when the name is unknown. It may wait for a name server, so it is not for the frame loop.
std::vector<HostAddress> lookUpHost(const std::string& host);

/// A TCP connection whose calls never wait. It closes when it is destroyed.
class TcpSocket {
public:
    enum class Progress { Connecting, Connected, Failed };
    enum class Status {
        Timeout, ///< nothing more is available now
        More,    ///< the call has taken its share, and more may be waiting
        Closed,
    };

    /// Starts connecting. `noDelay` turns the coalescing of small sends off.
    TcpSocket(const HostAddress& address, int port, bool noDelay);
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();

    Progress progress();
    /// Appends what has arrived to `buffer`.
    Status receive(std::string& buffer);
    /// How many of the bytes were taken, which may be none. Nothing when the connection is broken.
    std::optional<std::size_t> send(std::string_view bytes);

private:
    int descriptor_ = -1;
    Progress progress_ = Progress::Failed;
};

} // namespace engine
