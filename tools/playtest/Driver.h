#pragma once

#include <map>
#include <random>

#include "Game.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/SimulatedNetwork.h"
#include "playtest/Gestures.h"

namespace playtest {

/// Runs the real game without a display and on a simulated clock: its start-up, layouts, hit testing, files, and HTTP
/// over loopback. Destroying it shuts the game down.
class Driver : public Gestures {
public:
    /// Stands between the game and its backend. `real` asks the backend.
    using Interceptor =
        std::function<engine::HttpResponse(const engine::HttpRequest&, const engine::SimulatedNetwork::Exchange& real)>;

    /// How requests to the backend fail.
    enum class Failure {
        None,
        Down,    ///< no answer: the request never arrives
        Garbage, ///< the backend's answer arrives spoiled: cut short, of the wrong shape or status, or with odd values
        Gateway, ///< a gateway answers 504 at once, and the request reaches the backend some seconds later all the same
        Wrong,   ///< the next answer is well formed but shows every balance one too high; then the rule ends
    };

    struct Options {
        Config config;
        engine::Size size{720, 1280}; ///< in pixels
        double now = 0;               ///< Unix time at the start
        Interceptor interceptor;
    };

    /// Throws when the game cannot start.
    explicit Driver(Options options);

    void frames(int count = 1) override;
    void shot(const std::filesystem::path& file) const;
    engine::SimulatedNetwork& network() { return network_; }
    /// Later requests whose path contains `text` ("*": all) fail so; a gateway passes them on `later` seconds after
    /// its answer. Of the rules that match, the newest holds. The spoiling draws depend on the clock at the start
    /// alone. A request that a gateway holds when the game closes never arrives.
    void setFailure(std::string text, Failure failure, double later = 0) {
        failures_.set(text, {failure, later, text});
    }
    const engine::SimulatedClock& clock() const { return clock_; }
    /// Sets the device's clock that far from the true time, as a player may; nothing that measures time moves.
    void setClockWrong(double seconds) { clock_.setWrong(seconds); }
    const Game& game() const { return game_; }

    /// What was prompted, and the faults that the console reported, since the previous call.
    std::vector<std::string> takePrompts() { return std::exchange(prompts_, {}); }
    std::vector<std::string> takeFaults() { return std::exchange(faults_, {}); }

private:
    struct FailureRule {
        Failure failure = Failure::None;
        double later = 0;
        std::string text; ///< the paths that it holds for
    };

    engine::HttpResponse exchange(const engine::HttpRequest& request);
    /// Through the interceptor, if any, to the backend.
    engine::HttpResponse reach(const engine::HttpRequest& request);
    /// Passes on the requests that a gateway has held until now.
    void passHeld();
    engine::Subscription watchFaults();
    engine::Subscription watchPrompts();

    Options options_;
    std::vector<std::string> prompts_;
    std::vector<std::string> faults_;
    engine::PathRules<FailureRule> failures_;
    std::multimap<double, engine::HttpRequest> held_; ///< by a gateway, by when they reach the backend
    std::mt19937_64 garbageDice_{static_cast<std::uint64_t>(options_.now)};
    engine::Subscription faultWatch_ = watchFaults();
    engine::SimulatedClock clock_{options_.now};
    std::unique_ptr<engine::Random> random_ = engine::makeRandom();
    engine::CurlTransport loopback_;
    engine::SimulatedNetwork network_{clock_, [this](const engine::HttpRequest& request) { return exchange(request); }};
    engine::Engine engine_;
    engine::Subscription promptWatch_ = watchPrompts();
    Game game_{options_.config};
};

} // namespace playtest
