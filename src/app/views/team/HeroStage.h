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

    /// Without a kind, the pedestal stands empty and says how to fill it.
    void show(const domain::DragonRow* kind);
    /// Makes the beast swell for a moment.
    void cheer();

private:
    void ShowRoleType(domain::Grade grade);
    /// Stands the beast on the pedestal, in the room between the name plate and the slots.
    void fitToRoom();

    engine::ImageView& hero_Image;
    engine::Label& rolename;
    engine::Label& role_type;
    engine::Node& gradeTag;
    engine::Node& glow;
    engine::Node& vacant;
    const engine::Node& pedestal;
    const engine::Node& slots;
};

} // namespace client
