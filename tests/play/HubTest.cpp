/*
 * Plays the hub, the main view of a player who already has an account: its header, the screens its
 * buttons open, the settlement of time away, stamina, and what shows while the backend cannot be
 * reached. The fixtures start with a player in place; tests then change the backend's answers
 * through `scripted` and `delay`, move time with `wait` or `comeBackAfter`, and read texts, nodes
 * and requests. The settlement comes some five seconds after a start, so waits shorter and longer
 * than that are chosen on purpose. Layout tests run once for each portrait screen and compare
 * boxes in a space 720 wide, with y growing upwards.
 */
#include "app/views/ListReload.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "engine/ui/Panel.h"
#include "server/ServerApp.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr double Hour = 3600;

class Hub : public support::PlayTest {
protected:
    Hub() { startWithPlayer(); }

    // What the start itself has sent by the time `restart` returns is dropped, so later counts
    // hold just the requests that follow.
    void comeBackAfter(double seconds) {
        restart(seconds);
        requests.clear();
    }

    static PlayerModel& player() { return app().playerModel; }
};

TEST_F(Hub, TheHeaderFollowsTheRecordAndShowsTheAnnouncement) {
    EXPECT_FALSE(shows("btn_Recharge"));
    EXPECT_FALSE(shows("notice"));
    EXPECT_THAT(sentTo("getblacklist"), ElementsAre(EndsWith(fmt::format("?playerid={}", player().playerid))));

    // `give` adds to what is there. A new player already holds coins, so the difference is given
    // to land on 123456789 exactly; the gold is given in full.
    give({.gold = 987'654'321, .coin = 123'456'789 - player().coin, .exp = 5000});
    scripted["getmaingonggao"] = {200, R"({"data":"今晚维护"})"};
    comeBackAfter(0);
    EXPECT_EQ(text("MainView/gold_txt"), std::to_string(server::sapp().playerDb.localPlayer()->gold))
        << "the save's own until the backend's copy lands";
    wait(3.2);
    EXPECT_EQ(text("gold_txt"), "987654321");
    EXPECT_EQ(text("coin_txt"), "123456789");
    EXPECT_GT(player().level, 1);
    EXPECT_EQ(text("lv"), fmt::format("{}级", player().level));
    EXPECT_EQ(text("Text_gonggao"), "今晚维护");
    shot("hub");
}

TEST_F(Hub, EachButtonLeadsToItsScreen) {
    const std::pair<const char*, const char*> routes[] = {
        {"btn_Tower", "TowerView"}, {"btn_Offline", "BossView"},  {"btn_Sports", "SportView"},
        {"btn3", "RoleView"},       {"btn4", "BagView"},          {"btn_Boss", "CreatLayer"},
        {"btn5", "FightRankLayer"}, {"btn_Spirit", "BattleView"},
    };
    for (const auto& [button, screen] : routes) {
        // A fresh start for each button, so that a screen opened by an earlier one cannot pass for
        // this one's.
        restart();
        wait(0.5);
        tap(std::string("MainView/") + button);
        EXPECT_TRUE(shows(screen)) << button;
    }
}

/// Inside the layer's panel and the screen, and above the landscape at the panel's foot, which is only a ground.
void expectInPlace(const std::string& layer, const engine::Node& piece) {
    const engine::Rect panel = playtest::find(layer + "/panel")->worldBox();
    // Without a painting in the panel, the limit is the panel's own lower edge, which makes the
    // last check no stricter than the first.
    float landscape = panel.y;
    for (const engine::Node* shown : support::visiblePieces(*playtest::find(layer + "/panel"))) {
        if (shown->describe().image == "kit/painting.png") landscape = shown->worldBox().top();
    }
    const engine::Rect box = piece.worldBox();
    // The panel itself may reach past the screen, so the piece is held to the part of the panel
    // that lies on it.
    EXPECT_TRUE(box.x >= panel.x && box.right() <= panel.right() && box.y >= std::max(panel.y, 0.0F) &&
                box.top() <= std::min(panel.top(), engine::director().visibleSize().height))
        << layer << "/" << piece.name() << " leaves the panel or the screen";
    EXPECT_GE(box.y, landscape) << layer << "/" << piece.name() << " lies on the landscape";
}

/// On each of `support::PortraitScreens`.
class HubOnEveryScreen : public support::PlayTest, public testing::WithParamInterface<engine::Size> {
protected:
    HubOnEveryScreen() { startWithPlayer(GetParam()); }
};

