// Plays the save that bench-frames leaves, in the real window and in real time. Prints the cores used during a fight
// of three against three, then the peak memory in KiB after opening every screen. Usage: bench-window SAVE_DIR
#include <fmt/core.h>
#include <sys/resource.h>

#include <ctime>

#include "Tour.h"
#include "WindowedGame.h"

namespace {

class WindowPlayer : public playtest::Gestures {
public:
    explicit WindowPlayer(const char* save) : game_({.dataDir = save}, engine::Size{720, 1280}) {}

    void frames(int count) override {
        while (count-- > 0) game_.frame();
    }

private:
    WindowedGame game_;
};

double coresDuringAFight(WindowPlayer& player) {
    bench::visit(player, bench::tour().back());
    const std::clock_t cpuStart = std::clock();
    const double start = engine::wallClock().now();
    player.wait(12);
    const double cores =
        static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / (engine::wallClock().now() - start);

    if (!playtest::find("TowerFightView")) throw playtest::Refusal("the fight has ended too soon");
    while (playtest::find("TowerFightView")) player.wait(1);
    return cores;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return EXIT_FAILURE;
    WindowPlayer player(argv[1]);
    player.wait(6);
    bench::returnToHub(player);
    const double cores = coresDuringAFight(player);

    for (const bench::Stop& stop : bench::tour()) {
        bench::returnToHub(player);
        bench::visit(player, stop);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("{:.3f} {}\n", cores, usage.ru_maxrss);
}
