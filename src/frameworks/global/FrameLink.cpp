/*
 * Carries packages over a TCP socket, each a body behind its size in two bytes. Outgoing bytes
 * gather in `unsent_` until the socket takes them, and incoming ones in `buff_` until a package is
 * complete. The caller drives it: connect first, then flush, recv and handleFrames again and
 * again. A close empties both buffers, so no half package reaches the next connection.
 */
#include "frameworks/global/FrameLink.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/scene/Scheduler.h"

namespace frameworks {
namespace {

using Progress = engine::TcpSocket::Progress;
using Status = engine::TcpSocket::Status;

constexpr std::size_t HeaderSize = 2;

} // namespace

FrameLink::FrameLink(const Endpoint& server, bool noDelay) : port_(server.port), noDelay_(noDelay) {
    checkIpv6(server.host);
}

void FrameLink::checkIpv6(const std::string& host) {
    const auto addresses = engine::lookUpHost(host);
    // The address keeps its earlier value, and connect will still try it.
    if (addresses.empty()) return engine::console::print("net unknown host: {}", host);
    const auto ipv6 = std::ranges::find_if(addresses, &engine::HostAddress::isIpv6);
    address_ = ipv6 != addresses.end() ? *ipv6 : addresses.front();
}

void FrameLink::connect(std::function<void(bool made)> onEnd) {
    close();
    socket_.emplace(address_, port_, noDelay_);
    waiting_ = engine::scheduler().schedule(0, [this, onEnd = std::move(onEnd), waited = 0.0](double dt) mutable {
        const Progress progress = socket_->progress();
        // Only a pending attempt adds to the waiting time; success or failure goes on at once.
        if (progress == Progress::Connecting && (waited += dt) <= Patience) return;

        // The wait ends before onEnd runs, so a connect started from there keeps its own.
        waiting_.reset();
        if (progress != Progress::Connected) {
            close();
            engine::console::print("net connect failed: {} port {}", address_.ip, port_);
        }
        onEnd(isOpen());
    });
}

void FrameLink::close() {
    waiting_.reset();
    socket_.reset();
    buff_.clear();
    unsent_.clear();
}

bool FrameLink::sendData(std::string_view body) {
    if (body.size() > MaxBodySize) {
        engine::console::print("network package too large: {} bytes", body.size());
        // False is kept for a broken link. This package is dropped, but the link can go on.
        return true;
    }
    // The high byte comes first: a body of 300 bytes is announced as 1 and 44.
    unsent_ += {static_cast<char>(body.size() >> 8), static_cast<char>(body.size() & 0xFF)};
    unsent_ += body;
    if (!flush()) return false;
    // The rest stays queued for a later flush, ahead of any newer package.
    if (!unsent_.empty()) engine::console::print("network package size not equal");
    return true;
}

bool FrameLink::flush() {
    if (unsent_.empty()) return true;
    const auto sent = isOpen() ? socket_->send(unsent_) : std::nullopt;
    if (sent) {
        // The socket may take only a part, even 0 bytes, and that still counts as success.
        unsent_.erase(0, *sent);
    } else {
        engine::console::print("network send error");
    }
    return sent.has_value();
}

Status FrameLink::recv() {
    if (!isOpen()) return Status::Closed;
    const Status status = socket_->receive(buff_);
    // While a complete package waits in the buffer, the end of the connection is held back, so the
    // caller can still handle it.
    return status == Status::Closed && completeBodySize() ? Status::Timeout : status;
}

void FrameLink::handleFrames(const std::function<void(const std::string&)>& handle) {
    // The limit bounds the work of one call; further packages wait in the buffer for the next.
    for (int i = 0; i < FramesPerPoll; ++i) {
        const auto body = unpackBuff();
        if (!body) break;
        // The package has already left the buffer, so the handler may close the link; the next
        // round then finds nothing.
        handle(*body);
    }
}

std::optional<std::size_t> FrameLink::completeBodySize() const {
    if (buff_.size() < HeaderSize) return std::nullopt;
    // Without the casts, a byte above 127 could count as negative where char is signed.
    const std::size_t size = static_cast<unsigned char>(buff_[0]) * 256U + static_cast<unsigned char>(buff_[1]);
    // A body of 5 bytes is complete once 7 have arrived.
    return buff_.size() >= HeaderSize + size ? std::optional(size) : std::nullopt;
}

std::optional<std::string> FrameLink::unpackBuff() {
    const auto size = completeBodySize();
    if (!size) return std::nullopt;
    std::string body = buff_.substr(HeaderSize, *size);
    buff_.erase(0, HeaderSize + *size);
    return body;
}

} // namespace frameworks