TEST_P(HubOnEveryScreen, EachBuildingAndButtonOpensItsScreenByATapAtItsCentre) {
    // These boxes are kept as copies, because the restarts in the loop below replace the nodes
    // they were measured on.
    const engine::Rect bar = node("MainView/bottom").worldBox();
    const engine::Rect header = node("MainView/head").worldBox();
    const engine::Rect announcement = node("MainView/head/Text_gonggao").parent()->worldBox();
    shot(fmt::format("hub-{}x{}", GetParam().width, GetParam().height));
    support::expectLegible(support::visiblePieces(node("MainView")), "MainView");
    const std::pair<const char*, const char*> routes[] = {
        {"btn_Tower", "TowerView"},   {"btn_Offline", "BossView"},     {"btn_Sports", "SportView"},
        {"btn_Spirit", "BattleView"}, {"btn_Boss", "CreatLayer"},      {"btn_Shop", "ShopLayer"},
        {"btn_note", "NoteLayer"},    {"btn_Setting", "SettingLayer"}, {"btn3", "RoleView"},
        {"btn4", "BagView"},          {"btn5", "FightRankLayer"},      {"btn6", "GiftLayer"},
    };
    for (const auto& [button, screen] : routes) {
        restart();
        wait(0.5);
        const std::string path = std::string("MainView/") + button;
        const engine::Rect box = node(path).worldBox();
        EXPECT_TRUE(box.x >= 0 && box.right() <= 720) << button;
        // Buttons outside the background, such as those on the bars themselves, are not held to
        // the space between the bars.
        if (node(path).isWithin(node("MainView/bg"))) {
            EXPECT_GE(box.y, bar.top()) << button << " sits under the bottom bar";
            // The settings button may rise to the header's foot; the others must stop below the
            // announcement's strip.
            EXPECT_LE(box.top(), std::string_view(button) == "btn_Setting" ? header.y : announcement.y)
                << button << " sits under the header";
        }
        tap(path);
        EXPECT_TRUE(shows(screen)) << button;
    }
}

TEST_P(HubOnEveryScreen, EachBuildingAndItsPlateStandBetweenTheBarsAndOffTheOtherBuildings) {
    // Some air between a building and the gold line of a bar, or the announcement's strip.
    constexpr float Air = 4;
    const float bar = node("MainView/bottom").worldBox().top() + Air;
    const float strip = node("MainView/head/Text_gonggao").parent()->worldBox().y - Air;
    const auto& buildings = node("MainView/village").children();
    for (const auto& building : buildings) {
        // A child without a plate is not a building that can be tapped, so it is neither checked
        // nor compared with.
        if (building->findByName("plate") == nullptr) continue;
        for (const engine::Node* piece : support::visiblePieces(*building)) {
            const engine::Rect box = piece->worldBox();
            EXPECT_TRUE(box.y >= bar && box.top() <= strip)
                << building->name() << "/" << piece->name() << " reaches over a bar: " << box.y << " to " << box.top();
        }
        const engine::Rect plate = building->findByName("plate")->worldBox();
        for (const auto& other : buildings) {
            // A plate is tested against the whole box of the other building. As both loops run
            // over all of them, each pair is met twice, once from either plate's side.
            if (other != building && other->findByName("plate") != nullptr) {
                EXPECT_TRUE(plate.intersection(other->worldBox()).empty())
                    << building->name() << "'s plate lies on " << other->name();
            }
        }
    }
}

TEST_P(HubOnEveryScreen, APromptStopsUnderTheHeadOfTheDialogItSpeaksForAndQuickTapsShowOneAtATime) {
    // Looks at the banners every quarter of a second for 3.5 s. The number seen is added up
    // because the check on their place would pass without a word if no banner ever showed.
    const auto watchBanners = [this](std::string_view when) {
        int seen = 0;
        for (int step = 0; step < 14; ++step) {
            seen += support::expectBannersClearOfHeads(when);
            wait(0.25);
        }
        EXPECT_GT(seen, 0) << when << ": no banner showed";
    };
    tap("MainView/btn_Shop");
    // The player has no diamonds, so the purchase is refused with a prompt.
    tap("ShopLayer/btn_1");
    watchBanners("a purchase short of diamonds");
    for (const char* slot : {"ShopLayer/btn_1", "ShopLayer/btn_2", "ShopLayer/btn_3", "ShopLayer/btn_4"}) {
        // Four refusals within half a second, faster than their banners can come and go.
        tap(slot);
        wait(0.1);
    }
    watchBanners("quick taps");
    tap("ShopLayer/btn_close");

    tap("MainView/btn_Boss");
    tap("CreatLayer/Button_A");
    watchBanners("the furnace without shards");
    tap("CreatLayer/btn_close");

    // Set before the tap, because the board asks for its notices as it opens.
    scripted["getgonggao"] = {0};
    tap("MainView/btn_note");
    wait(0.5);
    watchBanners("a notice board that failed");
}

