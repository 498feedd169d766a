/*
 * Spins the wheel one full turn a second and closes on a matching order.
 */
#include "app/views/WaitView.h"

#include "engine/scene/Action.h"

namespace client {

WaitView::WaitView() : ModalLayer(RESOURCE_FILENAME) {
    bind("img").runAction(engine::action::repeatForever(engine::action::rotateBy(1, 360)));
    listen(ui::WaitViewShowlist, [this](const ui::WaitOrder& order) {
        // An order without a type is ignored, since an empty optional never equals 0.
        if (order.type == 0) onClose();
    });
}

} // namespace client
