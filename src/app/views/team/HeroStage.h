#pragma once

#include "app/views/ViewCore.h"
#include "domain/Tables.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {

/// The beast on the team screen's pedestal, with its name and grade.
class HeroStage {
public:
    explicit HeroStage(ViewCore& screen);

    /// Without a kind, the pedestal stands empty and says how to fill it. The values panel under it then holds only
    /// the picker's button and closes up round it, and the pedestal comes down onto it with a larger picture.
    void show(const domain::DragonRow* kind);
    /// Makes the beast swell for a moment.
    void cheer();

private:
    void ShowRoleType(domain::Grade grade);
    /// Stands the beast on the pedestal, in the room between the name plate and the slots.
    void fitToRoom();
    /// Closes the values panel up round the picker's button, or opens it to its full height.
    void closeUp(bool vacant);

    engine::ImageView& hero_Image;
    engine::Label& rolename;
    engine::Label& role_type;
    engine::Node& gradeTag;
    engine::Node& glow;
    engine::Node& vacant;
    engine::Node& vacantPicture;
    engine::Node& vacantNote;
    const engine::Node& pedestal;
    const engine::Node& slots;
    engine::Node& podium;
    engine::Node& values;
    const engine::Node& btn_pick;
    // Where the layout puts them for a hero.
    const float podiumY = podium.position().y;
    const float noteY = vacantNote.position().y;
    const engine::Rect pictureBox = vacantPicture.boundingBox();
    const float fullValues = values.contentSize().height;
};

} // namespace client
