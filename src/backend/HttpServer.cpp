#include "backend/HttpServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace backend {
namespace {

constexpr std::size_t Workers = 8;
constexpr std::size_t MaxBodyBytes = 64 * 1024; // a full bag is a tenth of it
constexpr int PatienceSeconds = 15;             // the game sends from its frame loop, which may stall
constexpr std::chrono::milliseconds ClosingGrace{200};

Request headOf(const httplib::Request& in) {
    return {in.method, in.path, in.params};
}

/// Reads the body itself, because the library's limit misses chunked and compressed ones.
Reply answerPost(const HttpServer::Handler& handler, const httplib::Request& in, const httplib::ContentReader& read) {
    if (in.is_multipart_form_data()) return {415, "the body must be JSON"};

    Request request = headOf(in);
    // Such a request has no body, but the library would wait for one.
    if (!in.has_header("Content-Length") && !in.has_header("Transfer-Encoding")) return handler(request);

    const bool complete = read([&](const char* data, std::size_t size) {
        // The excess is read and dropped: closing on unread data would reset the connection and lose the reply.
        if (request.body.size() <= MaxBodyBytes) request.body.append(data, size);
        return true;
    });
    const std::size_t declared = std::strtoull(in.get_header_value("Content-Length").c_str(), nullptr, 10);
    if (std::max(declared, request.body.size()) > MaxBodyBytes) return {413, "the body is too large"};
    if (!complete) return {400, "the body is incomplete"};
    return handler(request);
}

void deliver(const Reply& reply, httplib::Response& out) {
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType);
}

} // namespace

/// The library's server, keeping track of its connections so that a silent one cannot hold up closing.
class HttpServer::Listener : public httplib::Server {
public:
    explicit Listener(const HttpServer::Handler& handler) {
        new_task_queue = [] { return new httplib::ThreadPool(Workers); };
        set_address_family(AF_INET);
        set_tcp_nodelay(true);
        set_read_timeout(PatienceSeconds);
        set_payload_max_length(MaxBodyBytes);
        Get(".*", [handler](const httplib::Request& in, httplib::Response& out) { deliver(handler(headOf(in)), out); });
        Post(".*", [handler](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
            deliver(answerPost(handler, in, read), out);
        });
    }

    /// Returns the port.
    int open(const std::string& host, int wanted) {
        // The default is SO_REUSEPORT, under which a second server would silently take half of the requests.
        set_socket_options([](socket_t socket) {
            const int reuse = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        });

        errno = 0;
        const int port = wanted == 0 ? bind_to_any_port(host) : bind_to_port(host, wanted) ? wanted : -1;
        if (port < 0) {
            const char* reason = errno != 0 ? std::strerror(errno) : "unknown host";
            throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", host, wanted, reason));
        }
        // The library queues five connections; the rest of a burst would wait a second for the client's next try.
        ::listen(svr_sock_, SOMAXCONN);
        return port;
    }

    void close() {
        stop();
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, ClosingGrace, [this] { return connections_.empty(); });
        closed_ = true;
        for (const socket_t socket : connections_) ::shutdown(socket, SHUT_RDWR);
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        bool served = false;
        std::unique_lock lock(mutex_);
        if (!closed_) {
            connections_.insert(socket);
            lock.unlock();
            served = httplib::detail::process_client_socket(
                socket, PatienceSeconds, 0, PatienceSeconds, 0, [this](httplib::Stream& stream) {
                    bool closedByPeer = false;
                    return process_request(stream, true, closedByPeer, nullptr);
                });
            lock.lock();
            connections_.erase(socket);
            ended_.notify_all();
        }
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return served;
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    std::set<socket_t> connections_;
    bool closed_ = false;
};

HttpServer::HttpServer(const std::string& host, int port, const Handler& handler)
    : listener_(std::make_unique<Listener>(handler)),
      port_(listener_->open(host, port)),
      acceptor_([this] { listener_->listen_after_bind(); }) {
    // Until then the library would ignore a request to stop.
    while (!listener_->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    listener_->close();
    acceptor_.join();
}

} // namespace backend
