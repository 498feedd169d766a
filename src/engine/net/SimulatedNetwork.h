#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/net/Http.h"

namespace engine {

/// Values chosen by the path of a request's URL, without its query: each rule holds for the paths that contain its
/// text, or for all when the text is "*". Of the rules that match, the newest holds.
template <class Value>
class PathRules {
public:
    /// Replaces an earlier rule for that text.
    void set(std::string text, Value value) {
        std::erase_if(rules_, [&](const auto& rule) { return rule.first == text; });
        rules_.emplace(rules_.begin(), std::move(text), std::move(value));
    }

    /// Null when no rule matches.
    const Value* find(std::string_view url) const {
        const std::string_view path = pathOf(url);
        for (const auto& [text, value] : rules_) {
            if (text == "*" || path.find(text) != std::string_view::npos) return &value;
        }
        return nullptr;
    }

private:
    static std::string_view pathOf(std::string_view url) {
        url = url.substr(0, url.find('?'));
        const auto hostStart = url.find("//") + 2;
        return url.substr(std::min(url.find('/', hostStart), url.size()));
    }

    std::vector<std::pair<std::string, Value>> rules_;
};

/// A transport whose delays pass on a simulated clock, for scripted play and tests. The requests of a frame are
/// exchanged one after another at its end, and their replies are delivered in the next, unless a rule delays them.
/// Like the real transport, it gives up on a reply that would come later than `TimeLimit` after its request: the
/// completion then sees status 0 at the limit, while a late request still reaches the backend when it falls due.
class SimulatedNetwork final : public HttpTransport {
public:
    /// Answers one request, at once.
    using Exchange = std::function<HttpResponse(const HttpRequest&)>;

    SimulatedNetwork(const SimulatedClock& clock, Exchange exchange) : clock_(clock), exchange_(std::move(exchange)) {}

    /// Later requests whose path contains `text` ("*": all) leave `out` seconds late, and their replies arrive `back`
    /// seconds late, or are given up on at the time limit. It replaces an earlier rule for that text; where several
    /// rules match, the newest holds.
    void setDelay(std::string text, double out, double back);

    /// Has later requests answered by `exchange`, and returns the one that it replaces.
    Exchange setExchange(Exchange exchange) { return std::exchange(exchange_, std::move(exchange)); }

    void send(HttpRequest request, Completion completion) override;
    void deliver() override;
    void flush() override;
    void drain(double seconds) override;

private:
    struct Delay {
        double out = 0;
        double back = 0;
    };
    /// A request on its way out, or a reply on its way back. A request whose reply was given up on has no completion.
    struct Trip {
        HttpRequest request;
        Completion completion;
        double back = 0;
        HttpResponse response;
    };
    /// Trips by the time at which they fall due; equal times keep their order.
    using Queue = std::multimap<double, Trip>;

    void exchangeUntil(double time);
    void deliverUntil(double time);

    /// The time of the network: the clock's, or while it drains, the round that it has reached.
    double now() const { return draining_.value_or(clock_.elapsed()); }

    static constexpr double DrainRound = 1.0 / 60;

    const SimulatedClock& clock_;
    std::optional<double> draining_;
    Exchange exchange_;
    PathRules<Delay> delays_;
    Queue leaving_;
    Queue returning_;
};

} // namespace engine
