/*
 * Sends a place number with either equipment request. A reply updates the equipment model before
 * the application's bus hears of it, so listeners find the new state.
 */
#include "app/controls/EquipControl.h"

#include "app/App.h"

namespace client {

EquipControl::EquipControl() {
    addEvent(domain::msg::EquipUpdateResp, &EquipControl::netEquipUpdateResp);
}

void EquipControl::send(domain::Message<int> request, int pos) {
    engine::console::print("{{pos = {}}}", pos);
    app().network_.send(request, pos);
}

void EquipControl::netEquipUpdateResp(const std::vector<domain::SlotUpdate>& updates) {
    app().equipModel.netEquipUpdateResp(updates);
    app().dispatch(bus::EquipUpdateResp);
}

} // namespace client
