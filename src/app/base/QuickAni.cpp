/*
 * Builds engine actions for one model's sprite and runs them one set at a time: starting another
 * stops the one before, and a completion callback still waiting in it is not called.
 */
#include "app/base/QuickAni.h"

#include "engine/core/Console.h"
#include "frameworks/init.h"

namespace client {

using namespace engine::action;

QuickAni::QuickAni(std::string model) : model_(std::move(model)), sprite_(add<engine::Sprite>()) {
    frameworks::GAnimation.add(model_);
}

QuickAni& QuickAni::play(const std::string& action, bool loop, const PlayOptions& options) {
    if (action == "die") {
        playDie();
    } else if (loop) {
        // A loop has no end, so the delay, callback and removal in the options are not used here.
        run(repeatForever(animate(action)));
    } else {
        std::vector steps{delay(options.delay), animate(action)};
        // The callback comes before the removal, so it still finds the sprite in place.
        if (options.onComplete) steps.push_back(call(options.onComplete));
        if (options.removeSelf) steps.push_back(removeSelf());
        run(sequence(std::move(steps)));
    }
    return *this;
}

void QuickAni::playDie() {
    run(sequence({spawn({animate("wait"), blink(0.7, 3)}), fadeOut(0.2), removeSelf()}));
}

engine::Action QuickAni::animate(const std::string& action) const {
    const std::string name = model_ + "_" + action;
    const engine::FrameAnimation* animation = frameworks::GAnimation.getAction(name);
    // A missing name is reported and an empty animation takes its place, so the action can still
    // be built.
    if (!animation) engine::console::fault("animation not found: {}", name);
    return engine::action::animate(animation ? *animation : engine::FrameAnimation{});
}

void QuickAni::run(const engine::Action& action) {
    if (!sprite_) return;
    sprite_->stopAllActions();
    sprite_->runAction(action);
}

} // namespace client
