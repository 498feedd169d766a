#pragma once

#include "app/views/ModalLayer.h"

namespace client {

/// Shows a text of help until the player taps anywhere.
class TipLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/TipView.csb";

    explicit TipLayer(std::string_view text);
};

} // namespace client
