/*
 * Checks the layout of the fights and their lobbies on several portrait screen sizes. The fixture
 * starts a game at the size under test, fields a team and scripts the enemies; the tests then go
 * from the hub into a lobby or a fight and measure the world boxes of nodes. A fight first has its
 * starting positions checked and is then watched until it has led back to its lobby, from where
 * the next mode sets out.
 */
#include "BattleTest.h"
#include "app/base/richlabel/RichLabel.h"
#include "app/views/battle/DamageLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace client {
namespace {

/// How the fights look, on each of `support::PortraitScreens`.
class FightScreens : public BattleTest, public testing::WithParamInterface<engine::Size> {
protected:
    // The scripted replies hold until a test replaces them, so a refresh of a lobby brings the
    // same boss or opponent again. Some of the numbers come as strings and some as plain numbers;
    // both forms have to be read.
    FightScreens() {
        startWithPlayer(GetParam());
        fieldTeam(20);
        scripted["getbossdata"] = {200, R"({"boss_times":"5","boss_hp":"100000","boss_hurt":"1"})"};
        scripted["getsportdata"] = {200, R"({"name":"对手","fight_value":"1","sport_times":"5",
            "role1_heroId":7,"role1_hp":30000,"role1_hurt":100,"role2_heroId":12,"role2_hp":30000,"role2_hurt":100,
            "role3_heroId":29,"role3_hp":30000,"role3_hurt":100})"};
    }

    /// Starts the fight from its lobby, and waits until its start event has put up the fighters.
    void startFight(const std::string& hubButton) {
        // The fight before has ended in its lobby, so btn1 has to bring back the page with the
        // hub's buttons first.
        tap("MainView/btn1");
        enter(hubButton);
        tap("btnFight");
        wait(1.1);
    }

    /// Takes pictures over two rounds, and waits until the fight has led back to `lobby`.
    void watch(const std::string& mode, std::string_view lobby) {
        // Four pictures, 13 steps of 0.1 s apart, cover 5.2 s of fighting, and the numbers and
        // bars are checked at all 52 steps.
        for (int i = 1; i <= 4; ++i) {
            for (int frame = 0; frame < 13; ++frame) {
                wait(0.1);
                expectEachNumberOnAPuff();
                expectNoEmptyBar();
            }
            shot(fmt::format("fight-{}-{}-{}", mode, fmt::format("{}x{}", GetParam().width, GetParam().height), i));
        }
        // The end's prompt leaves the back button in sight.
        for (double waited = 0; !shows(lobby); waited += 0.25) {
            // A failed ASSERT leaves this method but not the test that called it, so a fight that
            // hangs ends the watch after 120 s and the next mode is still tried.
            ASSERT_LT(waited, 120) << mode << " does not lead back to " << lobby;
            support::expectBannersClearOfHeads(mode);
            wait(0.25);
        }
        prompts();
    }

