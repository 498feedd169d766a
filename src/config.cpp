/*
 * Fits the design to the shape of a frame, and checks the text of a backend's address.
 */
#include "config.h"

#include <algorithm>
#include <charconv>

engine::Size Config::visibleSize(engine::Size frame) const {
    constexpr double WidestFittedToWidth = 1.34;

    const double ratio = static_cast<double>(frame.width) / frame.height;
    // One side keeps its design length and the other follows the frame: 1080x2160 shows 720x1440
    // units, and 2160x1080 shows 2560x1280.
    if (ratio <= WidestFittedToWidth)
        return {designResolution.width, designResolution.width * frame.height / frame.width};
    return {designResolution.height * frame.width / frame.height, designResolution.height};
}

bool Config::isBackendAddress(std::string_view text) {
    constexpr int LargestPort = 65535;
    const std::size_t colon = text.rfind(':');
    if (colon == text.npos || colon == 0 || text.find_first_of("/?#@") != text.npos) return false;
    if (!std::ranges::all_of(text, [](char c) { return c > ' ' && c < '\x7f'; })) return false;
    const std::string_view digits = text.substr(colon + 1);
    // An `int` has room for a port such as 70000, which the range check then refuses.
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return error == std::errc() && end == digits.data() + digits.size() && port >= 1 && port <= LargestPort;
}
