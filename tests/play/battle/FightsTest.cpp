/*
 * Plays the tower, boss and arena fights through the interface and checks what they show, cost and
 * pay. A test starts with a player, enters a lobby from the hub, starts a fight and lets time run
 * until its prompt and the return to the lobby. Bad lines are played by scripting or delaying
 * replies by query name, which lasts until the test changes it. Results are read from the labels
 * on the screen, and also from the player's record or the requests that were sent. Reading the
 * prompts takes them away, so what a later check finds is new.
 */
#include "BattleTest.h"
#include "app/base/BalanceLine.h"
#include "app/fight/Fight.h"
#include "domain/BattleRewards.h"
#include "frameworks/components/JsonReader.h"
#include "server/ServerApp.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* NoAttempts = "战斗次数不足，等恢复后再战斗";
constexpr const char* NoTeam = "请你添加对应的角色进行战斗";

class Fights : public BattleTest {
protected:
    static double strike(int slot) { return app().roleModel.getRloeDataForId(player().slot(slot).role).current_hurt; }
    static engine::Vec2 labelCorner() {
        const engine::Rect box = node("RichLabel").worldBox();
        return {box.x, box.top()};
    }

    // Needs the boss lobby open. The lobby is back within 4.1 s after the end's prompt, and 1.1 s
    // more lets the upload go out before the next fight.
    void fightBoss() {
        tap("BossView/btnFight");
        EXPECT_EQ(nextPrompt(), "战斗结束");
        waitFor("BossView", 4.1);
        wait(1.1);
    }
    // Lists the values in the order sent, including uploads that got no reply or an error. A body
    // without a readable hurt_value makes value() throw, which fails the test.
    std::vector<double> uploads() const {
        std::vector<double> values;
        for (const std::string& body : sentTo("updatebossrank")) {
            values.push_back(frameworks::JsonReader::parse(body)->number("hurt_value").value());
        }
        return values;
    }
};

TEST_F(Fights, ATowerVictoryPaysByTheNewFloorAndOnlyOnce) {
    startWithPlayer();
    fieldTeam(60);
    climbTo(9);
    const domain::PlayerRecord before = player();
    enter("btn_Tower");
    EXPECT_EQ(text("TowerView/layer_num"), "第9层");
    EXPECT_EQ(text("TowerView/zuan_num"), "50");
    EXPECT_EQ(text("TowerView/monster_fight"), "总战力 1566");
    const std::string monster = image("TowerView/Image_monster_1");

    tap("TowerView/btnFight");
    EXPECT_EQ(image("TowerFightView/Image_monster_3"), monster);
    // The lobby's 50 belonged to floor 9; the win pays the 60 of floor 10, the floor it leads to.
    EXPECT_EQ(nextPrompt(), "战斗胜利!!获得钻石60,金币120");

    // Leaves and taps again right after the victory, while the won fight has not yet led back. No
    // second fight may open, and the 20 s would let a second payment show up.
    tap("TowerFightView/btn_back");
    tap("TowerView/btnFight");
    EXPECT_FALSE(shows("TowerFightView"));
    wait(20);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(text("TowerView/layer_num"), "第10层");
    EXPECT_EQ(player().gold, before.gold + 60);
    EXPECT_EQ(player().coin, before.coin + 120);

    tap("TowerView/btnFight");
    EXPECT_EQ(nextPrompt(), "战斗胜利!!获得钻石60,金币120");
    waitFor("TowerView", 4.1);
    EXPECT_EQ(text("TowerView/layer_num"), "第11层");
}

