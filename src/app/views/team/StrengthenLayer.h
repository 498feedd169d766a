#pragma once

#include "app/views/team/CostLabels.h"
#include "app/views/team/GrowthLayer.h"
#include "app/views/team/StatLabels.h"

namespace client {

namespace ui {
inline constexpr engine::Topic<> StrengthenLayerShowlist{"StrengthenLayer_showlist"};
}

/// Strengthening: demon stones and coins raise the selected hero's strengthen level, up to its own level.
class StrengthenLayer : public GrowthLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/StrengthenView.csb";

    StrengthenLayer();

private:
    void showHero(const domain::RoleRecord& hero) override;
    static void onBtn_addtion();

    StatLabels before{*this};
    StatLabels after{*this, "_up"};
    CostLabels stones{*this, "stone_used", "stone_bag"};
    CostLabels coins{*this, "coin_used", "coin_all"};
    engine::Label& fightvalue_add = bind<engine::Label>("fightvalue_add");
    engine::Label& stage = bind<engine::Label>("stage");
    engine::Label& stage_up = bind<engine::Label>("stage_up");
};

} // namespace client
