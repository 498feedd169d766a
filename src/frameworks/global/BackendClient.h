#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"
#include "frameworks/components/JsonBody.h"
#include "frameworks/components/JsonReader.h"
#include "frameworks/global/Outcome.h"

namespace frameworks {

struct PostOptions {
    /// When given, nothing at all happens about the reply once this lifetime has ended.
    const engine::Lifetime* owner = nullptr;
    bool printBody = true;
    bool printReply = true;
    /// Prints "network is error" for a status other than 200, which otherwise passes in silence.
    bool printFailure = false;
    /// Printed when the reply does not decode or the handler throws. A literal.
    std::string_view errorLine = "response data error";
    /// Runs for a reply of status 200 that is not empty, whatever it holds, before the handler.
    std::function<void()> onAnswer;
    /// Runs last, however the request has ended.
    std::function<void(Outcome)> onEnd;
};

struct GetOptions {
    /// When given, nothing at all happens about the reply once this lifetime has ended.
    const engine::Lifetime* owner = nullptr;
    /// Prints "network is error" for a status outside 200 to 300.
    bool printFailure = true;
    /// Runs for such a status.
    std::function<void()> onFailure;
};

/// The two forms in which the game talks to the backend. A handler runs in a later frame, and only for a reply that
/// decodes; it may throw `BadReply`, which is a console line. Nothing is retried or ordered here.
///
///     backend.get("/v2/getqq.php", [this](const JsonReader& reply) { show(required(reply.text("data"))); },
///                 {.owner = &lifetime_, .onFailure = Helper::showNetworkError});
class BackendClient {
public:
    using Handler = std::function<void(const JsonReader& reply)>;
    using TextHandler = std::function<void(const std::string& reply)>;

    /// `host` is "HOST:PORT".
    explicit BackendClient(const std::string& host) : root_("http://" + host) {}

    /// Acts on status 200 with a body. Without a handler the reply need not be JSON.
    void post(std::string_view path, const JsonBody& body, Handler onReply = {}, PostOptions options = {}) const;

    /// Acts on a status from 200 to 300. `path` includes the query.
    void get(std::string_view path, Handler onReply, GetOptions options = {}) const;
    void getText(std::string_view path, TextHandler onReply, GetOptions options = {}) const;

    /// Hears of each request to `path` (without its query) as it leaves. The handler that it returns, when any, hears
    /// the reply if that is JSON with a status from 200 to 300, before the request's own handler.
    using Watcher = std::function<Handler()>;
    engine::Subscription watch(std::string path, Watcher watcher) const;

    /// A handler for the requests whose reply is only shown on the console.
    static void printDecoded(const JsonReader& reply);

private:
    struct Watch {
        std::string path;
        Watcher watcher;
    };
    /// The handlers of the watches of that path, as its request leaves.
    std::vector<Handler> watchersOf(std::string_view path) const;

    std::string root_;
    mutable std::list<Watch> watches_;
    engine::Lifetime lifetime_;
};

} // namespace frameworks
