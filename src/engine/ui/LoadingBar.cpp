#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/scene/Canvas.h"

namespace engine {

void LoadingBar::setPercent(double percent) {
    percent_ = percent > 0 ? static_cast<float>(std::min(percent, 100.0)) : 0;
}

void LoadingBar::draw(const Canvas& canvas) const {
    const Size size = contentSize();
    const float width = size.width * percent_ / 100;
    // A sliver is cut from a fill long enough for both its rounded ends.
    skin().draw(canvas.clipped({0, 0, width, size.height}), {0, 0, std::max(width, size.height), size.height});
}

} // namespace engine
