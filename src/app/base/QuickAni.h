#pragma once

#include "app/views/ViewBase.h"
#include "engine/scene/Sprite.h"

namespace client {

/// What happens around an animation that plays once.
struct PlayOptions {
    double delay = 0; ///< before it starts
    std::function<void()> onComplete;
    bool removeSelf = false; ///< removes the sprite afterwards
};

/// Shows the frame animations of one model, which are named MODEL_ACTION. Once its sprite is gone it plays nothing.
class QuickAni : public ViewBase {
public:
    explicit QuickAni(std::string model);

    /// The action "die" is `playDie`.
    QuickAni& play(const std::string& action, bool loop = false, const PlayOptions& options = {});
    /// Blinks, fades out and removes the sprite.
    void playDie();

private:
    engine::Action animate(const std::string& action) const;
    void run(const engine::Action& action);

    std::string model_;
    engine::NodeRef<engine::Sprite> sprite_;
};

} // namespace client