    /// The digits of each damage number that shows sit on the middle of a pale puff, apart from the others.
    static void expectEachNumberOnAPuff() {
        std::vector<engine::Rect> puffs;
        const std::function<void(const engine::Node&)> gather = [&](const engine::Node& parent) {
            for (const auto& child : parent.children()) {
                if (child->describe().image == "kit/puff.png") puffs.push_back(child->worldBox());
                gather(*child);
            }
        };
        for (const engine::Node* stage : playtest::findAll("stage")) gather(*stage);
        // Some air between a number's puff and the edges of the screen.
        constexpr float Air = 4;
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            EXPECT_TRUE(puffs[i].x >= Air && puffs[i].right() <= 720 - Air)
                << "a damage number runs to the edge, from " << puffs[i].x << " to " << puffs[i].right();
            for (std::size_t j = i + 1; j < puffs.size(); ++j) {
                EXPECT_TRUE(puffs[i].intersection(puffs[j]).empty())
                    << "two damage numbers touch, at " << puffs[i].x << ", " << puffs[i].y << " and " << puffs[j].x
                    << ", " << puffs[j].y;
            }
        }
        for (const engine::Node* found : playtest::findAll("RichLabel")) {
            const auto* number = dynamic_cast<const RichLabel*>(found);
            if (number == nullptr) continue;
            engine::Rect digits;
            // Grows one box around all the digits; its centre is the middle of the number, however
            // many digits it has.
            number->walkElements([&digits](engine::Node& digit, std::size_t) {
                digits = digits.unionWith(digit.worldBox());
                return false;
            });
            if (digits.empty()) continue;
            // No link from label to puff is followed. Since puffs must not overlap, a centre that
            // lies in one belongs to that one alone.
            EXPECT_TRUE(std::any_of(puffs.begin(), puffs.end(),
                                    [&](const engine::Rect& puff) { return puff.contains(digits.centre()); }))
                << number->describe().text.value_or("") << " floats off its puff";
        }
    }

    /// A fallen fighter's bar goes as it falls, and does not stand empty while its figure blinks out and goes.
    static void expectNoEmptyBar() {
        for (const char* side : {"Me", "Monster"}) {
            for (const int place : Places) {
                const auto bar = fmt::format("Bar_{}_{}", side, place);
                if (shows(bar)) {
                    EXPECT_GT(node(bar).describe().percent.value_or(0), 0) << bar << " stands empty";
                }
            }
        }
    }

    /// Every fighter that shows stands just under the point where the numbers of the blows on it begin.
    static void expectFightersUnderTheirNumbers(std::string_view screen, Fight::Rules rules) {
        // World y grows upwards, so y is a box's lower edge and top() its upper one: the fighters
        // and their bars have to stay above the round count.
        const float roundTop = node(fmt::format("{}/Text_num", screen)).worldBox().top();
        const engine::Node& stage = node(fmt::format("{}/stage", screen));
        // The stage may be drawn smaller than designed, and the distances below shrink with it: at
        // a scale of 0.5 a number has to begin between 20 and 60 above the head, not between 40
        // and 120.
        const float shrink = stage.spreadScale();
        const float screenTop = engine::director().visibleSize().height;
        int fighters = 0;
        for (const Side side : {Side::Heroes, Side::Enemies}) {
            for (const int place : Places) {
                const bool hero = side == Side::Heroes;
                const auto path = fmt::format("{}/Image_{}_{}", screen, hero ? "me" : "monster", place);
                if (!shows(path)) continue;
                ++fighters;
                const engine::Rect body = node(path).worldBox();
                EXPECT_GT(body.y, roundTop) << path;
                const auto bar = fmt::format("{}/Bg_{}_{}", screen, hero ? "Me" : "Monster", place);
                if (shows(bar)) {
                    EXPECT_GT(node(bar).worldBox().y, roundTop) << path;
                }
                EXPECT_TRUE(body.x >= 0 && body.right() <= 720) << path;
                EXPECT_LE(body.top(), screenTop) << path << " stands off the screen";

                const Side striker = hero ? Side::Enemies : Side::Heroes;
                for (const int by : Places) {
                    const engine::Vec2 placed = damageStart({striker, by, place, 1, 0}, rules);
                    // The order matters: the designed point is first spread over the stage as it
                    // is laid out, then turned into world space, where the fighter's box is
                    // measured.
                    const engine::Vec2 start = stage.convertToWorldSpace(stage.spreadPoint(placed));
                    EXPECT_TRUE(start.x > body.x && start.x < body.right()) << path;
                    EXPECT_GT(start.y, body.top() + 40 * shrink) << path << " would be hidden by its number";
                    EXPECT_LT(start.y, body.top() + 120 * shrink) << path << " stands too far from its number";
                    EXPECT_LT(start.y, screenTop) << path << "'s number begins off the screen";
                }
            }
        }
        // Three heroes meet one boss or three enemies. Without this count, a screen that shows
        // nobody would pass all the checks above.
        EXPECT_EQ(fighters, rules == Fight::Rules::Boss ? 4 : 6) << screen;
        EXPECT_FALSE(shows(fmt::format("{}/btn_Fast", screen)));
    }
};

