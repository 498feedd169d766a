/*
 * Keeps one engine, on a simulated clock and network, for a whole fuzzing run and turns faults
 * into aborts. Targets set the reply and the flag, then run frames or show a node; the console's
 * lines and the targets' own checks both end in `require`. What is set on the rig stays set for
 * the next input.
 */
#include "fuzz/Rig.h"

#include <cstdlib>
#include <iostream>

#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sdl/Paths.h"
#include "engine/sdl/Screenshot.h"

namespace fuzz {

void require(bool condition, std::string_view complaint) {
    if (condition) return;
    std::cerr << "finding: " << complaint << '\n';
    std::abort();
}

Rig& Rig::get() {
    static Rig rig;
    return rig;
}

// engine_ is built from the clock, random_, network_ and dataDir, so the header must declare it
// after them.
Rig::Rig()
    : network_(clock,
               [this](const engine::HttpRequest&) {
                   return engine::HttpResponse{200, reply};
               }),
      engine_({clock, *random_, network_, engine::sdl::programDirectory(), dataDir.path()}) {
    engine::files().addSearchPath("res/");
    engine::console::setSink([this](engine::console::Level level, std::string_view line) {
        // The flag is read for each line, so a target may set it after the rig is built.
        const bool allowed = allowMissingPictures && line.starts_with("picture not found");
        require(level != engine::console::Level::Fault || allowed, line);
    });
}

void Rig::frames(int count, double seconds) {
    while (count-- > 0) {
        clock.advance(seconds);
        engine_.frame(seconds);
    }
}

void Rig::show(std::unique_ptr<engine::Node> node) {
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::move(node));
    engine::director().runScene(std::move(scene));
    frames(2);
    engine::sdl::renderScene({180, 320});
    engine::director().clear();
}

} // namespace fuzz
