/*
 * Plays whole walks along the battle road and checks that stamina, finds and path rewards are
 * charged and paid once, also when the backend fails, answers late or the game is closed. Dice
 * decide the event on a path, so a test seeds them before the path is built, walks until the hero
 * halts, taps the event, then compares prompts and balances with values noted earlier. Reading
 * prompts() also empties it, so a call whose result is ignored drops old messages before the next
 * check. Further cases cover the fight, the map chooser and the layout on portrait screens.
 */
#include "BattleTest.h"
#include "app/views/battle/BattleView.h"
#include "app/views/battle/Encounter.h"
#include "domain/BattleRewards.h"
#include "frameworks/global/Reseed.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Tile numbers fall as the hero advances: it starts at 10 and halts one tile before the event, so
// an event on tile 7 stops it at 8.
class Adventure : public BattleTest {
protected:
    enum class Event { Gift, Monster };

    /// Opens the screen with dice that put that event on that tile.
    void enterPath(Event event, int tile) {
        seedPath(event, tile);
        enter("btn_Spirit");
    }

    /// Sets the dice so that the next path that is built has that event on that tile.
    static void seedPath(Event event, int tile) {
        // Tries seeds from 0 upwards until the draws come out as wanted. The tile has to be from 3
        // to 7, the range of the draw below, or the search never ends.
        for (std::uint64_t seed = 0;; ++seed) {
            engine::dice().seed(seed);
            // These ten results are thrown away, but they have to be drawn, since they come before
            // the two that matter. A path builder that draws in another order or number would make
            // the seeds found here wrong.
            for (int i = 0; i < 10; ++i) engine::dice().between(0, 1);
            const bool onTile = engine::dice().between(3, 7) == tile;
            // A 7 out of 1 to 7 means a monster and the other six values a gift. For a wanted
            // gift, a draw of 7 gives true != false and the seed is skipped; a draw of 4 gives
            // false != false and it is kept.
            if (!onTile || (engine::dice().between(1, 7) == 7) != (event == Event::Monster)) continue;
            // The trial has used up draws, so the dice are set back to the start of the same seed.
            return engine::dice().seed(seed);
        }
    }

    /// Once the walk's stamina has been taken, the walk starts, and the hero stops before the event.
    void walkToTheEvent() {
        tap("BattleView/btnFight");
        // The flag can still be set from before the walk, so waiting for it to clear comes first;
        // otherwise the second wait would be over at once, with the hero not yet moved.
        waitUntil([] { return !player().stop_jump; }, 5);
        waitUntil([] { return player().stop_jump; });
    }

    static float heroTile() {
        // Turns the height of the hero on the road back into a tile number. With a design height
        // of 1000 and a gap of 100, a hero at y 250 is on tile (1000 + 50 - 250) / 100 = 8.
        return (node("road").spread().designHeight + 50 - node("Image_my_hero").position().y) / BattleView::TileGap;
    }
};

TEST_F(Adventure, AWalkStopsAtTheGiftAndPaysAtTheEndWithOnePull) {
    startWithPlayer();
    // The negative amount takes all stamina but 2: a player with 50 gets -48. The walk costs 1,
    // and the last tap of this test shows that the 1 left over is not enough for another.
    app().treasury.buy({Balance::Stamina, -(player().powerValue - 2)}, {goods::Loss{}}, {});
    wait(0.7);
    enterPath(Event::Gift, 7);
    EXPECT_EQ(text("map_name"), domain::ConfigMap().find(1)->name);
    tap("Image_gift");
    EXPECT_THAT(prompts(), ElementsAre("距离太远,英雄再靠近一些"));

    walkToTheEvent();
    wait(5);
    EXPECT_EQ(heroTile(), 8);
    EXPECT_EQ(text("btnTxt"), "继续冒险");
    shot("adventure-gift");
    tap("Image_gift");
    EXPECT_THAT(prompts(), testing::SizeIs(1));
    EXPECT_FALSE(shows("Image_gift"));

    wait(1);
    const domain::PlayerRecord before = player();
    // Forgetting the earlier requests lets the count of getplayerdata below cover only the end of
    // the path.
    requests.clear();
    int coin = 0, gold = 0;
    // The result is 2 only when the text up to the second number matches, with 20 experience in
    // it; the two amounts are drawn, so they are read from the prompt and compared with the
    // balances later.
    ASSERT_EQ(std::sscanf(nextPrompt().c_str(), "获得经验20，金币%d个，钻石%d个", &coin, &gold), 2);
    EXPECT_FALSE(shows("Image_my_hero"));

    // Between two paths a tap starts nothing.
    tap("BattleView/btnFight");
    wait(5);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(heroTile(), 10);
    EXPECT_THAT(sentTo("getplayerdata"), testing::SizeIs(1));
    EXPECT_EQ(player().coin, before.coin + coin);
    EXPECT_EQ(player().gold, before.gold + gold);
    EXPECT_EQ(text("power_value"), "1");
    tap("BattleView/btnFight");
    EXPECT_THAT(prompts(), ElementsAre("体力值不足"));
}

