/*
 * Fills the bag's grid for the chosen page and shows the tapped item with its action. A tab tap or
 * a finished load raises BagViewShowlist, whose listener rebuilds the page; the grid then grows
 * row by row in a coroutine. Tapping a cell stores a copy of its item, which the detail, the count
 * and the button go by.
 */
#include "app/views/bag/BagView.h"

#include <algorithm>

#include "app/App.h"
#include "app/base/GridItem.h"
#include "app/data/DefineMng.h"
#include "app/views/bag/ItemActions.h"

namespace client {

using domain::ItemType;

namespace {

struct Tab {
    std::string_view button;
    ItemType page;
};

/// No item is of the first tab's type, so its page is always empty: the tab stays unlit and the page says it is locked.
constexpr ItemType LockedPage{3};
constexpr auto Tabs =
    std::to_array<Tab>({{"tab1", LockedPage}, {"tab2", ItemType::Prop}, {"tab3", ItemType::Equipment}});

constexpr float CellGap = 8;
constexpr std::uint8_t EmptyCellOpacity = 70;

} // namespace

// The members bound in the header are initialised after the base has loaded the layout and before
// this body runs. `note` needs `detail`, so it must stay declared after it.
BagView::BagView()
    : ViewBase(RESOURCE_FILENAME),
      note(detail.addChild(std::make_unique<RichLabel>(RichLabel::noteStyle(30, 300)), 1)) {
    // The picture grows with the screen, but no more than its frame in the panel holds.
    constexpr float LargestPicture = 236;
    engine::Node& picture = *Image_bag.parent();
    if (picture.contentSize().width > LargestPicture) picture.setContentSize({LargestPicture, LargestPicture});
    // The note hangs from under the name's rule.
    const engine::Node& rule = bind("rule");
    note.setPosition({rule.position().x, rule.position().y - 16});
    setDetailShown(false);
    bind("headNode", {.top = true});
    bind("bg", {.adapter = true});
    for (const Tab& tab : Tabs) {
        // The tab is captured by reference, which holds because Tabs is a constant of static
        // storage.
        bind(tab.button, {.func = [this, &tab] {
                 page_type = tab.page;
                 raise(ui::BagViewShowlist);
             }});
    }
}

void BagView::onEnter() {
    app().bagControl.bagListReq();
    // Subscribed here and not in the constructor, because leaving the scene drops the listener and
    // each entry has to add it again.
    listen(ui::BagViewShowlist, [this] { rebuild(); });
    timer_.runOnce([] {
        // The heroes tell which pieces are worn.
        app().roleControl.requestRoleAllInfo();
        raise(ui::BagViewShowlist);
    });
}

void BagView::rebuild() {
    for (const Tab& tab : Tabs) {
        // The locked page can be chosen, but its tab is never drawn as lit.
        const bool lit = tab.page == page_type && tab.page != LockedPage;
        bind<engine::Button>(tab.button).setImage(lit ? "kit/tab_on.png" : "kit/tab.png");
    }
    list.setVisible(page_type != LockedPage);
    locked.setVisible(page_type == LockedPage);
    showCount();

    list.removeAllItems();
    // An unfinished build must stop before a new one starts, or it would go on adding rows of the
    // former page to the cleared list.
    if (loader_) loader_->removeFromParent();
    loader_ = add<frameworks::LoadDelay>(std::bind_front(&BagView::buildGrid, this));
}

frameworks::Job BagView::buildGrid(frameworks::LoadDelay& loader) {
    // The coroutine keeps its own copy of the items, so `next` stays valid across the waits even
    // if the bag changes meanwhile.
    const std::vector<ItemBase> items = app().bagModel.getItemForType(page_type);
    // The detail tells of an item of this page only: one of another page, or one used up, leaves it empty.
    const bool shown = current_item_select && app().bagModel.getItemAmount(current_item_select->itemId) > 0 &&
                       std::any_of(items.begin(), items.end(),
                                   [&](const ItemBase& item) { return item.itemId == current_item_select->itemId; });
    if (!shown) setDetailShown(false);

    auto next = items.begin();
    // The grid has a fixed size. Cells past the last item get null and become dim blanks, and
    // items beyond Height times Width are not shown.
    for (int row = 0; row < DFM::Height; ++row) {
        std::vector<std::unique_ptr<Node>> cells;
        for (int column = 0; column < DFM::Width; ++column)
            cells.push_back(makeCell(next == items.end() ? nullptr : &*next++));
        list.pushBackRow(std::move(cells), CellGap);
        co_await loader.delay();
    }
}

std::unique_ptr<engine::Node> BagView::makeCell(const ItemBase* item) {
    auto cell = std::make_unique<GridItem>();
    cell->setBackGroud("ty_grid3.png");
    if (!item) {
        cell->setOpacity(EmptyCellOpacity);
        return cell;
    }

    cell->setData({.path = item->path, .num = item->num});
    // The item is captured by copy, because the vector it comes from ends with the coroutine while
    // the cell lives on.
    const auto onTap = [this, item = *item](GridItem& tapped) {
        highlight(tapped);
        list.scrollToShow(tapped);
        select(item);
    };
    cell->setCallback(onTap, true);
    // Restores the mark after a rebuild. The detail is shown only by select, which sets
    // current_item_select first, so a visible detail means there is an item to read.
    if (detail.isVisible() && current_item_select->itemId == item->itemId) highlight(*cell);
    return cell;
}

void BagView::highlight(Node& cell) {
    // Only one cell is marked at a time: the former copy goes before a new one is cloned from the
    // template.
    if (highlight_) highlight_->removeFromParent();
    highlight_ = cell.addChild(selection.clone(), static_cast<int>(GridItem::Layer::bg));
    highlight_->show();
}

void BagView::select(const ItemBase& item) {
    current_item_select = item;
    setDetailShown(true);
    name.setText(item.name);
    Image_bag.setImage(item.path);
    note.setString(item.note);
    showCount();

    // Items without an action, for which actionFor gives nothing, hide the button.
    const auto action = actionFor(item);
    btnSale.setVisible(action.has_value());
    if (action) btnSale.setTitle(action->title);
}

void BagView::showCount() {
    // Rebuilds call this too, possibly before anything has been tapped.
    if (!current_item_select) return;
    number.setText(fmt::format("数量:{}", app().bagModel.getItemAmount(current_item_select->itemId)));
}

void BagView::setDetailShown(bool shown) {
    detail.setVisible(shown);
    hint.setVisible(!shown);
}

void BagView::btn_Sale() {
    // The action is made anew from the stored item, and its run checks the current count, so a
    // stale copy cannot spend what is gone.
    if (const auto action = actionFor(*current_item_select)) action->run();
}

} // namespace client
