#pragma once

#include "engine/ui/Label.h"

namespace frameworks {

/// A text that grows while it is pressed and calls back when it is released.
class Button : public engine::Label {
public:
    Button(std::string text, std::function<void()> callback);

    /// A disabled button is grey and takes no touches.
    void setEnable(bool enabled);
};

} // namespace frameworks
