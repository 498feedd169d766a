#pragma once

#include "app/views/PlayerHeader.h"
#include "app/views/TeamHeads.h"
#include "app/views/ViewBase.h"
#include "app/views/team/HeroStage.h"
#include "app/views/team/StatLabels.h"

namespace client {

/// The team screen: the three slots, and the selected hero with its values and equipment. The hero is levelled up
/// here; every other change has a dialog of its own.
class RoleView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/RoleView.csb";

    RoleView();

private:
    void onEnter() override;

    void refresh();
    void showValues(const domain::RoleRecord& hero);

    void selectSlot(int slot);
    void onBtn_upgrade();
    void onBtnReplace();
    static void onBtnadd();
    static void onBtnProperty();
    void openEquipPicker(int position);

    PlayerHeader header{*this};
    TeamHeads heads;
    HeroStage stage{*this};
    StatLabels stats{*this};
    engine::Node& selection = bind("selection");
    engine::Node& heroValues = bind("heroValues");
    engine::Node& btn_pick = bind("btn_pick");
    engine::Label& all_fightvalue = bind<engine::Label>("all_fightvalue");
    engine::Label& levelvalue = bind<engine::Label>("levelvalue");
    engine::Label& strengvalue = bind<engine::Label>("strengvalue");
    engine::Label& attr_hp = bind<engine::Label>("attr_hp");
    engine::Label& attr_hurt = bind<engine::Label>("attr_hurt");
    engine::Label& upgrade_coin = bind<engine::Label>("upgrade_coin");
    std::array<engine::ImageView*, 2> equipBg{};
};

} // namespace client
