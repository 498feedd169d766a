#include "app/views/team/HeroStage.h"

#include "app/data/GradeColor.h"
#include "engine/scene/Action.h"

namespace client {

using namespace domain;

namespace {

constexpr const char* Vacant = "虚位以待";

} // namespace

HeroStage::HeroStage(ViewCore& screen)
    : hero_Image(screen.bind<engine::ImageView>("hero_Image")),
      rolename(screen.bind<engine::Label>("rolename")),
      role_type(screen.bind<engine::Label>("role_type")),
      gradeTag(screen.bind("gradeTag")),
      glow(screen.bind("glow")),
      vacant(screen.bind("vacant")),
      vacantPicture(screen.bind("vacantPicture")),
      vacantNote(screen.bind("vacantNote")),
      pedestal(screen.bind("pedestal")),
      slots(screen.bind("slots")),
      podium(screen.bind("podium")),
      values(screen.bind("values")),
      btn_pick(screen.bind("btn_pick")) {}

void HeroStage::show(const DragonRow* kind) {
    closeUp(kind == nullptr);
    fitToRoom();
    hero_Image.setVisible(kind != nullptr);
    glow.setVisible(kind && kind->type >= Grade::S);
    gradeTag.setVisible(kind != nullptr);
    role_type.setVisible(kind != nullptr);
    vacant.setVisible(kind == nullptr);
    if (!kind) {
        rolename.setText(Vacant);
        return;
    }

    if (hero_Image.image() != kind->big_path) cheer();
    hero_Image.setImage(kind->big_path);
    rolename.setText(kind->name);
    ShowRoleType(kind->type);
}

void HeroStage::cheer() {
    namespace action = engine::action;
    hero_Image.stopAllActions();
    hero_Image.runAction(action::sequence({action::scaleTo(0.08, 1.06F), action::scaleTo(0.14, 1)}));
}

void HeroStage::fitToRoom() {
    // What the pedestal holds; a tall screen leaves more room above it than that.
    constexpr float Largest = 400;
    // The feet stand a little in front of the pedestal's middle, but never behind the name plate.
    constexpr float FrontOfMiddle = 15;

    const engine::Rect stand = pedestal.worldBox();
    const float floor = std::max(rolename.parent()->worldBox().top(), stand.centre().y - FrontOfMiddle);
    const float size = std::min(slots.worldBox().y - floor, Largest);
    hero_Image.setPosition(hero_Image.parent()->convertToNodeSpace({stand.centre().x, floor}));
    hero_Image.setContentSize({size, size});
}

void HeroStage::closeUp(bool vacant) {
    // The plate's lower half and some air above the button, and air under it.
    constexpr float AroundButton = 136;
    // What a shard's picture holds.
    constexpr float LargestPicture = 280;

    const float height = vacant ? std::min(btn_pick.contentSize().height + AroundButton, fullValues) : fullValues;
    values.setContentSize({values.contentSize().width, height});
    // The pedestal comes down onto the plate, the note stays under the slots, and the picture grows from the
    // pedestal into the room between them.
    const float lowered = fullValues - height;
    podium.setPositionY(podiumY - lowered);
    vacantNote.setPositionY(noteY + lowered);
    const float size = std::max(std::min(pictureBox.height + lowered, LargestPicture), pictureBox.height);
    vacantPicture.setContentSize({size, size});
    vacantPicture.setPositionY(pictureBox.y + size / 2);
}

void HeroStage::ShowRoleType(Grade grade) {
    role_type.setText(std::string(lettersOf(grade)));
    gradeTag.setColor(colorOf(grade));
}

} // namespace client
