#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/net/SimulatedNetwork.h"
#include "engine/scene/Node.h"
#include "support/TempDir.h"

/// What libFuzzer calls with each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// Stops the run, so that libFuzzer keeps the input, unless the condition holds.
void require(bool condition, std::string_view complaint);

/// The engine that all inputs of a run share. Its console is silent, and a fault on it is a finding.
class Rig {
public:
    static Rig& get();

    void frames(int count, double seconds = 1.0 / 60);
    /// Runs and paints a scene of that one node, and ends it.
    void show(std::unique_ptr<engine::Node> node);

    /// For inputs that may name any picture: a missing one is then no defect of the program.
    bool allowMissingPictures = false;
    /// The body of the answer to every request.
    std::string reply;
    const support::TempDir dataDir;
    engine::SimulatedClock clock{1'700'000'000};

private:
    Rig();

    std::unique_ptr<engine::Random> random_ = engine::makeRandom();
    engine::SimulatedNetwork network_;
    engine::Engine engine_;
};

} // namespace fuzz
