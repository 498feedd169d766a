#pragma once

#include <optional>
#include <string>

namespace support {

/// The server's end of a connection that carries length-prefixed frames, on loopback. It runs on the test's thread;
/// a call that needs the client to have acted waits a moment at most.
class FrameServer {
public:
    /// Listens on a free port.
    explicit FrameServer(const std::string& host = "127.0.0.1");
    FrameServer(const FrameServer&) = delete;
    FrameServer& operator=(const FrameServer&) = delete;
    ~FrameServer();

    /// 0 when the machine has no such address.
    int port() const { return port_; }

    /// Takes the next connection in place of the present one.
    bool accept();
    void hangUp();
    /// Ends the connection with a reset, so that the client's next send fails.
    void abort();
    /// Later connections are refused.
    void stopListening();

    static std::string frame(const std::string& body);
    /// Returns once the client's machine has the bytes.
    void writeRaw(const std::string& bytes);
    void write(const std::string& body) { writeRaw(frame(body)); }
    /// The next frame's body, if all of it arrives within `milliseconds`.
    std::optional<std::string> read(int milliseconds = 2000);

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::string received_;
};

} // namespace support
