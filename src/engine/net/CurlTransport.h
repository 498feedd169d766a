#pragma once

#include <memory>

#include "engine/net/Http.h"

namespace engine {

/// The real network, polled by the frame loop.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void send(HttpRequest request, Completion completion) override;
    void deliver() override;
    void flush() override;
    void drain(double seconds) override;

    /// Sends one request and waits for its answer.
    HttpResponse exchange(const HttpRequest& request);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