TEST_F(Adventure, AWalkGivesNothingBeforeItsStaminaIsTakenAndThenEachFindOnce) {
    startWithPlayer();
    fieldTeam(30);
    // All that a find or a path end can give.
    const auto holdings = [] {
        std::vector<std::int64_t> held{player().gold, player().coin, player().exp, player().level};
        for (const int item : {50001, 50002, 60001, 60002, 60003}) held.push_back(app().bagModel.getItemAmount(item));
        return held;
    };
    const auto expectOutOfReach = [this](const char* find) {
        EXPECT_EQ(heroTile(), 10);
        tap(find);
        EXPECT_THAT(prompts(), ElementsAre("距离太远,英雄再靠近一些"));
    };
    seedPath(Event::Gift, 5);
    enter("btn_Spirit");
    for (const Event event : {Event::Gift, Event::Monster}) {
        const char* find = event == Event::Gift ? "Image_gift" : "Image_monster";
        SCOPED_TRACE(find);
        const std::size_t spends = sentTo("reducepowervalue").size();
        // The hub's regeneration may add to the stamina meanwhile.
        const auto staminaSpent = [&, stamina = player().powerValue, regained = sentTo("addpowervalue").size()] {
            // Each addpowervalue request since the start counts as one point regained. From 10
            // points, with one regained and 10 now, the result is 10 + 1 - 10 = 1 spent.
            return stamina + static_cast<std::int64_t>(sentTo("addpowervalue").size() - regained) - player().powerValue;
        };
        const std::vector<std::int64_t> held = holdings();

        // Status 0 stands for no answer at all, while the second is a proper answer that refuses
        // the payment. Each has its own prompt, and neither may let the hero move.
        const std::vector<std::pair<engine::HttpResponse, const char*>> unpaid{{{0}, "网络连接失败"},
                                                                               {{200, R"({"code":0})"}, "体力值不足"}};
        for (const auto& [answer, prompt] : unpaid) {
            scripted["reducepowervalue"] = answer;
            tap("BattleView/btnFight");
            wait(5);
            EXPECT_THAT(prompts(), ElementsAre(prompt));
            expectOutOfReach(find);
            EXPECT_EQ(holdings(), held);
        }
        scripted.clear();

        // A slow payment holds the walk, and a second tap meanwhile pays nothing more.
        delay("reducepowervalue", 2, 2);
        tap("BattleView/btnFight");
        wait(1);
        tap("BattleView/btnFight");
        wait(2);
        expectOutOfReach(find);
        EXPECT_EQ(holdings(), held);
        delay("reducepowervalue", 0, 0);
        // The event is on tile 5, so the hero halts on 6. Checking the tile as well keeps a flag
        // still set from before the walk from ending the wait early.
        waitUntil([] { return player().stop_jump && heroTile() == 6; }, 10);
        // Three more than at the start of this round: the two unpaid attempts and the slow one.
        // The second tap during the delay adds none.
        EXPECT_THAT(sentTo("reducepowervalue"), testing::SizeIs(spends + 3));

        tap(find);
        std::vector<std::string> told;
        // Prompts are gathered across frames, because each reading empties the list and the find
        // may be told well before the end of the path.
        waitUntil([&] {
            for (std::string& prompt : prompts()) told.push_back(std::move(prompt));
            return !told.empty() && told.back().starts_with("获得经验");
        });
        EXPECT_EQ(told.size(), 2U) << "the find, then the path's end";
        EXPECT_NE(holdings(), held);
        // The dice have to be set after this path has ended and before the next is built, which
        // happens during the wait below. The second round of the loop relies on this monster.
        seedPath(Event::Monster, 5);
        wait(3);
        EXPECT_THAT(prompts(), IsEmpty());
        EXPECT_EQ(staminaSpent(), 1);
    }
}

