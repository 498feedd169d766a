/*
 * Shows a turning wheel until the first list order arrives, then the heroes to choose from. Orders
 * come as events, also from the rows themselves: `type` 0 closes the picker and requests the
 * current role's details, while any other value rebuilds the list from the role model.
 */
#include "app/views/team/ChangeHeroLayer.h"

#include "app/App.h"
#include "app/views/team/ChangeHeroCell.h"
#include "app/views/team/Selection.h"
#include "engine/scene/Action.h"

namespace client {

using domain::RoleRecord;

ChangeHeroLayer::ChangeHeroLayer() : ModalLayer(RESOURCE_FILENAME) {
    constexpr double ListDelay = 1;

    closeOnCloseTip();
    listen(ui::ChangeHeroLayerShowlist, [this](const ui::HeroListOrder& order) { onShowlist(order); });
    timer_.runOnce([] { app().roleControl.requestRoleAllInfo(); }, ListDelay);
    // One full turn lasts exactly as long as the wait before the request.
    bind("wheel").runAction(engine::action::rotateBy(ListDelay, 360));
    fitPicker(panel, fullHeight, list, &loading);
}

void ChangeHeroLayer::onShowlist(const ui::HeroListOrder& order) {
    if (order.type != 0) return rebuild();

    onClose();
    app().roleControl.requestRoleInfo(app().playerModel.current_role);
}

void ChangeHeroLayer::rebuild() {
    std::vector<const RoleRecord*> free;
    for (const auto& [id, hero] : app().roleModel.roles) {
        if (isFreeHero(id)) free.push_back(hero.get());
    }
    // Sorts from the highest type down, and equal types keep the order in which they were
    // collected: 2, 5, 2 becomes 5, 2, 2 with the two 2s unswapped.
    std::ranges::stable_sort(free, std::greater{}, &RoleRecord::type);

    list.removeAllItems();
    // Added outside the sort, so the slot's hero leads whatever its grade; `true` makes its button
    // take it out.
    if (const auto own = selectedHero())
        list.pushBackItem(std::make_unique<ChangeHeroCell>(cell, HeroRowInfo{*own, true}));
    for (const RoleRecord* hero : free)
        list.pushBackItem(std::make_unique<ChangeHeroCell>(cell, HeroRowInfo{*hero, false}));
    loading.hide();
    // Judged by the free heroes alone, so the note also shows when the slot's own hero has a row.
    nobodyFree.setVisible(free.empty());
    fitPicker(panel, fullHeight, list, free.empty() ? &nobodyFree : nullptr);
}

} // namespace client
