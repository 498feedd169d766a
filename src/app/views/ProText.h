#pragma once

#include <deque>

#include "app/views/ViewBase.h"

namespace client {

/// The overlay of floating prompts, one a scene. Each text gets a banner that rises, stays a moment and goes; it stops
/// under the head of a dialog in its way, and a newer banner makes the older ones give way. A text that is already
/// showing or waiting is dropped. Screens use it through `Helper::showProText`.
class ProText : public ViewBase {
public:
    ProText();

private:
    void addContent(const std::vector<std::string>& content);
    void filter(const std::string& text);
    void play();
    /// Once the banner of that text has left the screen.
    void gone(const std::string& text);

    std::deque<std::string> lines; ///< waiting, oldest first
    std::deque<std::string> flows; ///< on the screen, oldest first
};

} // namespace client
