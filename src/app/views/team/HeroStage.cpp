#include "app/views/team/HeroStage.h"

#include "app/data/GradeColor.h"
#include "engine/scene/Action.h"

namespace client {

using namespace domain;

HeroStage::HeroStage(ViewCore& screen)
    : hero_Image(screen.bind<engine::ImageView>("hero_Image")),
      rolename(screen.bind<engine::Label>("rolename")),
      role_type(screen.bind<engine::Label>("role_type")),
      gradeTag(screen.bind("gradeTag")),
      glow(screen.bind("glow")),
      vacant(screen.bind("vacant")) {}

void HeroStage::show(const DragonRow* kind) {
    constexpr std::uint8_t Solid = 255, Shade = 110;

    hero_Image.setOpacity(kind ? Solid : Shade);
    glow.setVisible(kind && kind->type >= Grade::S);
    if (!kind) return;

    if (hero_Image.image() != kind->big_path) cheer();
    hero_Image.setImage(kind->big_path);
    hero_Image.show();
    vacant.hide();
    rolename.setText(kind->name);
    ShowRoleType(kind->type);
}

void HeroStage::cheer() {
    namespace action = engine::action;
    hero_Image.stopAllActions();
    hero_Image.runAction(action::sequence({action::scaleTo(0.08, 1.06F), action::scaleTo(0.14, 1)}));
}

void HeroStage::ShowRoleType(Grade grade) {
    role_type.setText(std::string(lettersOf(grade)));
    gradeTag.setColor(colorOf(grade));
    gradeTag.show();
}

} // namespace client
