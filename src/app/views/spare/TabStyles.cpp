/*
 * Builds the two styles of tab button and turns a style's name into a factory that makes a new tab
 * on each call. Their shared base passes a tap on `bg` to `onClick` and hides the mark until
 * `setNotice` shows it.
 */
#include "app/views/spare/TabStyles.h"

#include "engine/ui/Label.h"

namespace client {

TabView::TabView(const std::string& resourceFilename, engine::Size size) : ViewBase(resourceFilename), size_(size) {
    bind("bg", {.func = [this] { onClick(); }});
    notice.hide();
}

ComTabBtn::ComTabBtn(const std::string& text) : TabView(RESOURCE_FILENAME, {100, 30}) {
    bind<engine::Label>("txt").setText(text);
}

frameworks::TabButton::Style tabStyle(std::string_view name) {
    if (name == "ComTabBtn") return [](const std::string& text) { return std::make_unique<ComTabBtn>(text); };
    // `Style` hands every factory a text; this one ignores it.
    if (name == "MainTabBtn") return [](const std::string&) { return std::make_unique<MainTabBtn>(); };
    throw std::invalid_argument("there is no tab style " + std::string(name));
}

} // namespace client
