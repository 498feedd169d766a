#include "app/views/team/ChangeHeroCell.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/views/team/Selection.h"
#include "domain/Crafting.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {

using namespace domain;
using engine::Label;

namespace {

struct Origin {
    std::string_view return_postion;
    std::string_view screen;
    engine::Topic<> showlist;
};

constexpr auto Origins = std::to_array<Origin>({
    {"tower", "TowerView", ui::TowerViewShowlist},
    {"role", "RoleView", ui::RoleViewShowlist},
    {"boss", "BossView", ui::BossViewShowlist},
});

void returnToOrigin() {
    const auto origin = std::ranges::find(Origins, app().playerModel.return_postion, &Origin::return_postion);
    if (origin == Origins.end()) return;
    app().screens.open(origin->screen);
    engine::events().raise(origin->showlist);
}

void tellPicker(int type) {
    engine::events().raise(ui::ChangeHeroLayerShowlist, {.type = type, .role = app().playerModel.current_role});
}

void closePicker() {
    tellPicker(0);
}

/// For a row that the team has outdated since the list was made.
void rebuildPicker() {
    tellPicker(1);
}

} // namespace

HeroRowInfo::HeroRowInfo(const RoleRecord& hero, bool isSelected)
    : id(hero.id), level(hero.level), type(toGrade(hero.type)), back(isSelected) {
    if (const DragonRow* kind = findDragon(hero.type, hero.hero_order)) {
        heroid = kind->id;
        name = kind->name;
        gridBg = kind->small_path;
    }
}

ChangeHeroCell::ChangeHeroCell(const engine::Panel& cell, HeroRowInfo info)
    : WrapView(cell, "ChangeHeroCell"), info_(std::move(info)) {
    bind<engine::ImageView>("gridBg").setImage(info_.gridBg);
    bind<Label>("name").setText(info_.name);
    bind<Label>("level").setText(fmt::format("等级:{}", info_.level));
    if (info_.type) bind<Label>("role_type").setText(fmt::format("类型:{}", lettersOf(*info_.type)));
    bind<Label>("btnTxt").setText(info_.back ? "休息" : "出战");
    bind("btnPutOn", {.func = [this] { onBtnPutOn(); }});
    bind("btnfen", {.func = [this] { onBtnFen(); }}).setVisible(!info_.back);
    if (info_.back) skin().setImage("kit/row_mine.png");
}

void ChangeHeroCell::onBtnPutOn() {
    if (!info_.back && !isFreeHero(info_.id)) return rebuildPicker();

    PlayerModel& player = app().playerModel;
    const TeamSlot content = info_.back ? TeamSlot{} : TeamSlot{info_.id, info_.heroid};
    player.current_role = info_.id;
    app().playerControl.SavePlayerRoleInfo(player.current_postion, content.role, content.heroId);
    Helper::showProText(info_.name + (info_.back ? "休息" : "战斗"));
    returnToOrigin();
    closePicker();
}

void ChangeHeroCell::onBtnFen() {
    if (!isFreeHero(info_.id)) return rebuildPicker();

    app().roleControl.DelRoleId(info_.id);
    if (info_.type) {
        const int shards = shardsReturned(*info_.type);
        app().bagControl.bagAddReq({.itemId = shardOf(*info_.type), .itemCount = shards});
        Helper::showProText(fmt::format("分解返还{}个{}级碎片", shards, lettersOf(*info_.type)));
    }
    closePicker();
}

} // namespace client