TEST_F(Adventure, APathEndTellsOnlyWhatWasGot) {
    startWithPlayer();
    enterPath(Event::Gift, 7);
    walkToTheEvent();
    tap("Image_gift");
    wait(1);
    prompts();
    // Noted after the walk has been paid for and the gift taken, so the equal stamina below shows
    // that a failed reward does not refund the walk.
    const domain::PlayerRecord before = player();
    scripted["addgold"] = {0};
    EXPECT_EQ(nextPrompt(), "网络连接失败");
    wait(3);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(player().powerValue, before.powerValue);
    EXPECT_EQ(player().gold, before.gold);
    // A new level may lower the experience count, so a rise in either one proves that the
    // experience was paid.
    EXPECT_TRUE(player().exp > before.exp || player().level > before.level);
}

TEST_F(Adventure, WhatTheBackendMadeWithoutAClearAnswerIsPaidOnceOrGivenBack) {
    startWithPlayer();
    // The walk's stamina: the walk cannot start late, so the stamina goes back.
    const std::int64_t stamina = player().powerValue;
    enterPath(Event::Gift, 7);
    // The backend does take the stamina here, but the reply has no code to say so, and the game
    // cannot tell whether it was charged.
    answeredAfter["reducepowervalue"] = {200, "{}"};
    tap("BattleView/btnFight");
    wait(3);
    answeredAfter.clear();
    wait(8);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "已退还1点体力值"));
    EXPECT_EQ(player().powerValue, stamina);
    EXPECT_EQ(heroTile(), 10) << "the walk did not start";

    // The path's rewards: each is paid once, and told when all are.
    walkToTheEvent();
    tap("Image_gift");
    wait(1);
    prompts();
    const domain::PlayerRecord before = player();
    // As with the stamina, the backend books all three rewards while the replies leave the outcome
    // open. Sending any of them again blindly would pay it twice, which the counts of one below
    // rule out.
    for (const char* path : {"addgold", "addcoin", "AddExp"}) answeredAfter[path] = {200, R"({"code":""})"};
    requests.clear();
    EXPECT_EQ(nextPrompt(), "网络连接失败");
    answeredAfter.clear();
    int coin = 0, gold = 0;
    ASSERT_EQ(std::sscanf(nextPrompt(10).c_str(), "获得经验20，金币%d个，钻石%d个", &coin, &gold), 2);
    wait(3);
    for (const char* path : {"addgold", "addcoin", "AddExp"}) EXPECT_THAT(sentTo(path), testing::SizeIs(1)) << path;
    EXPECT_EQ(player().gold, before.gold + gold);
    EXPECT_EQ(player().coin, before.coin + coin);
}

TEST_F(Adventure, AWalkThatTheGameClosedOnGivesItsStaminaBackOnceAndAWalkThatEndedDoesNot) {
    startWithPlayer();
    const std::int64_t stamina = player().powerValue;
    // Reads the record kept by the backend, since the balance shown by the game could differ from
    // it across a restart.
    const auto atBackend = [this] { return backendRecord().integer("powerValue").value(); };
    enterPath(Event::Gift, 7);
    tap("BattleView/btnFight");
    waitUntil([] { return !player().stop_jump; }, 5);
    wait(1.5);
    EXPECT_EQ(atBackend(), stamina - 1);
    restart(); // closed during the walk
    EXPECT_EQ(nextPrompt(10), "上次的冒险没有走完，已退还1点体力值");
    wait(1);
    EXPECT_EQ(atBackend(), stamina);
    // A second start must find nothing left to refund, or each launch would add another point.
    restart();
    wait(5);
    EXPECT_THAT(prompts(), IsEmpty()) << "given back once";
    EXPECT_EQ(atBackend(), stamina);

    enterPath(Event::Gift, 7);
    walkToTheEvent();
    tap("Image_gift");
    prompts();
    EXPECT_THAT(nextPrompt(), StartsWith("获得经验"));
    restart();
    wait(5);
    EXPECT_THAT(prompts(), IsEmpty()) << "a walk that ended is not given back";
    EXPECT_EQ(atBackend(), stamina - 1);

    // Nor one whose gift box gave something, closed before the walk's end: its price and its gift are each had once.
    enterPath(Event::Gift, 7);
    walkToTheEvent();
    // Repeats once a second until the clock yields a gift of diamonds, so that the gold balance
    // can show that the gift was really booked before the game closes.
    for (;; wait(1)) {
        frameworks::reseedFromClock();
        if (domain::giftFor(roll(domain::GiftRolls), player().powerValue).kind == domain::Gift::Kind::Gold) break;
    }
    const std::int64_t gold = backendRecord().integer("gold").value();
    tap("Image_gift");
    wait(1);
    ASSERT_GT(backendRecord().integer("gold").value(), gold);
    restart();
    wait(5);
    EXPECT_THAT(prompts(), testing::Not(testing::Contains(StartsWith("上次的冒险没有走完"))));
    // Of the three walks only the first was refunded, so the second and the third cost one point
    // each.
    EXPECT_EQ(atBackend(), stamina - 2);
}