TEST_F(Fights, ATowerWinRaisesTheFloorOnceAndPaysOnceOrDoesNeither) {
    startWithPlayer();
    fieldTeam(60);
    enter("btn_Tower");
    const domain::PlayerRecord before = player();
    const auto won = [](int floor) {
        const domain::Purse reward = domain::towerReward(floor);
        return fmt::format("战斗胜利!!获得钻石{},金币{}", reward.gold, reward.coin);
    };
    const auto fight = [&] {
        tap("TowerView/btnFight");
        // Waiting for the fight's own button comes first: the lobby may still show just after the
        // tap, and the wait for it would then end before the fight had begun.
        waitFor("TowerFightView/btn_back", 1);
        waitFor("TowerView", 60);
    };

    // Down: the new floor is owed, and sent again until the backend has it; only then is the win paid.
    scripted["updatelayernum"] = {0};
    fight();
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_EQ(player().gold, before.gold);
    scripted.clear();
    wait(8);
    EXPECT_THAT(prompts(), ElementsAre(won(2)));
    EXPECT_EQ(player().layer_num, 2);

    // Slow, within the time limit: the next fight counts from the floor being raised, and no pull meanwhile brings the
    // old one back.
    delay("updatelayernum", 10, 4);
    fight();
    EXPECT_EQ(text("TowerView/layer_num"), "第3层");
    fight();
    EXPECT_EQ(text("TowerView/layer_num"), "第4层");
    wait(45);
    // Wins paid that late are told together.
    EXPECT_THAT(prompts(), ElementsAre(fmt::format("2笔已到账：{}钻石，{}金币",
                                                   domain::towerReward(3).gold + domain::towerReward(4).gold,
                                                   domain::towerReward(3).coin + domain::towerReward(4).coin)));
    EXPECT_EQ(player().layer_num, 4);
    // Adds up the rewards of the three wins so far, which led from floor 1 to 4; the first was
    // told by itself, the other two together.
    std::int64_t gold = 0;
    std::int64_t coin = 0;
    for (const int floor : {2, 3, 4}) {
        gold += domain::towerReward(floor).gold;
        coin += domain::towerReward(floor).coin;
    }
    EXPECT_EQ(player().gold, before.gold + gold);
    EXPECT_EQ(player().coin, before.coin + coin);

    // A reward that the backend did not take is not announced until it has.
    delay("updatelayernum", 0, 0);
    // A reply of 200 with an empty object does not confirm the payment: the floor goes up to 5,
    // but the gold stays.
    scripted["addgold"] = {200, "{}"};
    fight();
    wait(1);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_EQ(player().layer_num, 5);
    EXPECT_EQ(player().gold, before.gold + gold);
    // It is sent again once the backend can no longer be making it.
    scripted.clear();
    wait(65);
    EXPECT_THAT(prompts(), ElementsAre(won(5)));
    EXPECT_EQ(player().gold, before.gold + gold + domain::towerReward(5).gold);
    EXPECT_EQ(player().coin, before.coin + coin + domain::towerReward(5).coin);

    // A win that the save could not write down raises no floor, on the screen or at the backend.
    server::sapp().playerDb.exec(
        "create temp trigger lost before insert on ledger begin select raise(abort, 'full'); end");
    // The trigger aborts inserts into the ledger while this fight is won, and is dropped right
    // after it. The 8 s that follow are as long as the wait in which the owed floor was sent again
    // at the start, so a floor still at 5 then shows that nothing was left owing.
    fight();
    server::sapp().playerDb.exec("drop trigger lost");
    EXPECT_EQ(text("TowerView/layer_num"), "第5层");
    wait(8);
    EXPECT_EQ(text("TowerView/layer_num"), "第5层");
    EXPECT_EQ(backendRecord().integer("layer_num"), 5);
    prompts();
}

