#pragma once

#include "app/views/ModalLayer.h"
#include "domain/Crafting.h"

namespace client {

namespace ui {
inline constexpr engine::Topic<> CreatLayerShowlist{"CreatLayer_showlist"};
}

/// Shard upgrading: shows the shards of each grade, and how many of the next they would make.
class CreatLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/CreatView.csb";

    CreatLayer();

private:
    void refresh();
    /// Turns shards of one grade into the next, in whole batches.
    static void convert(const domain::ShardUpgrade& upgrade);
};

} // namespace client
