/*
 * Dresses a text field with a stretched picture and the framework's text colour, and hands itself
 * to the callback on return.
 */
#include "frameworks/ui/EditorBox.h"

#include "frameworks/ui/TextColor.h"

namespace frameworks {

EditorBox::EditorBox(engine::Size size, const std::string& image, std::function<void(EditorBox&)> callback)
    : TextField(size) {
    skin().setImage(image.empty() ? "Default/default_tm.png" : image);
    skin().setFit(engine::Skin::Fit::Stretch);
    setStyle({.fontSize = 20, .color = TextColor});
    setEventCallback([this, callback = std::move(callback)](Event event) {
        // Other events are dropped, and the callback may be empty.
        if (event == Event::Return && callback) callback(*this);
    });
}

} // namespace frameworks