TEST_F(Fights, AHeroThatIsStruckFlinchesButStaysInSightWhileItStands) {
    startWithPlayer();
    climbTo(3);
    enter("btn_Tower");
    tap("TowerView/btnFight");
    int standing = 0, struck = 0, dimmed = 0;
    // Samples every 0.05 s, for at most 10 s or until the lobby is back. The wait stands in the
    // loop's step, so time also runs when a sample is skipped.
    for (int sample = 0; sample < 200 && !shows("TowerView"); ++sample, wait(0.05)) {
        // The hero's bar marks the time in which it stands; before it appears and after the fall,
        // no figure is demanded.
        if (!shows("TowerFightView/Bar_Me_1")) continue;
        ++standing;
        const engine::Node* hero = playtest::find("TowerFightView/Image_me_1");
        EXPECT_NE(hero, nullptr) << "the hero is out of sight at " << sample * 0.05 << " s";
        if (node("TowerFightView/Bar_Me_1").describe().percent < 100) ++struck;
        if (hero != nullptr && hero->opacity() < 255) ++dimmed;
    }
    // These counts keep the loop from passing without having seen anything: more than 40 samples
    // are over 2 s of standing, with a blow and a dimming among them.
    EXPECT_GT(struck, 0) << "the hero was never struck";
    EXPECT_GT(dimmed, 0) << "a blow leaves no mark on the hero";
    EXPECT_GT(standing, 40);
}

TEST_F(Fights, BlowsShowAsTheyLandAndADefeatKeepsTheFloor) {
    startWithPlayer();
    climbTo(500);
    enter("btn_Tower");
    tap("TowerView/btnFight");
    wait(1.9);
    EXPECT_FALSE(shows("RichLabel"));
    EXPECT_FALSE(shows("Image_me_2") || shows("Bg_Me_2"));

    // No number after 1.9 s and one by 2.1 s puts the first blow at about 2 s.
    waitFor("RichLabel", 0.2);
    EXPECT_EQ(text("RichLabel"), fmt::format("-{}", std::floor(strike(1))));
    EXPECT_NEAR((labelCorner() - engine::Vec2{360, 1200}).length(), 0, 2);

    EXPECT_EQ(nextPrompt(2.1), "战斗失败");
    // The hero's own number has gone by now and an enemy's is up. The bar is already away while
    // the figure still shows; 1.6 s later a second -5000 has joined the first and the figure is
    // gone too.
    EXPECT_THAT(texts("RichLabel"), ElementsAre("-5000"));
    EXPECT_FALSE(shows("Bar_Me_1")) << "a fallen fighter's bar goes as it falls";
    EXPECT_TRUE(shows("Image_me_1"));
    wait(1.6);
    EXPECT_THAT(texts("RichLabel"), ElementsAre("-5000", "-5000"));
    EXPECT_EQ(node("RichLabel").color(), (engine::Color{100, 100, 0}));
    EXPECT_FALSE(shows("Image_me_1") || shows("Bar_Me_1"));

    waitFor("TowerView", 2.5);
    EXPECT_EQ(player().layer_num, 500);
    // The second fight has to start afresh, at round 1 with a full bar, and not from the state in
    // which the lost one ended.
    tap("TowerView/btnFight");
    wait(2.1);
    EXPECT_EQ(text("Text_num"), "1");
    EXPECT_EQ(node("Bar_Me_1").describe().percent, 100);
}

TEST_F(Fights, AHiddenFightEndsWhenItsTeamIsTakenAway) {
    startWithPlayer();
    for (const auto& [button, lobby, ending] :
         {std::tuple{"btn_Tower", "TowerView", "战斗失败"}, {"btn_Offline", "BossView", "战斗结束"}}) {
        // Puts back the hero that the round before took out of the slot.
        app().playerControl.SavePlayerRoleInfo(1, 1, 1);
        tap("MainView/btn1");
        wait(1);
        enter(button);
        tap("btnFight");
        wait(0.1);
        // From here the fight runs on without its screen; its ending still has to be prompted,
        // within 2 s of the slot being emptied.
        tap("btn_back");
        emptySlot(1);
        EXPECT_EQ(nextPrompt(2), ending);

        tap("MainView/btn1");
        waitFor(lobby, 4.1);
        tap("btnFight");
        EXPECT_THAT(prompts(), ElementsAre(NoTeam));
    }
}