TEST_P(HubOnEveryScreen, EachDialogOfTheHubKeepsItsWordsAndButtonsOffItsFrame) {
    expectDialogsInShape({{"MainView/btn_Setting", "SettingLayer"},
                          {"MainView/btn_Boss", "CreatLayer"},
                          {"MainView/btn_note", "NoteLayer"},
                          {"MainView/btn5", "FightRankLayer"},
                          {"MainView/btn6", "GiftLayer"}});
}

TEST_P(HubOnEveryScreen, EachShopPageDimsTheWholeScreenAndKeepsInsideItAndOffTheBalances) {
    const float height = engine::director().visibleSize().height;
    // Taken before the shop opens. The parent is the frame around the number, so the frame has to
    // stay uncovered as well.
    std::vector<engine::Rect> balances;
    for (const char* balance : {"MainView/head/gold_txt", "MainView/head/coin_txt"})
        balances.push_back(node(balance).parent()->worldBox());
    tap("MainView/btn_Shop");
    for (const char* page : {"ShopLayer", "ShopLayer2", "ShopLayer3"}) {
        shot(fmt::format("shop-{}-{}x{}", page, GetParam().width, GetParam().height));
        // True for one panel with a visible fill that covers the screen from edge to edge by
        // itself; two halves side by side would not count.
        const auto dims = [height](const engine::Node* piece) {
            const auto* shade = dynamic_cast<const engine::Panel*>(piece);
            const engine::Rect box = piece->worldBox();
            return shade != nullptr && shade->fill().a > 0 && box.x <= 0 && box.right() >= 720 && box.y <= 0 &&
                   box.top() >= height;
        };
        const auto shades = support::visiblePieces(node(fmt::format("{}/mask", page)));
        EXPECT_TRUE(std::any_of(shades.begin(), shades.end(), dims)) << page << " leaves some of the screen undimmed";
        const auto pieces = support::visiblePieces(node(fmt::format("{}/panel", page)));
        for (const engine::Node* piece : pieces) {
            const engine::Rect box = piece->worldBox();
            EXPECT_TRUE(box.x >= 0 && box.right() <= 720 && box.y >= 0 && box.top() <= height)
                << page << "/" << piece->name() << " leaves the screen";
            for (const engine::Rect& balance : balances)
                EXPECT_TRUE(box.intersection(balance).empty()) << page << "/" << piece->name() << " covers a balance";
        }
        support::expectDialogInShape(page);

        const engine::Node& ribbon = *node(fmt::format("{}/title", page)).parent();
        // The mask is left out because it lies under the whole screen and would overlap the ribbon
        // in any case.
        for (const engine::Node* piece : support::visiblePieces(node(page), {"mask"})) {
            // Pieces inside the ribbon, and those that hold it, overlap it by their nature and are
            // skipped.
            if (piece != &ribbon && !piece->isWithin(ribbon) && !ribbon.isWithin(*piece)) {
                EXPECT_TRUE(piece->worldBox().intersection(ribbon.worldBox()).empty())
                    << page << "/" << piece->name() << " covers the title";
            }
        }
        // The picture is what the tip answers to: a fair target, in which the goods show whole.
        for (int slot = 1; slot <= 9; ++slot) {
            const std::string picture = fmt::format("{}/Image_s{}", page, slot);
            // Slot numbers that this page does not have are passed over.
            if (shows(picture)) {
                const engine::Rect box = node(picture).worldBox();
                EXPECT_GE(box.height, 100) << picture;
                // The picture is drawn whole in the middle of its box, and its count's badge lies beside it.
                const float side = std::min(box.width, box.height);
                // The square that the picture fills, centred in its box. In a box 160 wide and 100
                // high the side is 100, and the square begins 30 from the left edge, which leaves
                // room for a badge there.
                const engine::Rect drawn{box.centre().x - side / 2, box.centre().y - side / 2, side, side};
                const engine::Rect badge = node(fmt::format("{}/Image_shop_{}/count", page, slot)).parent()->worldBox();
                EXPECT_TRUE(drawn.intersection(badge).empty()) << picture << " lies under its count";
            }
        }
        // The third page is the last, with nothing to turn to.
        if (std::string_view(page) != "ShopLayer3") tap(fmt::format("{}/Button_next", page));
    }
}

