#pragma once

#include "engine/ui/Label.h"

namespace engine {

/// The frames of the last second, small, in the bottom left corner.
class FrameRateDisplay : public Label {
public:
    FrameRateDisplay() : Label("", {.fontSize = 15, .color = {255, 255, 255, 170}, .outline = {{0, 0, 0, 110}, 1}}) {
        setAnchorPoint({0, 0});
        setPosition({4, 0});
    }

    void countFrame(double dt) {
        ++frames_;
        if ((seconds_ += dt) < 1) return;
        setNumber(std::lround(frames_ / seconds_));
        frames_ = 0;
        seconds_ = 0;
    }

private:
    int frames_ = 0;
    double seconds_ = 0;
};

} // namespace engine