TEST_F(Fights, TheBossTakesTenVolleysAndAnAttempt) {
    startWithPlayer();
    fieldTeam(1);
    scripted["getbossdata"] = {200, R"({"boss_times":"1","boss_hp":"none"})"}; // such a boss never strikes
    enter("btn_Offline");
    tap("BossView/btnFight");
    wait(1.1);
    EXPECT_EQ(image("BossFightView/Image_monster_1"), "UIRes/boss/boss.png");
    EXPECT_FALSE(shows("Bg_Monster_1"));
    EXPECT_EQ(nextPrompt(), "战斗结束");
    EXPECT_EQ(text("Text_num"), "10/10");

    scripted.clear();
    waitFor("BossView", 4.1);
    wait(1.1);
    // The scripted single attempt is gone, and the backend's own count has gone from 8 to 7.
    EXPECT_EQ(text("BossView/last_num"), "7");
    const double total = 10 * (strike(1) + strike(2) + strike(3));
    EXPECT_THAT(uploads(), ElementsAre(testing::DoubleNear(total, 1e-6)));

    tap("BossView/btnRank");
    wait(0.1);
    EXPECT_EQ(text("BossRankLayer/Text_num"), "当前排名:1");
    EXPECT_EQ(text("BossRankLayer/Text_all_fight"), fmt::format("伤害{}", std::round(total)));
    EXPECT_EQ(text("BossRankCell/name"), player().name);
}

TEST_F(Fights, ABossFightJoinedAgainGoesOnAndSpendsOneAttempt) {
    startWithPlayer();
    fieldTeam(1);
    scripted["getbossdata"] = {200, R"({"boss_times":"2","boss_hp":"none"})"};
    enter("btn_Offline");
    tap("BossView/btnFight");
    wait(9);
    EXPECT_EQ(text("Text_num"), "2/10");

    tap("BossFightView/btn_back");
    tap("BossView/btnFight");
    wait(1.1);
    // Round 3, and not round 1, shows that this is the same fight. The total below is still ten
    // volleys, so leaving it neither lost nor repeated one.
    EXPECT_EQ(text("Text_num"), "3/10");
    EXPECT_EQ(nextPrompt(), "战斗结束");
    waitFor("BossView", 4.1);
    wait(1.1);
    EXPECT_THAT(sentTo("reducebosstimes"), testing::SizeIs(1));
    EXPECT_THAT(uploads(), ElementsAre(testing::DoubleNear(10 * (strike(1) + strike(2) + strike(3)), 1e-6)));
}

TEST_F(Fights, OneAttemptGivesOneFightHoweverTheTapsAndTheCountGo) {
    startWithPlayer();
    fieldTeam(60);
    for (const std::string mode : {"boss", "sport"}) {
        SCOPED_TRACE(mode);
        const std::string lobby = mode == "boss" ? "BossView" : "SportView";
        const std::string fight = mode == "boss" ? "BossFightView" : "SportFightView";
        const std::string spend = "reduce" + mode + "times";
        // Spends seven of the eight attempts directly at the backend, which leaves one. These
        // requests are among those sent, hence the 7 + 1 further down.
        for (int attempt = 0; attempt < 7; ++attempt) {
            app().backend.post(fmt::format("/v2/{}.php", spend), {{"playerid", player().playerid}});
        }
        wait(0.1);
        enter(mode == "boss" ? "btn_Offline" : "btn_Sports");
        EXPECT_EQ(text(lobby + "/last_num"), "1");

        // While the count cannot be asked for, nothing is paid: an attempt leaves only from a count that two
        // readings agreed on.
        scripted["get" + mode + "data"] = {0};
        tap(lobby + "/btnFight");
        EXPECT_EQ(nextPrompt(2.1), "网络连接失败");
        EXPECT_FALSE(shows(fight));
        EXPECT_EQ(text(lobby + "/last_num"), "1");

        // And a slow spend lends no second fight.
        scripted.clear();
        delay(spend, 1, 1);
        wait(1.1);
        tap(lobby + "/btnFight");
        // The second tap comes while the spend of the first is still on its way, and has to be
        // turned away rather than start another.
        tap(lobby + "/btnFight");
        EXPECT_THAT(prompts(), ElementsAre("点击过快"));
        EXPECT_FALSE(shows(fight));
        waitFor(fight, 4);
        waitFor(lobby, 60);
        prompts();
        tap(lobby + "/btnFight");
        EXPECT_EQ(nextPrompt(2.1), NoAttempts);
        EXPECT_FALSE(shows(fight));
        EXPECT_THAT(sentTo(spend), testing::SizeIs(7 + 1)) << "the last was refused by the count that it reads";
        delay(spend, 0, 0);
        tap("MainView/btn1");
    }
}

