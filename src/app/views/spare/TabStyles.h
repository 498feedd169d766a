#pragma once

#include "app/views/ViewBase.h"
#include "frameworks/ui/TabButton.h"

namespace client {

/// What the two styles of tab button share: a fixed size, a `bg` that takes the tap, and a `notice` mark.
class TabView : public ViewBase, public frameworks::TabStyle {
public:
    engine::Size contentSize() const override { return size_; }
    void setNotice(bool shown) override { notice.setVisible(shown); }

protected:
    TabView(const std::string& resourceFilename, engine::Size size);

private:
    engine::Size size_;
    engine::Node& notice = bind("notice");
};

/// A small tab that shows its text.
class ComTabBtn : public TabView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/tabButton/ComTabBtn.csb";

    explicit ComTabBtn(const std::string& text);
};

/// A square tab whose icon and caption are its layout's.
class MainTabBtn : public TabView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/tabButton/MainTabBtn.csb";

    MainTabBtn() : TabView(RESOURCE_FILENAME, {100, 100}) {}
};

/// The style of that class name, for a `GUITabButton`. Throws when there is none.
frameworks::TabButton::Style tabStyle(std::string_view name);

} // namespace client