TEST_F(Adventure, AGiftThatTheBackendDidNotTakeIsNotAnnounced) {
    startWithPlayer();
    enterPath(Event::Gift, 7);
    walkToTheEvent();
    // The box's draw follows the clock, so wait for a second that draws diamonds.
    for (;; wait(1)) {
        frameworks::reseedFromClock();
        if (domain::giftFor(roll(domain::GiftRolls), player().powerValue).kind == domain::Gift::Kind::Gold) break;
    }
    const std::int64_t gold = player().gold;
    scripted["addgold"] = {0};
    tap("Image_gift");
    wait(1);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_EQ(player().gold, gold);
}

/// On each of `support::PortraitScreens`.
class AdventureOnEveryScreen : public Adventure, public testing::WithParamInterface<engine::Size> {};

TEST_P(AdventureOnEveryScreen, TheHeroTheGiftAndTheTilesStayClearOfTheButtonsAllTheWay) {
    startWithPlayer(GetParam());
    enterPath(Event::Gift, 3);
    // The button sits inside the bottom bar, so the top edge of its parent is the lowest height at
    // which a figure may stand.
    const float bar = node("BattleView/btnFight").parent()->worldBox().top();
    std::vector<engine::Rect> buttons;
    for (const char* button : {"btn_back", "btn_help"}) buttons.push_back(node(button).worldBox());
    buttons.push_back(node("BattleView/map_name").parent()->worldBox());
    const auto expectClear = [&](const engine::Node& figure) {
        const engine::Rect box = figure.worldBox();
        EXPECT_GE(box.y, bar) << figure.name() << " stands on the bottom bar";
        EXPECT_TRUE(box.x >= 0 && box.right() <= 720) << figure.name();
        for (const engine::Rect& button : buttons) {
            EXPECT_TRUE(box.intersection(button).empty())
                << figure.name() << " covers a button or the name plate at the top";
        }
    };
    // A low screen shrinks the road, but the hero and the tiles keep most of their size in its landscape.
    constexpr float LeastHero = 90, LeastTile = 90;
    EXPECT_GE(node("Image_my_hero").worldBox().height, LeastHero);
    for (const auto& figure : node("road").children()) {
        if (!figure->isVisible()) continue;
        expectClear(*figure);
        // Tiles are the road's children without a name; the hero and the events have names and are
        // not held to the tile width.
        if (figure->name().empty()) {
            EXPECT_GE(figure->worldBox().width, LeastTile) << "a tile";
        }
    }

    tap("BattleView/btnFight");
    wait(2.5);
    shot(fmt::format("adventure-{}x{}", GetParam().width, GetParam().height));
    // Looks at the hero every half second until it disappears at the end of the path. The limit of
    // 60 rounds makes a walk that hangs fail after about 30 seconds.
    for (int tick = 0; shows("Image_my_hero"); ++tick) {
        ASSERT_LT(tick, 60);
        expectClear(node("Image_my_hero"));
        if (player().stop_jump) tap("Image_gift");
        wait(0.5);
    }
    EXPECT_THAT(prompts(), testing::Contains(StartsWith("获得经验")));
}