TEST_F(Fights, BackAndANewTapInTheFirstSecondsJoinTheFightThatWasPaidFor) {
    startWithPlayer();
    fieldTeam(1);
    for (const auto& [button, lobby, fight, spend] :
         {std::tuple{"btn_Offline", "BossView", "BossFightView", "reducebosstimes"},
          {"btn_Sports", "SportView", "SportFightView", "reducesporttimes"}}) {
        SCOPED_TRACE(lobby);
        enter(button);
        const std::string lobbyButton = std::string(lobby) + "/btnFight";
        const std::string backButton = std::string(fight) + "/btn_back";
        for (int round = 1; round <= 2; ++round) {
            tap(lobbyButton);
            // From the moment the fight screen opens, before the fight has had its start event, and on.
            for (double waited = 0; waited < 2.5; waited += 0.25) {
                // Ten times in 2.5 s the fight is left and joined again. All these taps together
                // have to cost one attempt: after round 1 the lobby shows 7, after round 2 it
                // shows 6.
                waitFor(backButton, 1);
                tap(backButton);
                tap(lobbyButton);
                wait(0.25);
            }
            waitFor(lobby, 60);
            wait(1.1);
            EXPECT_THAT(sentTo(spend), testing::SizeIs(round));
            EXPECT_EQ(text(std::string(lobby) + "/last_num"), std::to_string(8 - round));
        }
        tap("MainView/btn1");
    }
}

TEST_F(Fights, AnArenaFightIsAgainstTheTeamThatItsLobbyShowed) {
    startWithPlayer();
    fieldTeam(1);
    // A new opponent at every query, of three beasts that the one before did not have.
    const auto kind = [](int query, int place) { return (3 * query + place - 1) % 18 + 1; };
    // By the formula above, query 1 fields the beasts 4, 5 and 6, query 2 fields 7, 8 and 9, query
    // 5 fields 16 to 18, and query 6 starts at 1 again, so the ids stay within 1 to 18.
    int queries = 0;
    // Builds the reply at the moment of each query. The count is taken from the spends sent so
    // far, so it falls from 8 to 7 once the attempt is paid, while the opponent changes
    // regardless.
    answering["getsportdata"] = [&] {
        ++queries;
        std::string reply = fmt::format(R"({{"name":"对手{}","fight_value":1,"sport_times":{})", queries,
                                        8 - sentTo("reducesporttimes").size());
        for (const int place : Places) {
            reply +=
                fmt::format(R"(,"role{0}_heroId":{1},"role{0}_hp":1500,"role{0}_hurt":1)", place, kind(queries, place));
        }
        return engine::HttpResponse{200, reply + "}"};
    };
    const auto expectTeam = [&](const std::string& pictures, int query, std::string domain::DragonRow::*path) {
        for (const int place : Places) {
            EXPECT_EQ(image(pictures + std::to_string(place)), domain::ConfigDragon().find(kind(query, place))->*path)
                << pictures << place;
        }
    };
    const auto expectOpponent = [&](int query) {
        EXPECT_EQ(text("SportView/layer_num"), fmt::format("对手{}", query));
        expectTeam("SportView/monster_pic", query, &domain::DragonRow::small_path);
    };

    enter("btn_Sports");
    const int shown = queries;
    expectOpponent(shown);
    tap("SportView/btnFight");
    waitFor("SportFightView/btn_back", 1);
    tap("SportFightView/btn_back");
    // The refresh after the spend has brought the count, and kept the opponent.
    EXPECT_GT(queries, shown);
    EXPECT_EQ(text("SportView/last_num"), "7");
    expectOpponent(shown);
    tap("SportView/btnFight");
    wait(1.1);
    expectTeam("SportFightView/Image_monster_", shown, &domain::DragonRow::big_path);

    // So does a refresh from the hub during the fight, and the fight joined again after it.
    tap("SportFightView/btn_back");
    tap("MainView/btn1");
    enter("btn_Sports");
    wait(0.5);
    // At least two queries have been answered since the lobby first showed its opponent, and
    // neither may have replaced it.
    EXPECT_GT(queries, shown + 1);
    expectOpponent(shown);
    tap("SportView/btnFight");
    wait(1.1);
    expectTeam("SportFightView/Image_monster_", shown, &domain::DragonRow::big_path);

    // The next opponent comes after the fight.
    waitFor("SportView");
    wait(0.5);
    expectOpponent(queries);
    EXPECT_THAT(sentTo("reducesporttimes"), testing::SizeIs(1));
}

