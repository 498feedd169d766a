#pragma once

#include "engine/scene/Node.h"
#include "frameworks/components/Event.h"
#include "frameworks/ui/TabStyle.h"

namespace frameworks {

/// A row or a column of tab buttons, numbered from 1. It has a bus of its own, on which it raises `TabChangeEvent`
/// until it leaves the scene.
class TabButton : public engine::Node, public Event {
public:
    static constexpr engine::Topic<int> TabChangeEvent{"TabChangeEvent"};

    /// Makes the button for a text: a node that is also a `TabStyle`.
    using Style = std::function<std::unique_ptr<engine::Node>(const std::string& text)>;

    struct Params {
        std::vector<std::string> txts;
        Style style;
        std::optional<float> offsetX; ///< the gap in a row
        std::optional<float> offsetY; ///< the gap in a column, which is laid out only without `offsetX`
        std::vector<bool> locks;
        std::vector<bool> noUse; ///< a button out of use takes no place in the layout
    };

    explicit TabButton(Params parameters);

    void resetLayout();
    void horizontalLayout();
    void verticalLayout();

    /// Null when there is no such button.
    TabStyle* getButton(int index) const;
    /// Works on a button that is locked or out of use as well.
    void selectButton(int index);
    void setNotice(int index, bool shown);

protected:
    void onExit() override { unbind(); }

private:
    struct Tab {
        engine::Node& node;
        TabStyle& style;
    };

    void initButtons();
    /// Calls `place` with each button in use and the number of those before it.
    void layOut(const std::function<void(engine::Node&, float before)>& place);

    Params params;
    std::vector<Tab> btns;
};

} // namespace frameworks
