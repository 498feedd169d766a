#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/net/Http.h"

namespace engine {

/// A transport whose delays pass on a simulated clock, for scripted play and tests. The requests of a frame are
/// exchanged one after another at its end, and their replies are delivered in the next, unless a rule delays them.
class SimulatedNetwork final : public HttpTransport {
public:
    /// Answers one request, at once.
    using Exchange = std::function<HttpResponse(const HttpRequest&)>;

    SimulatedNetwork(const SimulatedClock& clock, Exchange exchange) : clock_(clock), exchange_(std::move(exchange)) {}

    /// Later requests whose path contains `text` ("*": all) leave `out` seconds late, and their replies arrive `back`
    /// seconds late. It replaces an earlier rule for that text; where several rules match, the newest holds.
    void setDelay(std::string text, double out, double back);

    /// Has later requests answered by `exchange`, and returns the one that it replaces.
    Exchange setExchange(Exchange exchange) { return std::exchange(exchange_, std::move(exchange)); }

    void send(HttpRequest request, Completion completion) override;
    void deliver() override;
    void flush() override;
    void drain(double seconds) override;

private:
    struct Rule {
        std::string text;
        double out = 0;
        double back = 0;
    };
    struct Trip {
        HttpRequest request;
        Completion completion;
        double back;
        HttpResponse response;
    };
    /// Trips by the time at which they fall due; equal times keep their order.
    using Queue = std::multimap<double, Trip>;

    Rule ruleFor(std::string_view url) const;
    void exchangeUntil(double time);
    void deliverUntil(double time);

    const SimulatedClock& clock_;
    Exchange exchange_;
    std::vector<Rule> rules_;
    Queue leaving_;
    Queue returning_;
};

} // namespace engine