INSTANTIATE_TEST_SUITE_P(Portrait, FightScreens, testing::ValuesIn(support::PortraitScreens), support::screenName);

TEST_P(FightScreens, FightersStandUnderTheirNumbersOnGroundsOfTheirOwn) {
    climbTo(30);
    startFight("btn_Tower");
    expectFightersUnderTheirNumbers("TowerFightView", Fight::Rules::Monsters);
    watch("tower", "TowerView");

    startFight("btn_Offline");
    expectFightersUnderTheirNumbers("BossFightView", Fight::Rules::Boss);
    watch("boss", "BossView");

    startFight("btn_Sports");
    expectFightersUnderTheirNumbers("SportFightView", Fight::Rules::Arena);
    watch("arena", "SportView");

    // The adventure is opened by its screen name and not through a hub button, so the map and the
    // automatic battle are set beforehand, with a second for the map to settle.
    app().playerControl.SetCurrentMapId(30);
    wait(1);
    app().playerModel.IsBattleAuto = true;
    app().screens.open("BattleFightView");
    wait(1);
    expectFightersUnderTheirNumbers("BattleFightView", Fight::Rules::Monsters);
    watch("adventure", "BattleView");

    std::set<std::string> grounds;
    for (const char* screen : {"TowerFightView", "BattleFightView", "BossFightView", "SportFightView"}) {
        app().screens.open(screen);
        const auto& ground = dynamic_cast<const engine::ImageView&>(node(fmt::format("{}/bg", screen)));
        grounds.insert(ground.image());
        // The far scenery at the top of a 9:16 screen shows on every screen: a lower one gives up floor instead.
        const engine::Size picture = ground.skin().naturalSize();
        const engine::Rect box = ground.worldBox();
        // The picture is scaled to cover its box, and the skin's focus says which part of the
        // overhang is cut: at y 0 the bottom stays in sight, at 1 the top. A 720x1600 picture in a
        // 720x960 box has scale 1 and an overhang of 640; focus 0.5 shows it up to 320 + 960 =
        // 1280, which passes, and focus 0 up to 960, which fails.
        const float scale = std::max(box.width / picture.width, box.height / picture.height);
        const float shownTop = ((picture.height * scale - box.height) * ground.skin().focus().y + box.height) / scale;
        // A picture lower than 1280 has to show up to its own top; the 1 allows for rounding.
        EXPECT_GE(shownTop, std::min(1280.0F, picture.height) - 1) << screen << " shows only its floor";
    }
    EXPECT_EQ(grounds.size(), 4U);
}

TEST_P(FightScreens, ALongKillingBlowKeepsItsNumberOffTheEdgesOfTheScreen) {
    startFight("btn_Sports");
    engine::Node& stage = node("SportFightView/stage");
    for (const Side by : {Side::Heroes, Side::Enemies}) {
        for (const int target : Places) {
            // Puts the number up directly, so that seven digits can be tried on all places of both
            // sides without waiting for such a blow.
            showDamage(stage, {{by, 1, target, 1'234'567, 0}, 0, 1.0}, Fight::Rules::Arena);
            expectEachNumberOnAPuff();
            // The number has to go before the next one appears, or the two could touch and fail
            // the check. It is the stage's last child because showDamage has just added it.
            stage.children().back()->removeFromParent();
        }
    }
}

