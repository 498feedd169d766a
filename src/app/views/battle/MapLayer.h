#pragma once

#include "app/views/ModalLayer.h"

namespace client {

/// Lists the adventure maps, and enters one that the player's level allows.
class MapLayer final : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/MapView.csb";

    MapLayer();
};

} // namespace client
