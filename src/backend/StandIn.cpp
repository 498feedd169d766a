/*
 * Joins an HTTP server to the service that answers its requests and hides both behind one pointer.
 * The public methods only forward to the two.
 */
#include "backend/StandIn.h"

#include <fmt/format.h>

#include <ctime>

#include "backend/HttpServer.h"
#include "backend/Service.h"

namespace backend {
namespace {

std::int64_t systemTime() {
    return std::time(nullptr);
}

} // namespace

struct StandIn::Parts {
    // Members are built in the order of their declaration, so the server finds `host` and
    // `service` ready. It keeps the address of `service`, which must stay where it is.
    explicit Parts(const Options& options)
        : host(options.host),
          service(options.dataDir / FileName, options.clock ? options.clock : systemTime),
          server(host, options.port, std::bind_front(&Service::answer, &service)) {}

    std::string host;
    Service service;
    HttpServer server; // last, so that its threads end before the service does
};

StandIn::StandIn(const Options& options) : parts_(std::make_unique<Parts>(options)) {}
StandIn::~StandIn() = default;

std::string StandIn::address() const {
    return fmt::format("{}:{}", parts_->host, port());
}

std::shared_ptr<const std::atomic<std::int64_t>> StandIn::changeCounter() const {
    return parts_->service.changeCounter();
}

int StandIn::port() const {
    return parts_->server.port();
}

} // namespace backend
