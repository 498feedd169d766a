/*
 * Runs HTTP requests side by side on one libcurl multi handle, polled by its caller. send only
 * registers a Transfer; traffic moves while deliver, flush, drain or exchange drives the handle.
 * deliver takes ended transfers out of the map, passes their results to the completions and then
 * frees them. The map is keyed by easy handle, which is how a message from libcurl finds its
 * Transfer.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/Console.h"

namespace engine {
namespace {

constexpr std::size_t MaxReplyBytes = 1 << 20;
constexpr int PollMilliseconds = 10;

/// One request under way.
class Transfer {
public:
    // libcurl keeps pointers to this object and to the body, not copies. The request is therefore
    // moved into its member before the options are set, and a Transfer must stay at one address,
    // which the deleted copying and the unique_ptr in the map ensure.
    Transfer(CURLM* multi, HttpRequest request, HttpTransport::Completion completion)
        : multi_(multi), request_(std::move(request)), completion_(std::move(completion)) {
        if (!handle_) throw std::runtime_error("cannot make an HTTP request");
        for (const std::string& header : request_.headers) headers_ = curl_slist_append(headers_, header.c_str());
        headers_ = curl_slist_append(headers_, "Expect:"); // saves a round trip before a long body

        curl_easy_setopt(handle_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
        // The option is read as a variadic long, so the int constant has to be converted.
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT, long{HttpTransport::TimeLimit});
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
        // On a reused connection that turns out dead the library would send the request again, and so pay twice.
        curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, 1L);
        if (request_.url.starts_with("http://127.") || request_.url.starts_with("http://localhost")) {
            curl_easy_setopt(handle_, CURLOPT_NOPROXY, "*");
        }
        if (request_.method == HttpRequest::Method::Post) {
            // The explicit size lets a body contain zero bytes; without it libcurl would measure
            // the body as a C string.
            curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request_.body.size()));
            curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body.data());
        }
        curl_multi_add_handle(multi_, handle_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle must leave the multi handle before it is cleaned up, and the header list must
        // outlast the handle that uses it.
        curl_multi_remove_handle(multi_, handle_);
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }

    CURL* handle() const { return handle_; }

    void complete(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response{.reached = !neverLeft(result)};
        // Replaces the whole response, so reached returns to false, as it has a meaning only with
        // status 0. On failure any partial reply and its status are dropped.
        if (result == CURLE_OK) response = {static_cast<int>(status), reply_};
        if (completion_) console::guarded([&] { completion_(response); });
    }

private:
    /// Whether the request surely never reached the server.
    static bool neverLeft(CURLcode result) {
        return result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST ||
               result == CURLE_COULDNT_RESOLVE_PROXY;
    }

    // libcurl passes an item size of 1 first, so the next argument is the number of bytes.
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* self) {
        std::string& reply = static_cast<Transfer*>(self)->reply_;
        // Taking fewer bytes than offered makes libcurl abort the transfer with an error, so an
        // oversized reply ends with status 0 and reached set.
        if (reply.size() + size > MaxReplyBytes) return 0;
        reply.append(data, size);
        return size;
    }

    CURLM* multi_;
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    HttpRequest request_;
    HttpTransport::Completion completion_;
    std::string reply_;
};

} // namespace

struct CurlTransport::State {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), &curl_multi_cleanup};
    // Declared after multi so that it is destroyed first: each Transfer still needs the multi
    // handle in its destructor.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    // Returns early when there is traffic, and otherwise after PollMilliseconds.
    void awaitTraffic() const { curl_multi_poll(multi.get(), nullptr, 0, PollMilliseconds, nullptr); }
};

CurlTransport::CurlTransport() : state_(std::make_unique<State>()) {}
CurlTransport::~CurlTransport() = default;

void CurlTransport::send(HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>(state_->multi.get(), std::move(request), std::move(completion));
    // Read before the pointer is moved into the map.
    CURL* const handle = transfer->handle();
    state_->transfers.emplace(handle, std::move(transfer));
}

void CurlTransport::deliver() {
    flush();
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(state_->multi.get(), &queued)) {
        // Taken out of the map first, since a completion may send and so change the map. The node
        // keeps the Transfer alive until the end of this pass, after the message has been read.
        const auto ended = state_->transfers.extract(message->easy_handle);
        ended.mapped()->complete(message->data.result);
    }
}

void CurlTransport::flush() {
    int running = 0;
    if (!state_->transfers.empty()) curl_multi_perform(state_->multi.get(), &running);
}

void CurlTransport::drain(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Delivers at least once, even with zero seconds. Requests sent by completions join the map
    // and prolong the loop until the deadline.
    for (deliver(); !state_->transfers.empty() && std::chrono::steady_clock::now() < deadline; deliver()) {
        state_->awaitTraffic();
    }
    state_->transfers.clear();
}

HttpResponse CurlTransport::exchange(const HttpRequest& request) {
    std::optional<HttpResponse> answer;
    send(request, [&answer](const HttpResponse& response) { answer = response; });
    // The transfer's time limit bounds this wait. Completions of other requests may run meanwhile,
    // as deliver serves them all.
    for (deliver(); !answer; deliver()) state_->awaitTraffic();
    return *answer;
}

} // namespace engine
