/*
 * Steps the game frame by frame on a simulated clock and stands between its requests and the
 * backend. Each request goes through `exchange`, where the newest matching rule decides whether it
 * is dropped, held, altered or passed to `reach`, which asks the interceptor or the loopback. Held
 * requests wait in `held_` until `frames` has moved the clock to their time. The two watches
 * gather prompts and console faults until a caller takes them.
 */
#include "playtest/Driver.h"

#include <regex>

#include "app/data/UiEvents.h"
#include "domain/Balances.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "engine/sdl/Paths.h"
#include "engine/sdl/Screenshot.h"

namespace playtest {

namespace console = engine::console;

namespace {

/// A reply as a faulty backend, or a meddling network, might give it.
engine::HttpResponse spoil(engine::HttpResponse reply, std::mt19937_64& dice) {
    const auto pick = [&dice](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(dice);
    };
    static constexpr std::array<std::string_view, 12> Values{
        "-1", "1e308", "-1e308", "99999999999999999999", "0.5", "null", R"("")", R"("x")", "[]", "{}", "true", "NaN"};
    static constexpr std::array<std::string_view, 7> Bodies{
        "", "null", "[]", R"("text")", R"({"code":"1"})", R"({"code":1,"data":{}})", "<html>Bad Gateway</html>"};

    std::string& body = reply.body;
    // Starts at a random byte, so which field is hit varies. The test for empty comes first
    // because `pick(0)` would wrap `count - 1` round to a huge number.
    const std::size_t colon = body.empty() ? body.npos : body.find(':', pick(body.size()));
    switch (pick(5)) {
        // The `+ 1` lets the cut leave anything from nothing to the whole body.
        case 0: body.resize(pick(body.size() + 1)); break;
        case 1:
            if (colon == body.npos) {
                body = Bodies[pick(Bodies.size())];
            } else {
                // The value runs to the next `,`, `}` or `]`: in `{"a":12,"b":3}` the first colon
                // gives `12`. When none follows, `min` turns `npos` into the body's end.
                const std::size_t end = std::min(body.find_first_of(",}]", colon + 1), body.size());
                body.replace(colon + 1, end - colon - 1, Values[pick(Values.size())]);
            }
            break;
        case 2: body = Bodies[pick(Bodies.size())]; break;
        case 3:
            for (std::size_t changes = 1 + pick(4); changes > 0 && !body.empty(); --changes) {
                body[pick(body.size())] = static_cast<char>(pick(256));
            }
            break;
        default: reply.status = std::array{404, 500, 502, 503}[pick(4)]; body = Bodies.back();
    }
    return reply;
}

/// A reply whose balances are each one too high: well formed, and not true.
engine::HttpResponse oneTooHigh(engine::HttpResponse reply) {
    for (const domain::BalanceFacts& facts : domain::Balances) {
        // Group 2 holds just the digits, so `"name":99` becomes `"name":100` and the text around
        // it stays. Only the first match of each name changes, and a name that is absent or has a
        // negative value is passed over.
        const std::regex number(fmt::format(R"(("{}":)(\d+))", facts.name));
        std::smatch found;
        if (!std::regex_search(reply.body, found, number)) continue;
        reply.body.replace(found.position(2), found.length(2), std::to_string(std::stoll(found[2].str()) + 1));
    }
    return reply;
}

} // namespace

// Members are initialised in the order of their declaration, not of this list. `options_` comes
// first because the dice, the clock, the engine and the game read it; `game_` comes last, so it is
// destroyed while the engine and network still exist.
Driver::Driver(Options options)
    : options_(std::move(options)),
      engine_({clock_, *random_, network_, engine::sdl::resourceRoot(Config::ProgramName), options_.config.dataDir,
               options_.config.visibleSize(options_.size), options_.config.designResolution}) {}

void Driver::frames(int count) {
    while (count-- > 0) {
        // The clock moves before the engine's frame, so the game sees the new time, and held
        // requests are passed on after it.
        clock_.advance(FrameTime);
        engine_.frame(FrameTime);
        passHeld();
    }
}

void Driver::shot(const std::filesystem::path& file) const {
    engine::sdl::writePng(engine::sdl::renderScene(options_.size), file);
}

engine::HttpResponse Driver::exchange(const engine::HttpRequest& request) {
    const FailureRule* rule = failures_.find(request.url);
    const Failure failure = rule ? rule->failure : Failure::None;
    if (failure == Failure::Down) return {};
    if (failure == Failure::Gateway) {
        // Keyed by the due time: answered at 10 s with `later` 3, it is due at 13 s. Requests due
        // at the same time keep their order.
        held_.emplace(clock_.elapsed() + rule->later, request);
        return {504, "<html>Gateway Timeout</html>"};
    }
    engine::HttpResponse response = reach(request);
    if (failure == Failure::Wrong) {
        setFailure(rule->text, Failure::None);
        return oneTooHigh(std::move(response));
    }
    return failure == Failure::Garbage ? spoil(std::move(response), garbageDice_) : response;
}

engine::HttpResponse Driver::reach(const engine::HttpRequest& request) {
    const auto real = [this](const engine::HttpRequest& sent) { return loopback_.exchange(sent); };
    return options_.interceptor ? options_.interceptor(request, real) : real(request);
}

void Driver::passHeld() {
    while (!held_.empty() && held_.begin()->first <= clock_.elapsed() + engine::TimeSlack) {
        // Taken out of the map before it is sent. The answer is dropped, since the game already
        // had its 504.
        const auto due = held_.extract(held_.begin());
        reach(due.mapped());
    }
}

engine::Subscription Driver::watchFaults() {
    // Setting a null sink is how the present one is obtained; the new sink passes every line on to
    // it, and ending the subscription puts it back.
    const console::Sink outer = console::setSink(nullptr);
    console::setSink([this, outer](console::Level level, std::string_view line) {
        if (level == console::Level::Fault) faults_.emplace_back(line);
        outer(level, line);
    });
    return engine::Subscription([outer] { console::setSink(outer); });
}

engine::Subscription Driver::watchPrompts() {
    return engine::events().listen(client::ui::Prompted, [this](const std::string& text) { prompts_.push_back(text); });
}

} // namespace playtest
