#pragma once

#include "app/views/WrapView.h"
#include "domain/Records.h"
#include "domain/Tables.h"

namespace client {

/// What a row of a hero list knows of its hero.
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

/// A row of a hero list: the hero's head and name, and the caption of the button that changes the selected team slot.
class HeroCell : public WrapView {
protected:
    HeroCell(const engine::Panel& cell, std::string className, HeroRowInfo info);

    /// Puts the hero into the selected slot, or takes the selected hero out of it.
    void changeSlot() const;

    HeroRowInfo info_;
};

/// Opens the screen that `return_postion` names, if it names one.
void openOrigin();
/// The same, and has that screen refresh.
void returnToOrigin();

} // namespace client
