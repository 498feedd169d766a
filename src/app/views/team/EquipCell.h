#pragma once

#include "app/views/WrapView.h"
#include "domain/Tables.h"

namespace client {

struct EquipRowInfo {
    const domain::EquipRow& piece;
    int num;       ///< how many the bag holds
    int Position;  ///< the equipment slot, 1 or 2
    bool isremove; ///< the piece is in that slot, and the button takes it off
};

/// One piece of the equipment picker, to be put on or taken off.
class EquipCell : public WrapView {
public:
    EquipCell(const engine::Panel& cell, const EquipRowInfo& info);

private:
    void onBtnPutOn();
    std::string_view verb() const { return info_.isremove ? "卸下" : "穿戴"; }

    EquipRowInfo info_;
};

} // namespace client
