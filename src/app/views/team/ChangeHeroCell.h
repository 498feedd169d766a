#pragma once

#include "app/views/WrapView.h"
#include "domain/Records.h"
#include "domain/Tables.h"

namespace client {

/// What a row of the hero picker knows of its hero.
struct HeroRowInfo {
    HeroRowInfo(const domain::RoleRecord& hero, bool isSelected);

    int id;
    int level;
    std::optional<domain::Grade> type;
    int heroid = 0; ///< its kind; with `name` and `gridBg`, left empty for a kind that the table lacks
    std::string name;
    std::string gridBg;
    bool back; ///< the selected hero, which can only be taken out of its slot
};

/// One hero of the picker, to be put into the slot, taken out of it, or decomposed into shards.
class ChangeHeroCell : public WrapView {
public:
    ChangeHeroCell(const engine::Panel& cell, HeroRowInfo info);

private:
    void onBtnPutOn();
    void onBtnFen();

    HeroRowInfo info_;
};

} // namespace client
