#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace frameworks {

/// Calls a target's `update(dt)` every frame. A node is updated while it is in the running scene, and `pause` does not
/// concern it. Any other target must outlive the binding, as it does when this is one of its members.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    template <class Target>
    void bind(Target& target) {
        if constexpr (std::derived_from<Target, engine::Node>) {
            handle = engine::scheduler().schedule(0, [node = engine::NodeRef<Target>(target)](double dt) {
                if (node && node->isRunning()) node->update(dt);
            });
        } else {
            handle = engine::scheduler().schedule(0, [this, &target](double dt) {
                if (!pause_) target.update(dt);
            });
        }
    }
    void unbind() { handle.reset(); }

    void pause() { pause_ = true; }
    void resume() { pause_ = false; }

private:
    bool pause_ = false;
    engine::Subscription handle;
};

} // namespace frameworks
