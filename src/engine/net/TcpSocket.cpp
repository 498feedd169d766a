/*
 * Wraps a non-blocking TCP connection in calls suited to a frame loop. The constructor starts the
 * connection, and progress is polled until it reports Connected or Failed; receive and send then
 * move whatever the system can take at once. Looking up a host name is kept apart in lookUpHost,
 * because that step may block.
 */
#include "engine/net/TcpSocket.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace engine {
namespace {

constexpr int ChunksPerReceive = 64; // so that a fast peer cannot hold up the frame

using AddressList = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

AddressList resolve(const std::string& host, int port, int flags) {
    // Asking for stream sockets alone keeps an address from being listed once per socket type. The
    // numeric port needs no service lookup.
    const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const bool known = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0;
    return {known ? found : nullptr, &::freeaddrinfo};
}

// Reads errno, so it must directly follow the failed call.
bool wouldWait() {
    return errno == EAGAIN || errno == EINTR;
}

} // namespace

std::vector<HostAddress> lookUpHost(const std::string& host) {
    std::vector<HostAddress> addresses;
    const AddressList found = resolve(host, 0, 0);
    for (const addrinfo* entry = found.get(); entry; entry = entry->ai_next) {
        std::array<char, NI_MAXHOST> ip{};
        if (::getnameinfo(entry->ai_addr, entry->ai_addrlen, ip.data(), ip.size(), nullptr, 0, NI_NUMERICHOST) == 0) {
            addresses.push_back({ip.data(), entry->ai_family == AF_INET6});
        }
    }
    return addresses;
}

TcpSocket::TcpSocket(const HostAddress& address, int port, bool noDelay) {
    // Only a numeric address is accepted here, which rules out a wait for a name server.
    const AddressList peer = resolve(address.ip, port, AI_NUMERICHOST);
    if (peer) descriptor_ = ::socket(peer->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Also catches an unresolved address, so peer is not null below. progress_ keeps its initial
    // Failed.
    if (descriptor_ < 0) return;

    const int option = noDelay ? 1 : 0;
    ::setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &option, sizeof option);
    // A non-blocking connect normally reports EINPROGRESS. Even an immediate success is left as
    // Connecting for progress() to settle.
    if (::connect(descriptor_, peer->ai_addr, peer->ai_addrlen) == 0 || errno == EINPROGRESS) {
        progress_ = Progress::Connecting;
    }
}

TcpSocket::~TcpSocket() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

TcpSocket::Progress TcpSocket::progress() {
    pollfd writable{.fd = descriptor_, .events = POLLOUT};
    // A settled state is returned as it is. A zero timeout makes poll only look.
    if (progress_ != Progress::Connecting || ::poll(&writable, 1, 0) <= 0) return progress_;

    int error = 0;
    socklen_t size = sizeof error;
    // The socket becomes ready on failure as well as on success, and the pending error tells which
    // it was.
    const bool made = ::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    return progress_ = made ? Progress::Connected : Progress::Failed;
}

TcpSocket::Status TcpSocket::receive(std::string& buffer) {
    std::array<char, 16384> chunk;
    // At most 64 chunks of 16384 bytes, or 1 MiB, are taken in one call.
    for (int i = 0; i < ChunksPerReceive; ++i) {
        const auto count = ::recv(descriptor_, chunk.data(), chunk.size(), 0);
        // Zero means that the peer has closed its side, and errno is then not consulted. Bytes
        // appended by earlier passes stay in the buffer, even with Closed.
        if (count <= 0) return count < 0 && wouldWait() ? Status::Timeout : Status::Closed;
        buffer.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return Status::More;
}

std::optional<std::size_t> TcpSocket::send(std::string_view bytes) {
    // Without this flag, writing to a broken connection would raise SIGPIPE, which ends the
    // process by default. The count may be short, and the caller has to keep the rest.
    const auto count = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count >= 0) return static_cast<std::size_t>(count);
    return wouldWait() ? std::optional<std::size_t>(0) : std::nullopt;
}

} // namespace engine