TEST_F(Fights, AFightThatTheGameClosedOnGivesItsAttemptBackOnceAndAFightThatEndedDoesNot) {
    startWithPlayer();
    fieldTeam(1);
    for (const auto& [button, lobby] : {std::pair{"btn_Offline", "BossView"}, {"btn_Sports", "SportView"}}) {
        SCOPED_TRACE(lobby);
        const std::string count = std::string(lobby) + "/last_num";
        enter(button);
        tap(std::string(lobby) + "/btnFight");
        wait(1.5);
        restart(); // closed during the fight
        EXPECT_EQ(nextPrompt(10), "上次的战斗没有打完，已退还1次战斗次数");
        restart();
        wait(5);
        EXPECT_THAT(prompts(), IsEmpty()) << "given back once";
        enter(button);
        EXPECT_EQ(text(count), "8");

        tap(std::string(lobby) + "/btnFight");
        // The count may still show just after the tap, so the fight gets 3 s to open before the
        // return is waited for.
        wait(3);
        waitUntil([&] { return shows(count); }, 120);
        // Time for the ended fight to be settled before the game closes; closed right after its
        // end, the boss fight further down does get its attempt back.
        wait(6);
        prompts();
        restart();
        wait(5);
        EXPECT_THAT(prompts(), IsEmpty()) << "a fight that ended is not given back";
        enter(button);
        EXPECT_EQ(text(count), "7");
        tap("MainView/btn1");
    }
    // Closed between the boss fight's end and its damage leaving: the attempt goes back, and nothing is ranked.
    enter("btn_Offline");
    tap("BossView/btnFight");
    EXPECT_EQ(nextPrompt(), "战斗结束");
    restart();
    EXPECT_EQ(nextPrompt(10), "上次的战斗没有打完，已退还1次战斗次数");
    // Three boss fights were started. The first and the third were closed too early, so the one
    // upload is the second's.
    EXPECT_THAT(uploads(), testing::SizeIs(1)) << "the boss fight that ended, and only it";
}

TEST_F(Fights, AFightThatCannotBePaidForDoesNotStart) {
    startWithPlayer();
    fieldTeam(1);
    enter("btn_Sports");
    // Three ways to fail: no reply, an error status, and a 200 whose body is not JSON. All have to
    // keep the fight shut, also 2 s later.
    for (const engine::HttpResponse& answer : std::vector<engine::HttpResponse>{{0}, {500}, {200, "<html>"}}) {
        scripted["reducesporttimes"] = answer;
        tap("SportView/btnFight");
        EXPECT_EQ(nextPrompt(1), "网络连接失败");
        wait(2);
        EXPECT_FALSE(shows("SportFightView"));
    }
}

