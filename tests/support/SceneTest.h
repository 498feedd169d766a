/*
 * Gives a test a scene that already runs before its body begins, and a touch that presses,
 * releases and then runs frames so that its effects show.
 */
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "support/EngineTest.h"

namespace support {

/// The engine with an empty running scene.
class SceneTest : public EngineTest {
protected:
    void touch(engine::Vec2 point) {
        engine::input().press(point);
        engine::input().release(point);
        frames();
    }

    engine::Scene& scene = []() -> engine::Scene& {
        engine::director().runScene(std::make_unique<engine::Scene>());
        engine::director().endFrame();
        return *engine::director().runningScene();
    }();
};

} // namespace support
