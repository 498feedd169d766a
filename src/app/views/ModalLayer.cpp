/*
 * Ties the mask, the close button where the layout has one, and on request a bus event to the same
 * removal of the dialog.
 */
#include "app/views/ModalLayer.h"

#include "app/data/UiEvents.h"

namespace client {

ModalLayer::ModalLayer(const std::string& resourceFilename) : ViewBase(resourceFilename) {
    const BindingOptions closes{.func = [this] { onClose(); }};
    bind("mask", closes);
    if (findByName("btn_close")) bind("btn_close", closes);
}

void ModalLayer::closeOnCloseTip() {
    respondTo(bus::CloseTip, [this] { onClose(); });
}

} // namespace client
