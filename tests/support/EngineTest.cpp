/*
 * Builds an engine on a simulated clock and network and steps it by fixed frames, so that tests do
 * not depend on real time.
 */
#include "support/EngineTest.h"

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/sdl/Paths.h"

namespace support {

EngineTest::EngineTest(engine::Size visibleSize)
    : network(clock,
              [this](const engine::HttpRequest& request) {
                  requests.push_back(request);
                  return reply;
              }),
      runtime({clock, *random, network, engine::sdl::programDirectory(), dataDir.path(), visibleSize}) {
    engine::files().addSearchPath("res/");
}

void EngineTest::frames(int count) {
    while (count-- > 0) {
        clock.advance(FrameTime);
        runtime.frame(FrameTime);
    }
}

void EngineTest::wait(double seconds) {
    // Rounding keeps an inexact quotient from losing a frame: 0.5 s gives 30.
    frames(static_cast<int>(std::lround(seconds / FrameTime)));
}

} // namespace support
