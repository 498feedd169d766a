/*
 * Redraws the selected hero on either of two events, and closes the dialog when no hero is
 * selected.
 */
#include "app/views/team/GrowthLayer.h"

#include "app/data/UiEvents.h"
#include "app/views/team/Selection.h"

namespace client {

GrowthLayer::GrowthLayer(const std::string& resourceFilename, engine::Topic<> showlist) : ModalLayer(resourceFilename) {
    closeOnCloseTip();
    listen(showlist, [this] { refresh(); });
    listen(ui::RoleViewShowlist, [this] { refresh(); });
    // Left to the timer because `showHero` is pure virtual here and the subclass is not yet built
    // while this constructor runs.
    timer_.runOnce([showlist] { raise(showlist); });
}

void GrowthLayer::refresh() {
    const auto hero = selectedHero();
    if (!hero) return onClose();
    showHero(*hero);
}

} // namespace client
