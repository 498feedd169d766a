#include "app/views/hub/MainView.h"

#include "app/App.h"
#include "app/data/UiEvents.h"
#include "app/views/hub/NetLayer.h"
#include "app/views/hub/OfflineView.h"
#include "engine/core/Clock.h"
#include "engine/scene/Action.h"
#include "frameworks/ui/RichText.h"

namespace client {
namespace {

using engine::TouchPhase;
using frameworks::JsonReader;
using Handler = std::function<void()>;

// Seconds from the hub's construction, from the entry requests, and from entering the scene.
constexpr double EntryRequestsDelay = 3;
constexpr double SettlementDelay = 2;
constexpr double BagRequestDelay = 2;
constexpr double ClockRetryDelay = 5;
constexpr double KeepUpSeconds = 60;

constexpr engine::Topic<std::string> MarqueeInfo{"MARQUEE_INFO"};

void showReport(const domain::OfflineReport& report) {
    openLayer<OfflineView>(report);
}

Handler opensLayer(std::string_view name) {
    return [name] { Helper::openLayer(name); };
}

Handler opensScreen(std::string_view id) {
    return [id] { app().screens.open(id); };
}

/// A lobby that exists already refreshes on its event; a new one refreshes by itself.
Handler opensLobby(std::string_view id, engine::Topic<> refresh) {
    return [id, refresh] {
        engine::events().raise(refresh);
        app().screens.open(id);
    };
}

} // namespace

MainView::MainView() : ViewBase(RESOURCE_FILENAME) {
    initVillage();
    initMainBtn();
    bind("btn_Recharge").hide();
    head.hide();
    listen(ui::UpdateInfo, [this] { updateInfo(); });
    listen(ui::NetLayerShowlist, [this] { followPulls(); });
    respondTo(MarqueeInfo, [this](const std::string& text) { playMarquee(text); });
    timer_.runOnce([this] { sendEntryRequests(); }, EntryRequestsDelay);
}

void MainView::onEnter() {
    // Until the backend's copy lands, the save's own player is shown.
    app().playerControl.requestPlayerInfo();
    app().playerControl.requestServer();
    timer_.runOnce([] { app().bagControl.bagListReq(); }, BagRequestDelay);
    timer_.start([this] { update(); }, 1);
}

void MainView::initVillage() {
    const std::pair<std::string_view, Handler> buttons[] = {
        {"btn_Spirit", opensScreen("BattleView")},   {"btn_Recharge", opensLayer("RechargeLayer")},
        {"btn_Setting", opensLayer("SettingLayer")}, {"btn_Tower", opensLobby("TowerView", ui::TowerViewShowlist)},
        {"btn_Boss", opensLayer("CreatLayer")},      {"btn_Offline", opensLobby("BossView", ui::BossViewShowlist)},
        {"btn_Shop", opensLayer("ShopLayer")},       {"btn_Wall", opensScreen("WallView")},
        {"btn_note", opensLayer("NoteLayer")},       {"btn_Sports", opensLobby("SportView", ui::SportViewShowlist)},
    };
    bind("bg", {.adapter = true});
    for (const auto& [name, handler] : buttons) bind(name, {.root = {"bg"}, .func = handler});

    // On a low screen the village shrinks its buildings, but their name plates keep the kit's type.
    engine::Node& village = bind("village");
    const float shrink = village.spreadScale();
    for (const auto& building : village.children()) {
        if (engine::Node* plate = building->findByName("plate"); plate && shrink < 1) plate->setScale(1 / shrink);
    }
}

void MainView::initMainBtn() {
    constexpr float PressedScale = 1.2F;
    const Handler handlers[] = {
        [] { app().screens.hideAll(); }, // btn1
        [] {},                           // btn2 is locked
        opensScreen("RoleView"),         // btn3
        opensScreen("BagView"),          // btn4
        opensLayer("FightRankLayer"),    // btn5
        opensLayer("GiftLayer"),         // btn6
    };
    for (int number = 1; number <= std::ssize(handlers); ++number) {
        auto& button = bind<engine::Widget>(fmt::format("btn{}", number), {.root = {"bottom"}});
        button.setTouchCallback([&button, handler = handlers[number - 1]](TouchPhase phase) {
            if (phase == TouchPhase::Ended) handler();
            if (phase != TouchPhase::Moved) button.setScale(phase == TouchPhase::Began ? PressedScale : 1);
        });
        showMainNotice(number, false);
    }
}

void MainView::showMainNotice(int number, bool shown) {
    const std::string button = fmt::format("btn{}", number);
    bind("notice", {.root = {"bottom", button}}).setVisible(shown);
}

void MainView::updateInfo() {
    head.show();
    if (!header_.refresh()) {
        // The save may hold a player whose record the backend has yet to send; that one needs no second account.
        if (!app().playerControl.hasLocalPlayer()) app().enterScene("SelectRoleView");
        return;
    }
    initPowerValue();
}

void MainView::followPulls() {
    if (app().playerControl.willRetry()) NetLayer::show();
}

void MainView::playMarquee(const std::string& text) {
    constexpr engine::Vec2 Start{450, 18};
    constexpr double UnitsPerSecond = 200;

    Node* marquee = findByName("marquee");
    if (!marquee) return;
    marquee->removeAllChildren();
    auto& line = marquee->add<frameworks::RichText>(frameworks::RichTextParams{.size = 30, .text = text});
    line.setPosition(Start);
    line.runAction(engine::action::moveTo((line.textWidth() + Start.x) / UnitsPerSecond, {-line.textWidth(), Start.y}));
}

void MainView::sendEntryRequests() {
    Initnetwork();
    InitBlackList();
    initGonggao();
    timer_.runOnce(
        [this] {
            settlementDue_ = true;
            initPowerValue();
        },
        SettlementDelay);
}

void MainView::Initnetwork() {
    clockLanded_ = false;
    // The hub stays usable meanwhile: the notice comes once, and the asking goes on behind it.
    const auto askAgain = [this] {
        if (!std::exchange(clockFailureTold_, true)) {
            Helper::showNetworkError();
            NetLayer::show();
        }
        timer_.runOnce([this] { Initnetwork(); }, ClockRetryDelay);
    };
    const auto setClock = [this, askAgain, asked = engine::steadyTime()](const std::string& reply) {
        const std::optional<domain::UnixTime> time = domain::serverTime(reply);
        if (!time) return askAgain();
        app().hubClock.now_time = *time;
        clockLanded_ = true;
        clockLate_ = engine::steadyTime() - asked;
        initPowerValue();
    };
    app().backend.getText("/v2/getnowtime.php", setClock, {.owner = &presence(), .onFailure = askAgain});
}

void MainView::InitBlackList() {
    const auto onReply = [](const JsonReader& reply) {
        if (reply.number("blacklist") == 1) Helper::openLayer("BlacklistLayer", DFM::zOrder::NoticeZ);
    };
    app().backend.get(fmt::format("/v2/getblacklist.php?playerid={}", app().playerModel.playerid), onReply,
                      {.printFailure = false});
}

void MainView::initGonggao() {
    const auto show = [this](const JsonReader& reply) {
        Text_gonggao.setText(frameworks::required(reply.text("data")));
    };
    app().backend.get("/v2/getmaingonggao.php", show, {.owner = &presence()});
}

void MainView::initPowerValue() {
    // Counted from the model's defaults, the time away would be the whole of the backend's clock; and the save's own
    // record, which the hub shows meanwhile, may be out of date.
    if (!settlementDue_ || !clockLanded_ || settled_ || !app().playerControl.hasPulled()) return;

    // One reading pays nothing: the clock is asked again until two readings in a row agree, once the steady time
    // between them is allowed for, so that a reply that slips once cannot pay. The backend read its clock after the
    // request left, so the play counts up to there, and a slow reply is not taken for play.
    const domain::UnixTime now = app().hubClock.now_time;
    const ClockReading reading{now, engine::steadyTime() - clockLate_};
    const auto earlier = std::exchange(lastReading_, reading);
    if (!earlier || !domain::agree(earlier->time, reading.time, reading.steady - earlier->steady)) {
        clockLanded_ = false;
        if (!earlier) return Initnetwork();
        timer_.runOnce([this] { Initnetwork(); }, ClockRetryDelay);
        return;
    }
    settled_ = true;
    app().offlineSettlement.settle(now, reading.steady, showReport);
}

void MainView::update() {
    const bool periodEnded = app().hubClock.tick();
    // The marks follow the time played, so that a kill pays at most a minute of play as time away.
    app().offlineSettlement.keepUp(KeepUpSeconds);
    if (!periodEnded) return;
    // Stamina that is owed and not yet made counts, so that an outage does not regenerate past the cap.
    if (app().treasury.expected(Balance::Stamina) < domain::HubClock::StaminaCap) {
        app().treasury.owe({{Balance::Stamina, 1}}, {});
    }
}

} // namespace client