TEST_F(Fights, BossDamageIsUploadedExactlyOnce) {
    startWithPlayer();
    enter("btn_Offline");
    scripted["updatebossrank"] = {0}; // never reached the backend, so it goes with the next
    fightBoss();
    scripted["updatebossrank"] = {500, ""}; // may have been counted, so it does not
    fightBoss();
    scripted.clear();
    delay("updatebossrank", 0, 12); // the reply arrives in the middle of the fourth fight
    fightBoss();
    delay("updatebossrank", 0, 14); // and this one, near the time limit, in the middle of the fifth
    fightBoss();
    fightBoss();

    // The first upload is one fight's damage, and it is lost. The second carries its own and the
    // lost one, hence 2 * one. The last three carry one each, since the 500 is not made up for and
    // the two late replies lead to no repeat.
    const double one = uploads().at(0);
    EXPECT_GT(one, 0);
    EXPECT_THAT(uploads(), testing::Pointwise(testing::DoubleNear(1e-6), {one, 2 * one, one, one, one}));
}

TEST_F(Fights, AnArenaVictoryPaysOnceAndBringsTheNextOpponent) {
    startWithPlayer();
    const domain::PlayerRecord before = player();
    // Numbers come as strings and as plain numbers, and role 2 has hero id 0, which leaves its
    // place empty: pictures 1 and 3 show, 2 does not.
    scripted["getsportdata"] = {200, R"({"name":"对手","fight_value":"12.5","sport_times":"1",
        "role1_heroId":"7","role1_hp":"1","role1_hurt":"1","role2_heroId":0,"role3_heroId":9,"role3_hp":1})"};
    enter("btn_Sports");
    EXPECT_EQ(text("SportView/layer_num"), "对手");
    EXPECT_EQ(text("SportView/monster_fight"), "对方总战力 12.5");
    EXPECT_TRUE(shows("monster_pic1") && !shows("monster_pic2") && shows("monster_pic3"));

    tap("SportView/btnFight");
    wait(1.5);
    EXPECT_EQ(image("Image_monster_3"), domain::ConfigDragon().find(9)->big_path);
    EXPECT_FALSE(shows("Image_monster_2"));

    // This tap comes just before the end, and its start event just after.
    tap("SportFightView/btn_back");
    tap("SportView/btnFight");
    EXPECT_EQ(nextPrompt(1), "战斗胜利!!获得钻石50,金币100");
    wait(3.5);
    EXPECT_THAT(texts("RichLabel"), testing::SizeIs(1)) << "the third enemy's number stays with it";
    tap("SportFightView/btn_back");
    tap("SportView/btnFight");
    EXPECT_FALSE(shows("SportFightView"));

    scripted.clear();
    wait(20);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(text("SportView/last_num"), "7");
    EXPECT_NE(text("SportView/layer_num"), "对手");
    EXPECT_EQ(player().gold, before.gold + 50);
    EXPECT_EQ(player().coin, before.coin + 100);
}

TEST_F(Fights, ACountThatTheLineHasNotBroughtIsNotShownAsNone) {
    startWithPlayer();
    for (const auto& [button, lobby, query] : {std::tuple{"btn_Offline", "BossView", "getbossdata"},
                                               std::tuple{"btn_Sports", "SportView", "getsportdata"}}) {
        SCOPED_TRACE(lobby);
        scripted[query] = {0};
        enter(button);
        wait(1);
        EXPECT_EQ(text(std::string(lobby) + "/last_num"), "未知");
        EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
        scripted.clear();
        tap("MainView/btn1");
        enter(button);
        // Unknown belongs to the failed query alone: with the next good reply the same lobby shows
        // the 8.
        EXPECT_EQ(text(std::string(lobby) + "/last_num"), "8");
        tap("MainView/btn1");
    }
}

