/*
 * Sends requests to the backend and passes the replies to watchers first, then to the caller's
 * handler. Both post and get pick their watchers as the request leaves and wrap the completion in
 * the client's lifetime, to which send adds the owner's. Handlers run inside protect, so an
 * exception becomes a console line and the steps after the handler still run.
 */
#include "frameworks/global/BackendClient.h"

#include "engine/core/Console.h"
#include "engine/net/Http.h"

namespace frameworks {
namespace {

using engine::HttpResponse;
namespace console = engine::console;

constexpr std::string_view NetworkError = "network is error";

/// An error in a handler ends that handler only. A bad reply is the backend's fault; anything else is ours.
template <class Handle>
void protect(std::string_view errorLine, Handle handle) {
    try {
        handle();
    } catch (const BadReply&) {
        console::print("{}", errorLine);
    } catch (const std::exception& error) {
        console::fault("{}: {}", errorLine, error.what());
    }
}

// The raw body is printed only when "pwd" occurs nowhere in it, be it in a key or a value.
// Otherwise the decoded description takes its place, or a fixed phrase when nothing was decoded.
std::string withoutPassword(const std::string& body, const std::optional<JsonReader>& decoded) {
    if (body.find("pwd") == std::string::npos) return body;
    return decoded ? decoded->describe() : "(a reply that may hold a password)";
}

Outcome outcomeOf(const HttpResponse& response, const std::optional<JsonReader>& reply) {
    // Only a request that never reached the backend surely changed nothing: a gateway may give up with an error status
    // while the backend goes on.
    if (response.status == 0 && !response.reached) return Outcome::Failed;
    // This also covers an error status, since completePost decodes a reply only for status 200.
    if (!reply) return Outcome::Unknown;
    // Only a clear yes or no tells: a body that says nothing else may come from a backend that did the change.
    const auto code = reply->number("code");
    // Code 1 is a yes and 0 a no; a code of 7 or none at all leaves the outcome unknown.
    if (code == 1) return Outcome::Accepted;
    return code == 0 ? Outcome::Refused : Outcome::Unknown;
}

void tellWatchers(const std::vector<BackendClient::Handler>& watchers, const std::optional<JsonReader>& reply) {
    if (!reply) return;
    // Each watcher has its own protection, so one that throws keeps neither the next watcher nor
    // the request's handler from running.
    for (const BackendClient::Handler& watcher : watchers) protect("response data error", [&] { watcher(*reply); });
}

void completePost(const HttpResponse& response, const BackendClient::Handler& onReply, const PostOptions& options,
                  const std::vector<BackendClient::Handler>& watchers) {
    // Stays empty for another status, an empty body or a text that does not parse; outcomeOf
    // relies on that.
    std::optional<JsonReader> reply;
    if (response.status == 200 && !response.body.empty()) {
        reply = JsonReader::parse(response.body);
        if (options.printReply) console::print("{}", withoutPassword(response.body, reply));
        tellWatchers(watchers, reply);
        // Both callbacks share one protection: if onAnswer throws, onReply is skipped. The reply
        // is demanded only when there is a handler, which is why a post without one accepts any
        // text.
        protect(options.errorLine, [&] {
            if (options.onAnswer) options.onAnswer();
            if (onReply) onReply(required(reply));
        });
    } else if (response.status != 200 && options.printFailure) {
        console::print("{}", NetworkError);
    }
    // The outcome comes from the status and the code alone; a handler that threw does not change
    // it.
    if (options.onEnd) options.onEnd(outcomeOf(response, reply));
}

void send(engine::HttpRequest request, const engine::Lifetime* owner, engine::HttpTransport::Completion completion) {
    // Wrapped a second time here, so the completion depends on the owner as well as on the client.
    if (owner) completion = owner->guard(std::move(completion));
    engine::http().send(std::move(request), std::move(completion));
}

} // namespace

void BackendClient::post(std::string_view path, const JsonBody& body, Handler onReply, PostOptions options) const {
    engine::HttpRequest request{.method = engine::HttpRequest::Method::Post,
                                .url = root_ + std::string(path),
                                .headers = {"Content-Type: application/json"},
                                .body = body.text()};
    if (options.printBody) console::print("{} {}", path, request.body);

    // The watchers are collected before the request goes out and travel with it. A watch that
    // starts or ends while the reply is under way changes nothing for this request.
    send(std::move(request), options.owner,
         lifetime_.guard([onReply = std::move(onReply), options, watchers = watchersOf(path)](
                             const HttpResponse& response) { completePost(response, onReply, options, watchers); }));
}

void BackendClient::get(std::string_view path, Handler onReply, GetOptions options) const {
    const auto decode = [onReply = std::move(onReply)](const std::string& text) {
        // A text that does not decode throws here, inside the protection that getText puts around
        // its handler.
        onReply(required(JsonReader::parse(text)));
    };
    getText(path, decode, std::move(options));
}

void BackendClient::getText(std::string_view path, TextHandler onReply, GetOptions options) const {
    const auto complete = [onReply = std::move(onReply), options,
                           watchers = watchersOf(path.substr(0, path.find('?')))](const HttpResponse& response) {
        if (response.status >= 200 && response.status <= 300) {
            // The text is parsed for the watchers only when there are some, so plain text requests
            // cost no decoding.
            if (!watchers.empty()) tellWatchers(watchers, JsonReader::parse(response.body));
            // Returns even when the handler threw: onFailure is for the status, not for errors in
            // handling.
            return protect("response data error", [&] { onReply(response.body); });
        }
        if (options.printFailure) console::print("{}", NetworkError);
        if (options.onFailure) options.onFailure();
    };
    send({.url = root_ + std::string(path)}, options.owner, lifetime_.guard(complete));
}

engine::Subscription BackendClient::watch(std::string path, Watcher watcher) const {
    const auto watch = watches_.insert(watches_.end(), {std::move(path), std::move(watcher)});
    // A list iterator stays valid while other watches come and go, so each subscription can erase
    // exactly its own. It refers to the client, which must outlive it.
    return engine::Subscription([this, watch] { watches_.erase(watch); });
}

std::vector<BackendClient::Handler> BackendClient::watchersOf(std::string_view path) const {
    std::vector<Handler> handlers;
    for (const Watch& watch : watches_) {
        if (watch.path != path) continue;
        // A watcher may decline by returning an empty handler. It must not end its own watch in
        // this call, because the loop still stands on that element.
        if (Handler handler = watch.watcher()) handlers.push_back(std::move(handler));
    }
    return handlers;
}

void BackendClient::printDecoded(const JsonReader& reply) {
    console::print("{}", reply.describe());
}

} // namespace frameworks
