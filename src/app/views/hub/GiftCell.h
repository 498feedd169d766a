#pragma once

#include "app/base/GridItem.h"
#include "app/views/WrapView.h"

namespace client {

/// A row of the reward page. Its entry names no picture and no count, so the row shows only its layout.
class GiftCell : public WrapView {
public:
    struct Data {
        double id = 0;
        std::string name;
    };

    GiftCell(const engine::Panel& cellTemplate, Data rowData)
        : WrapView(cellTemplate, "GiftCell"), data(std::move(rowData)) {
        bind("gridBg").add<GridItem>(GridItemParams{.width = 100, .height = 100, .interWidth = 90, .interHeight = 90});
    }

    const Data data;
};

} // namespace client
