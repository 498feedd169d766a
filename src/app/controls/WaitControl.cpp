/*
 * Keeps one overlay per scene, found by name and created on the first event, even one that hides
 * it.
 */
#include "app/controls/WaitControl.h"

#include "app/base/Helper.h"
#include "app/data/UiEvents.h"
#include "app/views/WaitView.h"
#include "engine/scene/Director.h"

namespace client {

WaitControl::WaitControl() {
    addEvent(bus::WaitViewShow, &WaitControl::showWaitView);
}

void WaitControl::showWaitView(bool shown) {
    constexpr auto Name = "waitView";

    // Otherwise an earlier timer would cut a later show short: shows at 0 s and 8 s would end at
    // 10 s, not 18 s.
    timer_.killAll();
    const engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;

    engine::Node* overlay = scene->childByName(Name);
    if (!overlay) {
        overlay = Helper::addLayer(std::make_unique<WaitView>(), {}, DFM::zOrder::WaitZ);
        overlay->setName(Name);
    }
    overlay->setVisible(shown);
    if (shown) timer_.runOnce(overlay->lifetime().guard([overlay] { overlay->hide(); }), Patience);
}

} // namespace client
