#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/SimulatedNetwork.h"
#include "support/ConsoleCapture.h"
#include "support/TempDir.h"

namespace support {

/// A running engine without the game: a simulated clock, the built resources, an empty writable directory, and a
/// network that records each request and answers it with `reply`.
class EngineTest : public testing::Test {
protected:
    static constexpr double StartTime = 1'700'000'000;
    static constexpr double FrameTime = 1.0 / 60;

    /// `visibleSize`: the screen in design units.
    explicit EngineTest(engine::Size visibleSize = {720, 1280});

    void frames(int count = 1);
    void wait(double seconds);

    ConsoleCapture console;
    TempDir dataDir;
    std::vector<engine::HttpRequest> requests;
    engine::HttpResponse reply{200, "{}"};
    engine::SimulatedClock clock{StartTime};
    std::unique_ptr<engine::Random> random = engine::makeRandom();
    engine::SimulatedNetwork network;
    engine::Engine runtime;
};

} // namespace support
