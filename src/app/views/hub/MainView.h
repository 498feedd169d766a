#pragma once

#include "app/views/PlayerHeader.h"
#include "app/views/ViewBase.h"
#include "engine/ui/Label.h"

namespace client {

/// The hub: a village whose buildings open everything else. The other screens lie over it, so it stays in the scene
/// for the rest of the run. It also pays the time away, and regenerates stamina.
class MainView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/MainView.csb";

    MainView();

    /// Shows or hides the badge of a button of the bottom bar, counted from 1.
    void showMainNotice(int number, bool shown);

private:
    void onEnter() override;

    void initVillage();
    void initMainBtn();
    void updateInfo();
    void playMarquee(const std::string& text);

    void sendEntryRequests();
    static void Initnetwork();
    void InitBlackList();
    void initGonggao();

    /// Settles the time away.
    void initPowerValue();
    /// The tick of the stamina regeneration.
    static void update();

    Node& head = bind("head", {.top = true});
    PlayerHeader header_{*this, "user_name"};
    engine::Label& Text_gonggao = bind<engine::Label>("Text_gonggao", {.root = {"head"}});
    bool settleOnRecord_ = false; ///< the settlement is due, and waits for the player's record
};

} // namespace client