TEST_F(Fights, OddRepliesShowNoCountAndAFailedQueryChangesNothing) {
    startWithPlayer();
    // Past the time for which the start's readings of the counts serve.
    wait(BalanceLine::ConfirmedFor + 1);
    scripted["reducebosstimes"] = scripted["reducesporttimes"] = {200, R"({"code":0})"};
    for (const char* reply : {"{}", R"({"boss_times":"0","sport_times":"many","role1_heroId":[]})"}) {
        scripted["getbossdata"] = scripted["getsportdata"] = {200, reply};
        for (const char* button : {"btn_Offline", "btn_Sports"}) {
            enter(button);
            // Of the four cases one gives a count: the boss lobby with "0". The reply "{}" has
            // none, and "many" is no number. A count of 0 is refused for lack of attempts, an
            // unreadable one as a failed connection.
            const bool readable = std::string_view(reply) != "{}" && std::string_view(button) == "btn_Offline";
            EXPECT_EQ(text("last_num"), readable ? "0" : "未知");
            // Without a count that can be read, an attempt that is not answered clearly could not be settled.
            tap("btnFight");
            wait(0.1);
            EXPECT_THAT(prompts(), ElementsAre(readable ? NoAttempts : "网络连接失败"));
            tap("MainView/btn1");
        }
    }
    scripted.erase("reducebosstimes");
    scripted.erase("reducesporttimes");

    // The count of 2 can be read although the opponent cannot: hero 999 gets no picture, and hp
    // and hurt hold no numbers.
    scripted["getsportdata"] = {200, R"({"sport_times":2,"role1_heroId":999,"role1_hp":"x","role1_hurt":null})"};
    enter("btn_Sports");
    scripted["getsportdata"] = {0, ""};
    tap("MainView/btn1");
    enter("btn_Sports");
    EXPECT_EQ(text("last_num"), "2");
    EXPECT_FALSE(shows("monster_pic1"));
    // Nothing is paid from a count that cannot be read now; once it can, the fight is paid for.
    tap("btnFight");
    EXPECT_EQ(nextPrompt(1.1), "网络连接失败");
    scripted.erase("getsportdata");
    wait(1);
    tap("btnFight");
    wait(1.1);
    EXPECT_FALSE(shows("Image_monster_1"));
    // With no enemy in sight the fight is won within 1.1 s; the lobby then returns between 4.9 and
    // 5.1 s after the prompt.
    EXPECT_EQ(nextPrompt(1.1), "战斗胜利!!获得钻石50,金币100");
    wait(4.9);
    EXPECT_FALSE(shows("SportView"));
    waitFor("SportView", 0.2);
}

TEST_F(Fights, ALobbyGivesHelpAndLeadsToTheTeam) {
    startWithPlayer();
    enter("btn_Tower");
    tap("TowerView/btn_help");
    tap("TipLayer/mask");
    tap("TowerView/play_hero_2");
    EXPECT_EQ(player().current_postion, 2);
    EXPECT_EQ(player().current_role, 0);
    EXPECT_TRUE(shows("RoleView"));
}

TEST_F(Fights, ALobbyWhoseValuesFailTellsItAndTheArenaSaysWhyItHasNoOpponent) {
    startWithPlayer();
    scripted["getbossdata"] = {0};
    scripted["getsportdata"] = {0};
    enter("btn_Offline");
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    tap("MainView/btn1");
    enter("btn_Sports");
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_EQ(text("SportView/layer_num"), "对手未能载入");
    EXPECT_EQ(text("SportView/monster_fight"), "稍后再来看看");

    // With the line back, a fresh visit has to bring an opponent without another prompt, and the
    // failure text may not stay.
    scripted.clear();
    tap("MainView/btn1");
    enter("btn_Sports");
    wait(0.5);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_NE(text("SportView/layer_num"), "对手未能载入");
}

} // namespace
} // namespace client
