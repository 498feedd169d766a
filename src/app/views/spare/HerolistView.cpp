/*
 * Shows one row per hero, and a row's button writes that hero into the selected team slot, or
 * empties the slot if the row is the selected hero's. Entering the view subscribes to `Showlist`
 * and then requests the role data after a delay. The rows come from the role model, read afresh
 * each time that event arrives.
 */
#include "app/views/spare/HerolistView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/views/team/HeroCell.h"

namespace client {
namespace {

class HerolistCell : public HeroCell {
public:
    HerolistCell(const engine::Panel& cell, HeroRowInfo info) : HeroCell(cell, "HerolistCell", std::move(info)) {
        bind("btnPutOn", {.func = [this] { onBtnPutOn(); }});
    }

private:
    void onBtnPutOn() const {
        const int slot = app().playerModel.current_postion;
        for (const int traced : {slot, int{info_.back}, info_.id}) engine::console::print("{}", traced);
        Helper::showProText(fmt::format("设置{}角色", slot));
        changeSlot();
        returnToOrigin();
    }
};

} // namespace

HerolistView::HerolistView() : ListPage(RESOURCE_FILENAME) {
    bind("btn_back", {.func = openOrigin});
}

void HerolistView::onEnter() {
    listen(Showlist, [this] { rebuild(); });
    timer_.runOnce([] { app().roleControl.requestRoleAllInfo(); }, 1);
}

void HerolistView::rebuild() {
    list.removeAllItems();
    // Two passes over the same roles put the hero that matches `current_role` first: roles met as
    // 1, 2, 3 with 2 selected give the rows 2, 1, 3.
    for (const bool own : {true, false}) {
        for (const auto& [id, hero] : app().roleModel.roles) {
            if ((id == app().playerModel.current_role) == own) addRow<HerolistCell>(HeroRowInfo{*hero, own});
        }
    }
}

} // namespace client
