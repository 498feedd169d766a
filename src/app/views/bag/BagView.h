#pragma once

#include "app/base/ItemBase.h"
#include "app/base/richlabel/RichLabel.h"
#include "app/views/ViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "frameworks/global/LoadDelay.h"

namespace client {

/// The bag: a grid of the items of one page, built a row a frame, and the tapped item with its one action.
class BagView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/BagView.csb";

    BagView();

private:
    void onEnter() override;

    void rebuild();
    frameworks::Job buildGrid(frameworks::LoadDelay& loader);
    std::unique_ptr<Node> makeCell(const ItemBase* item);

    void highlight(Node& cell);
    void select(const ItemBase& item);
    void showCount();
    void setDetailShown(bool shown);
    void btn_Sale();

    engine::ListView& list = bind<engine::ListView>("list");
    engine::Node& locked = bind("locked");
    engine::Node& selection = bind("selection");
    engine::Node& detail = bind("detail");
    engine::Node& hint = bind("hint");
    engine::ImageView& Image_bag = bind<engine::ImageView>("Image_bag");
    engine::Label& name = bind<engine::Label>("name");
    engine::Label& number = bind<engine::Label>("number");
    engine::Button& btnSale = bind<engine::Button>("btnSale", {.func = [this] { btn_Sale(); }});
    RichLabel& note;

    domain::ItemType page_type = domain::ItemType::Prop;
    std::optional<ItemBase> current_item_select; ///< as it was when tapped; its count is read anew
    engine::NodeRef<frameworks::LoadDelay> loader_;
    engine::NodeRef<> highlight_;
};

} // namespace client