TEST_P(FightScreens, ALobbyKeepsWhatItShowsBetweenTheBarsAndItsButtonsTakeTheirTaps) {
    const float bar = node("MainView/bottom").worldBox().top();
    const float header = node("MainView/head").worldBox().y;
    for (const auto& [hubButton, lobby] : {std::pair{"btn_Tower", "TowerView"}, std::pair{"btn_Offline", "BossView"},
                                           std::pair{"btn_Sports", "SportView"}}) {
        tap("MainView/btn1");
        enter(hubButton);
        // All but the ground and the header, down to the last label.
        const std::vector<const engine::Node*> pieces = support::visiblePieces(node(lobby), {"bg", "head"});
        // Guards the loop below: on a nearly empty list its checks would pass without having
        // looked at much.
        ASSERT_GT(pieces.size(), 20U) << lobby;
        support::expectLegible(pieces, lobby);
        shot(fmt::format("lobby-{}-{}", lobby, fmt::format("{}x{}", GetParam().width, GetParam().height)));
        for (const engine::Node* piece : pieces) {
            const engine::Rect box = piece->worldBox();
            if (box.empty()) continue;
            EXPECT_TRUE(box.y >= bar && box.top() <= header && box.x >= 0 && box.right() <= 720)
                << lobby << "/" << piece->name() << " leaves the room between the bars";
            if (piece->parent()->describe().image == "kit/panel.png")
                support::expectWithinFrame(*piece, *piece->parent(), lobby);
        }
        tap(fmt::format("{}/btn_help", lobby));
        EXPECT_TRUE(shows("TipLayer")) << lobby;
        touch({5, 5});
        tap(fmt::format("{}/play_hero_2", lobby));
        EXPECT_TRUE(shows("RoleView")) << lobby;
    }
}

TEST_P(FightScreens, ALobbyShowsNoCountOfFightsLeftBeforeTheBackendHasToldIt) {
    for (const auto& [hubButton, lobby, query] : {std::tuple{"btn_Offline", "BossView", "getbossdata"},
                                                  std::tuple{"btn_Sports", "SportView", "getsportdata"}}) {
        // Status 0 means that no reply came. The lobby then has to call the count unknown, as a 0
        // would read as no fights left.
        scripted[query] = {0};
        tap("MainView/btn1");
        enter(hubButton);
        EXPECT_EQ(text(fmt::format("{}/last_num", lobby)), "未知") << lobby;
        support::expectLegible(support::visiblePieces(*node(fmt::format("{}/last_num", lobby)).parent()), lobby);
        shot(fmt::format("lobby-unknown-{}-{}x{}", lobby, GetParam().width, GetParam().height));
        prompts();
    }
}

TEST_P(FightScreens, ALobbysPictureKeepsMostOfItsSizeOnALowScreenAndStaysInItsRoomOnAHighOne) {
    struct Picture {
        const char *hubButton, *lobby, *image;
        float designed;    ///< its height on a 9:16 screen
        const char* under; ///< what it stands on
    };
    for (const auto& [hubButton, lobby, image, designed, under] :
         {Picture{"btn_Sports", "SportView", "kit/versus.png", 140, "last_num"},
          Picture{"btn_Tower", "TowerView", "tower_monster", 397, "monster_fight"},
          Picture{"btn_Offline", "BossView", "UIRes/boss/boss.png", 470, "last_num"}}) {
        tap("MainView/btn1");
        enter(hubButton);
        const engine::Node* picture = nullptr;
        float title = 0;
        for (const engine::Node* piece : support::visiblePieces(node(lobby))) {
            const std::string shown = piece->describe().image.value_or("");
            // Compares the beginning, because the tower's entry gives just the first part of its
            // image name.
            if (shown.starts_with(image)) picture = piece;
            if (shown == "kit/title.png") title = piece->worldBox().y;
        }
        ASSERT_NE(picture, nullptr) << lobby;
        const engine::Rect box = picture->worldBox();
        // For the boss, designed 470 high, the two limits are 282 and 611.
        EXPECT_GE(box.height, 0.6F * designed) << lobby << "'s picture gives way too much";
        EXPECT_LE(box.height, 1.3F * designed) << lobby << "'s picture outgrows its room";
        // The label's parent is the piece that the picture stands on; 12 units of overlap are
        // allowed there and at the title.
        EXPECT_GE(box.y, node(fmt::format("{}/{}", lobby, under)).parent()->worldBox().top() - 12)
            << lobby << "'s picture sinks into what it stands on";
        EXPECT_LE(box.top(), title + 12) << lobby << "'s picture reaches over the title";
    }
}

} // namespace
} // namespace client
