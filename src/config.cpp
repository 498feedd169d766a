#include "config.h"

engine::Size Config::visibleSize(engine::Size frame) const {
    constexpr double WidestFittedToWidth = 1.34;

    const double ratio = static_cast<double>(frame.width) / frame.height;
    if (ratio <= WidestFittedToWidth)
        return {designResolution.width, designResolution.width * frame.height / frame.width};
    return {designResolution.height * frame.width / frame.height, designResolution.height};
}
