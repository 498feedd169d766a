#pragma once

#include "app/views/team/HeroCell.h"

namespace client {

/// One hero of the picker, to be put into the slot, taken out of it, or decomposed into shards.
class ChangeHeroCell : public HeroCell {
public:
    ChangeHeroCell(const engine::Panel& cell, HeroRowInfo info);

private:
    void onBtnPutOn();
    void onBtnFen();
};

} // namespace client