TEST_P(AdventureOnEveryScreen, TheHeroStopsBesideAGiftOrAMonsterThatAFingerCanHit) {
    startWithPlayer(GetParam());
    for (const auto& [event, target] : {std::pair{Event::Gift, "Image_gift"}, {Event::Monster, "Image_monster"}}) {
        // 3 and 7 are the two ends of the range in which an event can lie, so the spots between
        // them are covered as well.
        for (const int tile : {3, 7}) {
            SCOPED_TRACE(fmt::format("{} on tile {}", target, tile));
            // Each combination starts from a fresh launch, so no path or walk of the previous one
            // is left when the dice are seeded.
            restart();
            wait(1);
            enterPath(event, tile);
            const engine::Rect box = node(target).worldBox();
            EXPECT_GE(std::min(box.width, box.height), 72) << "too small a target";
            walkToTheEvent();
            wait(0.5);
            EXPECT_EQ(heroTile(), tile + 1);
            EXPECT_TRUE(node("Image_my_hero").worldBox().intersection(node(target).worldBox()).empty())
                << "the hero stands on what it meets";
            shot(fmt::format("adventure-{}-{}-{}x{}", target, tile, GetParam().width, GetParam().height));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Portrait, AdventureOnEveryScreen, testing::ValuesIn(support::PortraitScreens),
                         support::screenName);

TEST_F(Adventure, TheMonsterNeedsATeamPaysShardsAndLetsTheWalkGoOnHidden) {
    startWithPlayer();
    fieldTeam(30);
    enterPath(Event::Monster, 3);
    walkToTheEvent();
    EXPECT_EQ(heroTile(), 4);

    // With the slots empty the monster refuses to fight, and the hero stays beside it, so the same
    // monster can be tapped again once a role is fielded.
    for (const int slot : {1, 2, 3}) emptySlot(slot);
    tap("Image_monster");
    EXPECT_THAT(prompts(), ElementsAre("请你添加对应的角色进行战斗"));

    app().playerControl.SavePlayerRoleInfo(3, 3, 26);
    wait(0.6);
    EXPECT_EQ(image("Image_my_hero"), domain::ConfigDragon().find(26)->big_path);
    const std::string monster = image("Image_monster");
    const auto shards = [] { return app().bagModel.getItemAmount(50001); };
    const int before = shards();
    tap("Image_monster");
    EXPECT_EQ(image("BattleFightView/Image_monster_2"), monster);
    const std::string prompt = nextPrompt();
    // The amount is random, so the prompt is checked against what the bag really gained, and the
    // next line sets the least it may be.
    EXPECT_EQ(prompt, fmt::format("获得A级灵妖碎片{}个", shards() - before));
    EXPECT_GE(shards() - before, 20);

    waitFor("BattleView", 4.1);
    // The screen is left while the hero is still walking; the reward prompt has to arrive all the
    // same, with the view no longer shown.
    tap("BattleView/btn_back");
    EXPECT_THAT(nextPrompt(6), StartsWith("获得经验"));
    EXPECT_FALSE(shows("BattleView"));
}

TEST_F(Adventure, AMapChosenDuringTheFightChangesTheEnemiesStrengthButNotTheirHitPoints) {
    startWithPlayer();
    enter("btn_Spirit");
    const double hurt = std::floor(app().roleModel.getRloeDataForId(player().slot(1).role).current_hurt);
    // The first hit must leave the monster alive, or the bar checked below would have nothing left
    // to show.
    ASSERT_LT(hurt, 150);
    player().IsBattleAuto = true;
    app().screens.open("BattleFightView");
    wait(0.1); // the fight has opened on map 1, whose monsters have 150 hit points
    app().playerControl.SetCurrentMapId(30);
    wait(2);
    // The monster keeps its 150 points from map 1, but the bar now measures them against 150 * 30
    // = 4500. With a hit of 50 that is 100 / 4500, or 2.2 percent, which rounds up to 3.
    EXPECT_EQ(node("Bar_Monster_1").describe().percent, std::ceil((150 - hurt) / (150 * 30) * 100));
    wait(2);
    EXPECT_THAT(texts("RichLabel"), testing::Contains("-300"));
}

TEST_F(Adventure, TheMapChooserLetsInOnlyAPlayerOfTheLevel) {
    startWithPlayer();
    // Exactly the experience that level 1 asks for, which lifts the player to level 2 and no
    // further.
    give({.exp = domain::levelRow(1).exp});
    ASSERT_EQ(player().level, 2);
    enter("btn_Spirit");
    tap("BattleView/btnMap");
    const auto buttons = playtest::findAll("MapCell/btnPutOn");
    ASSERT_EQ(buttons.size(), 30U);
    prompts();

    // Indexes start at 0, so this is the third map, which is closed to level 2, and the next tap
    // is on the second map, which is open.
    tap(*buttons[2]);
    EXPECT_THAT(prompts(), ElementsAre("等级没有满足条件"));
    tap(*buttons[1]);
    const std::string& name = domain::ConfigMap().find(2)->name;
    EXPECT_THAT(prompts(), ElementsAre("进入" + name + "地图"));
    EXPECT_FALSE(shows("MapLayer"));
    wait(0.6);
    EXPECT_EQ(text("map_name"), name);
}

} // namespace
} // namespace client
