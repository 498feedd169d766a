/*
 * Loads the tip layout and writes the given text into its label.
 */
#include "app/views/TipLayer.h"

#include "engine/ui/Label.h"

namespace client {

TipLayer::TipLayer(std::string_view text) : ModalLayer(RESOURCE_FILENAME) {
    bind<engine::Label>("Text").setText(std::string(text));
}

} // namespace client
