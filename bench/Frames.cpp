// The longest update of a frame while each screen opens for the first time, with a full bag and 300 heroes. It counts
// the tap's handler, the timers, the replies and the making of the draw list, but neither the backend's own work nor
// the painting. Usage: bench-frames EMPTY_DIR, where it leaves its save.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Tour.h"
#include "engine/scene/Director.h"
#include "playtest/Driver.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

/// Counts all the time since the end of the previous frame to the next, so that a tap's handler is in it.
class TimedPlayer : public playtest::Gestures {
public:
    explicit TimedPlayer(const std::filesystem::path& save)
        : driver_({.config = {.dataDir = save},
                   .now = engine::SystemClock().now(),
                   .interceptor = [this](const engine::HttpRequest& request, const auto& real) {
                       const auto asked = Stopwatch::now();
                       engine::HttpResponse response = real(request);
                       frameStart_ += Stopwatch::now() - asked;
                       return response;
                   }}) {}

    void frames(int count) override {
        while (count-- > 0) {
            driver_.frames();
            benchmark::DoNotOptimize(engine::director().drawList());
            const auto now = Stopwatch::now();
            longest_ = std::max(longest_, now - std::exchange(frameStart_, now));
        }
    }

    double takeLongestFrame() { return std::chrono::duration<double>(std::exchange(longest_, {})).count(); }

private:
    Stopwatch::time_point frameStart_ = Stopwatch::now();
    Stopwatch::duration longest_{};
    playtest::Driver driver_;
};

void opening(benchmark::State& state, const std::filesystem::path& save, const bench::Stop& stop) {
    while (state.KeepRunning()) {
        TimedPlayer player(save);
        player.wait(2.5);
        player.takeLongestFrame();
        bench::visit(player, stop);
        state.SetIterationTime(player.takeLongestFrame());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) return EXIT_FAILURE;
    const std::filesystem::path save = argv[1];
    engine::console::setSink([](auto, auto) {});
    {
        TimedPlayer player(save);
        bench::growRich(player);
    }
    for (const bench::Stop& stop : bench::tour()) {
        benchmark::RegisterBenchmark(stop.screen.c_str(), opening, save, stop)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
}
