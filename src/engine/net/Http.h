#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers; ///< each as "Name: value"
    std::string body;
};

struct HttpResponse {
    int status = 0; ///< 0 when no answer came: a refused connection, the time limit, an oversized reply
    std::string body;
    /// With status 0: whether the request may have reached the server all the same, as one that ran out of time did.
    /// A connection that could not be made carried nothing.
    bool reached = false;
};

/// Carries HTTP requests without blocking a frame.
class HttpTransport {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    /// Seconds after which a request ends with status 0.
    static constexpr int TimeLimit = 15;

    virtual ~HttpTransport() = default;

    /// `completion` runs once, in a later frame, whatever the outcome. Guard it with a `Lifetime`.
    virtual void send(HttpRequest request, Completion completion) = 0;

    /// Start of a frame: runs the completions of the requests that have ended.
    virtual void deliver() = 0;
    /// End of a frame: gets the frame's requests on their way.
    virtual void flush() = 0;
    /// Closing time: gives the requests under way, and those that their completions send, up to `seconds` to end.
    /// The completions of the rest never run.
    virtual void drain(double seconds) = 0;
};

/// The running engine's transport.
HttpTransport& http();

} // namespace engine
