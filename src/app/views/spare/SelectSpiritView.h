#pragma once

#include "app/views/ViewBase.h"

namespace client {

/// Offers the first three beasts of grade A; a button adds its beast as a hero. Nothing enters it.
class SelectSpiritView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SelectSpiritView.csb";

    SelectSpiritView();
};

} // namespace client
