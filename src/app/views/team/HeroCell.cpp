/*
 * Gives hero rows their common look, their write to the team slot and the way back to the screen
 * they were opened for. That way back is a table lookup by the player model's `return_postion`,
 * shared by the plain return and the one that also refreshes. A name the table lacks makes both do
 * nothing.
 */
#include "app/views/team/HeroCell.h"

#include "app/App.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {

using namespace domain;

namespace {

struct Origin {
    std::string_view return_postion;
    std::string_view screen;
    engine::Topic<> showlist;
};

// Ties each origin to its screen and to the event that refreshes it: "boss" opens `BossView` and
// raises `BossViewShowlist`. A further origin needs its row here.
constexpr auto Origins = std::to_array<Origin>({
    {"tower", "TowerView", ui::TowerViewShowlist},
    {"role", "RoleView", ui::RoleViewShowlist},
    {"boss", "BossView", ui::BossViewShowlist},
});

const Origin* findOrigin() {
    const auto origin = std::ranges::find(Origins, app().playerModel.return_postion, &Origin::return_postion);
    // The pointer leads into the static table, so callers may keep it; null means no match.
    return origin == Origins.end() ? nullptr : &*origin;
}

} // namespace

HeroRowInfo::HeroRowInfo(const RoleRecord& hero, bool isSelected)
    : id(hero.id), level(hero.level), type(toGrade(hero.type)), back(isSelected) {
    // Heroes are matched to a kind by type and order together, since one type holds several kinds.
    if (const DragonRow* kind = findDragon(hero.type, hero.hero_order)) {
        heroid = kind->id;
        name = kind->name;
        gridBg = kind->small_path;
    }
}

HeroCell::HeroCell(const engine::Panel& cell, std::string className, HeroRowInfo info)
    : WrapView(cell, std::move(className)), info_(std::move(info)) {
    // Reads `info_`, because `info` has already been moved from.
    bind<engine::ImageView>("gridBg").setImage(info_.gridBg);
    bind<engine::Label>("name").setText(info_.name);
    bind<engine::Label>("btnTxt").setText(info_.back ? "休息" : "出战");
    if (info_.back) skin().setImage("kit/row_mine.png");
}

void HeroCell::changeSlot() const {
    // A default `TeamSlot` empties the slot. Otherwise both ids are stored: the hero's own and
    // that of its kind.
    const TeamSlot content = info_.back ? TeamSlot{} : TeamSlot{info_.id, info_.heroid};
    app().playerControl.SavePlayerRoleInfo(app().playerModel.current_postion, content.role, content.heroId);
}

void openOrigin() {
    if (const Origin* origin = findOrigin()) app().screens.open(origin->screen);
}

void returnToOrigin() {
    const Origin* origin = findOrigin();
    if (!origin) return;
    // Opened before the event is raised, so that the screen can be there to hear it.
    app().screens.open(origin->screen);
    engine::events().raise(origin->showlist);
}

} // namespace client
