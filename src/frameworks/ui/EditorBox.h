#pragma once

#include "engine/ui/TextField.h"

namespace frameworks {

/// A text field that calls back when the player presses return.
class EditorBox : public engine::TextField {
public:
    /// Without an `image` its background is clear.
    explicit EditorBox(engine::Size size, const std::string& image = {}, std::function<void(EditorBox&)> callback = {});
};

} // namespace frameworks
