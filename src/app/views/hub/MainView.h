#pragma once

#include <optional>

#include "app/views/PlayerHeader.h"
#include "app/views/ViewBase.h"
#include "domain/Records.h"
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
    /// Opens the network notice while a pull of the player record fails before any has landed.
    void followPulls();
    void playMarquee(const std::string& text);

    void sendEntryRequests();
    /// Asks the backend for its clock until an answer lands.
    void Initnetwork();
    void InitBlackList();
    void initGonggao();
    void showAnnouncement(std::string text);

    /// Settles the time away, once the backend's clock and the player's record are known.
    void initPowerValue();
    /// The tick of the stamina regeneration, which also keeps the marks of the time away up and shows its reports.
    void update();

    Node& head = bind("head", {.top = true});
    PlayerHeader header_{*this, "user_name"};
    engine::Label& Text_gonggao = bind<engine::Label>("Text_gonggao", {.root = {"head"}});
    engine::Node& marquee = bind("marquee");
    bool settlementDue_ = false;
    bool settled_ = false;
    bool clockLanded_ = false; ///< this hub has the backend's clock
    double clockLate_ = 0;     ///< seconds between the asking for the clock and its landing
    struct ClockReading {
        domain::UnixTime time;
        double steady; ///< when the request for it left
    };
    std::optional<ClockReading> lastReading_; ///< the latest reading of the clock that the settlement saw
    bool clockFailureTold_ = false;
};

} // namespace client
