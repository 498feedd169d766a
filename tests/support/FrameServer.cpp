/*
 * Plays the server's side of a TCP connection with blocking sockets on the test's own thread.
 * Waiting is bounded by poll or by a counted loop, so a silent client makes a call fail rather
 * than hang. Received bytes gather in one buffer, from which read() cuts whole frames.
 */
#include "support/FrameServer.h"

#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace support {
namespace {

constexpr int PatienceMilliseconds = 2000;

bool readable(int descriptor, int milliseconds) {
    pollfd entry{.fd = descriptor, .events = POLLIN};
    // A closed or broken connection also counts as readable, and the recv that follows then
    // reports it at once.
    return ::poll(&entry, 1, milliseconds) > 0;
}

void release(int& descriptor) {
    if (descriptor >= 0) ::close(std::exchange(descriptor, -1));
}

// For TCP, SIOCOUTQ tells how many sent bytes the peer has not acknowledged. It is asked every
// millisecond, and after about two seconds the wait ends without an error.
void awaitDelivery(int descriptor) {
    int unacknowledged = 0;
    for (int i = 0; i < PatienceMilliseconds; ++i, ::usleep(1000)) {
        if (::ioctl(descriptor, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0) return;
    }
}

} // namespace

FrameServer::FrameServer(const std::string& host) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_STREAM};
    addrinfo* address = nullptr;
    if (::getaddrinfo(host.c_str(), "0", &hints, &address) != 0) return;

    listener_ = ::socket(address->ai_family, SOCK_STREAM, 0);
    std::array<char, NI_MAXSERV> service{};
    // Binding to port 0 lets the system choose, and getsockname reads the choice back. If a step
    // fails, port_ stays 0.
    if (::bind(listener_, address->ai_addr, address->ai_addrlen) == 0 && ::listen(listener_, 8) == 0 &&
        ::getsockname(listener_, address->ai_addr, &address->ai_addrlen) == 0 &&
        ::getnameinfo(address->ai_addr, address->ai_addrlen, nullptr, 0, service.data(), service.size(),
                      NI_NUMERICSERV) == 0) {
        port_ = std::stoi(service.data());
    }
    ::freeaddrinfo(address);
}

FrameServer::~FrameServer() {
    release(client_);
    stopListening();
}

bool FrameServer::accept() {
    if (!readable(listener_, PatienceMilliseconds)) return false;
    release(client_);
    // Half a frame from the former client must not be put before the new one's bytes.
    received_.clear();
    client_ = ::accept(listener_, nullptr, nullptr);
    const int on = 1;
    return ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

void FrameServer::hangUp() {
    ::shutdown(client_, SHUT_WR);
    awaitDelivery(client_);
}

void FrameServer::abort() {
    // With a linger time of zero, close sends a reset instead of an orderly end.
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    release(client_);
}

void FrameServer::stopListening() {
    release(listener_);
}

std::string FrameServer::frame(const std::string& body) {
    // The length is two bytes, high byte first: 300 becomes 1 and 44. A body may hold 65535 bytes
    // at most.
    return std::string{static_cast<char>(body.size() / 256), static_cast<char>(body.size() % 256)} + body;
}

void FrameServer::writeRaw(const std::string& bytes) {
    EXPECT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    awaitDelivery(client_);
}

std::optional<std::string> FrameServer::read(int milliseconds) {
    const auto byte = [&](std::size_t i) -> std::size_t { return static_cast<unsigned char>(received_[i]); };
    while (received_.size() < 2 || received_.size() < 2 + byte(0) * 256 + byte(1)) {
        std::array<char, 65536> chunk;
        const auto count = readable(client_, milliseconds) ? ::recv(client_, chunk.data(), chunk.size(), 0) : 0;
        if (count <= 0) return std::nullopt;
        received_.append(chunk.data(), static_cast<std::size_t>(count));
    }
    std::string body = received_.substr(2, byte(0) * 256 + byte(1));
    // Bytes beyond this frame stay for the next call.
    received_.erase(0, 2 + body.size());
    return body;
}

} // namespace support
