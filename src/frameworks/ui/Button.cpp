/*
 * Builds a pressable label whose touch handler does both the scaling and the call.
 */
#include "frameworks/ui/Button.h"

#include "frameworks/ui/TextColor.h"

namespace frameworks {

using engine::TouchPhase;

constexpr engine::Color DisabledTextColor{155, 155, 155};

Button::Button(std::string text, std::function<void()> callback) : Label(std::move(text), {.fontSize = 30}) {
    setEnable(true);
    setTouchCallback([this, callback = std::move(callback)](TouchPhase phase) {
        // A move leaves the scale that Began set. Any other later phase restores it, but only
        // Ended calls back.
        if (phase == TouchPhase::Moved) return;
        setScale(phase == TouchPhase::Began ? 1.2F : 1);
        if (phase == TouchPhase::Ended && callback) callback();
    });
}

void Button::setEnable(bool enabled) {
    setTextColor(enabled ? TextColor : DisabledTextColor);
    setTouchEnabled(enabled);
}

} // namespace frameworks
