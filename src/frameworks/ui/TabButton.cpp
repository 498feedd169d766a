/*
 * Builds the tabs from the parameters, places those in use and keeps one of them selected. A tap
 * calls selectButton, which updates the states and tells listeners through the object's own bus.
 */
#include "frameworks/ui/TabButton.h"

namespace frameworks {

TabButton::TabButton(Params parameters) : Event("TabButton"), params(std::move(parameters)) {
    initButtons();
}

void TabButton::initButtons() {
    for (std::size_t i = 0; i < params.txts.size(); ++i) {
        Node& node = addChild(params.style(params.txts[i]));
        // The node and the style are two sides of one object. The cast throws std::bad_cast if the
        // made node is no TabStyle.
        auto& style = dynamic_cast<TabStyle&>(node);
        // Both lists may be shorter than the texts: a tab without an entry is unlocked and in use.
        style.setLockState(i < params.locks.size() && params.locks[i]);
        style.setUseState(i >= params.noUse.size() || !params.noUse[i]);
        style.setCallBack([this, index = static_cast<int>(i) + 1] { selectButton(index); });
        btns.push_back({node, style});
    }
    resetLayout();
}

void TabButton::resetLayout() {
    // Tests whether a gap is given, not its size, so a gap of 0 still makes a row.
    if (params.offsetX) {
        horizontalLayout();
    } else if (params.offsetY) {
        verticalLayout();
    }
}

void TabButton::horizontalLayout() {
    layOut([gap = params.offsetX.value_or(0)](Node& button, float before) {
        button.setPositionX((button.contentSize().width + gap) * before);
    });
}

void TabButton::verticalLayout() {
    layOut([gap = params.offsetY.value_or(0)](Node& button, float before) {
        button.setPositionY((button.contentSize().height + gap) * before);
    });
}

void TabButton::layOut(const std::function<void(Node&, float)>& place) {
    // Only tabs in use are counted: with widths of 100, a gap of 10 and the second tab out of use,
    // the third stands at 110.
    float before = 0;
    for (const Tab& tab : btns) {
        if (tab.style.isUse()) place(tab.node, before++);
    }
}

TabStyle* TabButton::getButton(int index) const {
    return index >= 1 && index <= std::ssize(btns) ? &btns[index - 1].style : nullptr;
}

void TabButton::selectButton(int index) {
    // An index without a button deselects all tabs and raises nothing. Choosing the selected tab
    // again raises the event again.
    for (int i = 1; i <= std::ssize(btns); ++i) {
        getButton(i)->setSelectState(i == index);
        if (i == index) dispatch(TabChangeEvent, index);
    }
}

void TabButton::setNotice(int index, bool shown) {
    if (TabStyle* button = getButton(index)) button->setNotice(shown);
}

} // namespace frameworks
