#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/Exchange.h"

namespace backend {

/// Serves HTTP over IPv4, one request to a connection, for as long as it exists. Its threads sleep while nobody calls.
class HttpServer {
public:
    /// Called from several threads at once.
    using Handler = std::function<Reply(const Request&)>;

    /// Port 0 picks a free one. Throws when it cannot listen.
    HttpServer(const std::string& host, int port, const Handler& handler);
    ~HttpServer();

    int port() const { return port_; }

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
    std::thread acceptor_;
};

} // namespace backend