TEST_P(HubOnEveryScreen, AFailedNoticeBoardRankingOrRewardPageSaysSoAndLoadsOnceTheLineIsBack) {
    struct Board {
        // The button opens the layer, whose list comes from the path. When that request fails,
        // `failure` is the note shown in its place, and `row` names a node that is there only when
        // the list has loaded.
        const char *button, *layer, *path, *failure, *row;
        std::vector<std::string> prompted; ///< at the first failure
    };
    for (const Board& board :
         {Board{"btn_note", "NoteLayer", "getgonggao", "公告未能载入", "RichLabel", {"网络连接失败"}},
          Board{"btn5", "FightRankLayer", "getfightranklist", "榜单未能载入", "FightRankCell", {}},
          Board{"btn6", "GiftLayer", "getranklist", "奖励未能载入", "GiftCell", {}}}) {
        SCOPED_TRACE(board.layer);
        const std::string layer = board.layer;
        // Opens the layer on a line that is down and checks what was prompted. It is called twice
        // for each board, once before a reload by hand and once before a reload that comes by
        // itself, and both openings must prompt alike.
        const auto opened = [&] {
            scripted[board.path] = {0};
            tap(std::string("MainView/") + board.button);
            wait(2.5);
            EXPECT_EQ(prompts(), board.prompted);
        };
        opened();
        EXPECT_EQ(text(layer + "/reloadNote"), board.failure);
        EXPECT_FALSE(shows(layer + "/" + board.row));
        for (const char* piece : {"/reloadNote", "/btnReload"}) expectInPlace(layer, node(layer + piece));
        support::expectDialogInShape(layer);
        shot(fmt::format("failed-{}-{}x{}", layer, GetParam().width, GetParam().height));

        tap(layer + "/btnReload");
        wait(0.2);
        EXPECT_TRUE(shows(layer + "/btnReload")) << "the line is still down";
        // The player asked for this try and sees the note still standing, so a second failure adds
        // no prompt.
        EXPECT_THAT(prompts(), IsEmpty());
        scripted.clear();
        tap(layer + "/btnReload");
        wait(0.2);
        EXPECT_TRUE(shows(layer + "/" + board.row));
        EXPECT_FALSE(shows(layer + "/reloadNote"));
        EXPECT_FALSE(shows(layer + "/btnReload"));
        tap(layer + "/btn_close");

        opened();
        scripted.clear();
        // Nothing is tapped here. A wait of one whole interval holds a try wherever in the
        // interval the line came back.
        wait(ListReload::Retry);
        EXPECT_TRUE(shows(layer + "/" + board.row)) << "it tries again by itself";
        EXPECT_THAT(prompts(), IsEmpty());
        tap(layer + "/btn_close");
    }

    // An empty list is a sound answer and no failure: the layer shows its own picture for it,
    // whose pieces must keep their place as well.
    scripted["getranklist"] = {200, R"({"data":[]})"};
    tap("MainView/btn6");
    wait(0.2);
    for (const auto& piece : node("GiftLayer/empty").children()) expectInPlace("GiftLayer", *piece);
    shot(fmt::format("rewards-{}x{}", GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Portrait, HubOnEveryScreen, testing::ValuesIn(support::PortraitScreens), support::screenName);

TEST_F(Hub, ANamePlateWorksLikeItsBuildingAndLockedControlsOpenNothing) {
    const engine::Rect shop = node("btn_Shop").worldBox();
    // 24 units above the lower edge of the building's box, where the plate is and not the middle
    // that `tap` would hit. Closing the shop on the next line needs it to have opened.
    touch({shop.centre().x, shop.y + 24});
    tap("ShopLayer/btn_close");

    // A screen that opens becomes a neighbour of the main view, so an unchanged number of
    // neighbours means that nothing opened.
    const std::size_t layers = node("MainView").parent()->children().size();
    for (const char* name : {"btn_Wall", "btn1", "btn2"}) tap(name);
    EXPECT_EQ(node("MainView").parent()->children().size(), layers);
    EXPECT_TRUE(console.printed("not exist module id:\tWallView"));
}

TEST_F(Hub, ABottomButtonGrowsWhilePressedAndActsOnlyOnAReleaseInside) {
    const engine::Node& button = node("btn6");
    engine::input().press(button.worldBox().centre());
    EXPECT_FLOAT_EQ(button.scale(), 1.2F);
    // The middle of the screen, well away from the button in the bottom bar, so the press ends
    // outside it.
    engine::input().release({360, 640});
    EXPECT_EQ(button.scale(), 1);
    EXPECT_FALSE(shows("GiftLayer"));

    tap(button);
    EXPECT_EQ(button.scale(), 1);
    EXPECT_TRUE(shows("GiftLayer"));
}

TEST_F(Hub, ComingBackPaysTheTimeAwayOnce) {
    spendEveryAttempt();
    const std::int64_t coins = player().coin;
    comeBackAfter(10 * Hour);
    // The two waits close in on the settlement: nothing at 4.9 s, and the view is there at 5.9 s.
    wait(4.9);
    EXPECT_FALSE(shows("OfflineView"));
    wait(1);

    // Ten hours away are paid as eight, which is the most that counts; the experience and the
    // attempts below follow the eight.
    EXPECT_EQ(text("OfflineView/time"), "离线时间:8小时");
    EXPECT_EQ(text("OfflineView/hp"), "获得经验:1200");
    EXPECT_EQ(text("OfflineView/coin"), fmt::format("获得金币:{}", player().coin - coins));
    EXPECT_EQ(text("OfflineView/power"), "恢复体力:20");
    // The coins are not a fixed sum, so they are held between 80 * 48 = 3840 and 152 * 48 = 7296.
    // The view must still name the exact sum that was added.
    EXPECT_GE(player().coin - coins, 80 * 48);
    EXPECT_LE(player().coin - coins, 152 * 48);
    // The 20 points come on top of 80, so time away can lift stamina past the 80 at which it stops
    // growing during play.
    EXPECT_EQ(player().powerValue, 100);
    EXPECT_THAT(sentTo("AddExp"), ElementsAre(HasSubstr(R"("addExp":1200,)")));
    // One attempt for each of the eight hours paid, and the list must hold a single request, so
    // nothing is granted twice.
    EXPECT_THAT(sentTo("addsporttimes"), ElementsAre(EndsWith(R"("sport_times":8})")));
    EXPECT_THAT(sentTo("addbosstimes"), ElementsAre(EndsWith(R"("boss_times":8})")));
    shot("offline");
    touch({5, 5});
    EXPECT_FALSE(shows("OfflineView"));

    // Coming back at once leaves no time to pay, which shows that the first settlement moved the
    // mark from which time away is counted.
    comeBackAfter(0);
    wait(6);
    EXPECT_FALSE(shows("OfflineView"));
}

TEST_F(Hub, TheSettlementWaitsForALateRecordAndPaysFromItsValues) {
    comeBackAfter(Hour / 2);
    scripted["getplayerdata"] = {0};
    // Longer than the five seconds after which a settlement otherwise comes, so it is the missing
    // record that holds it back.
    wait(8);
    EXPECT_THAT(sentTo("addsporttimes"), IsEmpty());
    EXPECT_THAT(sentTo("addcoin"), IsEmpty());

    scripted.clear();
    // Pulls the record by hand instead of waiting for the game's next try.
    app().playerControl.requestServer();
    wait(5);
    // The seconds played while the record was late are no time away; the half hour of attempts waits for a whole one.
    EXPECT_THAT(texts("OfflineView/time"), ElementsAre("离线时间:30分"));
    // Half an hour at a point every five minutes gives six: 80 + 6 = 86.
    EXPECT_EQ(player().powerValue, 86);
    EXPECT_THAT(sentTo("addcoin"), SizeIs(1));
    EXPECT_THAT(sentTo("addsporttimes"), IsEmpty());
}

TEST_F(Hub, WithoutAUsableServerTimeNothingIsPaidAndTheTimeIsAskedOnceMore) {
    // The first value is a plausible time in seconds, but a usable answer carries three more
    // digits for milliseconds, like the one scripted at the end of this test. The others are no
    // numbers at all.
    for (const char* time : {"1600000000", "", "<html>"}) {
        SCOPED_TRACE(time);
        scripted["getnowtime"] = {200, time};
        comeBackAfter(Hour);
        wait(10);
        // One request and one more. After that the game gives up for this start and must not pay
        // from the device's own clock.
        EXPECT_THAT(sentTo("getnowtime"), SizeIs(2));
        EXPECT_THAT(sentTo("addsporttimes"), IsEmpty());
        EXPECT_THAT(sentTo("addcoin"), IsEmpty());
    }

    // Seconds with 123 milliseconds behind them, nine hours ahead of the test's clock, so that the
    // hub's clock can only have it from the backend.
    scripted["getnowtime"] = {200, fmt::format("{:.0f}123", now + 9 * Hour)};
    comeBackAfter(0);
    wait(6);
    // The scripted time stands still while the test's clock runs on through the wait, hence the 20
    // s of room.
    EXPECT_NEAR(static_cast<double>(app().hubClock.now_time), now + 9 * Hour, 20);
}

TEST_F(Hub, StaminaRegeneratesUpToEighty) {
    // A negative amount with a loss as its goods simply takes a point away: 80 becomes 79.
    app().treasury.buy({Balance::Stamina, -1}, {goods::Loss{}}, {});
    // A point takes five minutes: at 295 s it is still missing, and at 301 s it is there.
    wait(295);
    EXPECT_EQ(player().powerValue, 79);
    wait(6);
    EXPECT_EQ(player().powerValue, 80);
    // Long enough for one more point, which the cap must refuse.
    wait(310);
    EXPECT_EQ(player().powerValue, 80);
}

TEST_F(Hub, UntilAPullLandsTheSavesPlayerIsShownTheNoticeStaysAndThePullIsTriedAgain) {
    give({.gold = 500});
    const std::string name = text("user_name");

    // First the whole line is down, "*" standing for all paths; then just the player record comes
    // back spoiled while the rest answers. Both must look the same to the player.
    const std::pair<std::string, engine::HttpResponse> troubles[] = {{"*", {0}}, {"getplayerdata", {200, "<html>"}}};
    for (const auto& [path, trouble] : troubles) {
        SCOPED_TRACE(path);
        const std::string level = text("lv"); // the hour away of a start before may have raised it
        // Set while the old session still runs, so that the next start never sees a sound record.
        scripted[path] = trouble;
        // The game is stopped before the save is edited, so that the next start reads the edited
        // row. That is why `restart` is not used and the clock is moved by hand.
        stop();
        // The balances that the save last had lag behind the backend's.
        server::DbFile(dataDir.path() / "player.db").run("update player set gold = 7, coin = 8");
        now += Hour;
        start();
        requests.clear();
        wait(0.5);
        EXPECT_EQ(text("MainView/user_name"), name);
        EXPECT_EQ(text("MainView/lv"), level);
        EXPECT_EQ(text("MainView/gold_txt"), "7");
        EXPECT_EQ(text("MainView/coin_txt"), "8");
        wait(6);
        EXPECT_TRUE(shows("NetLayer"));
        EXPECT_FALSE(shows("SelectRoleView"));
        // A touch in the corner closes the offline view, but this notice must stay, as the checks
        // after it show.
        touch({5, 5});
        shot(path == "*" ? "network" : "network-spoiled");

        // Holds the pull for a second, so that the button can be seen at work before the failure
        // comes back and restores its words.
        delay("getplayerdata", 1, 0);
        tap("NetLayer/Button_connect");
        EXPECT_EQ(text("NetLayer/Button_connect"), "正在连接…");
        wait(1.5);
        EXPECT_EQ(text("NetLayer/Button_connect"), "重新连接");
        EXPECT_TRUE(shows("NetLayer"));
        delay("getplayerdata", 0, 0);

        // Counted from here, so that the tries made by the button and at the start are left out.
        const auto tries = sentTo("getplayerdata").size();
        wait(11);
        EXPECT_GE(sentTo("getplayerdata").size(), tries + 2) << "it tries again by itself";
        EXPECT_EQ(text("MainView/gold_txt"), "7");
        for (const engine::HttpRequest& request : requests) {
            // While no record has landed, no request may go out under player id 0, neither in its
            // address nor in its body.
            EXPECT_THAT(request.url + request.body, Not(AnyOf(HasSubstr("playerid=0"), HasSubstr(R"("playerid":0)"))));
        }

        scripted.clear();
        wait(6);
        EXPECT_FALSE(shows("NetLayer"));
        EXPECT_EQ(text("MainView/user_name"), name);
        // The backend's 500 replaces the 7 written into the save, so the stale balances were shown
        // but not kept.
        EXPECT_EQ(text("MainView/gold_txt"), "500");
        EXPECT_NE(app().hubClock.now_time, 0);
    }
}

} // namespace
} // namespace client
