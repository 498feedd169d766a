#include "battle/BattleTest.h"
#include "domain/BattleRewards.h"
#include "frameworks/components/JsonReader.h"

namespace client {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::SizeIs;

/// How a change's answer went wrong, and whether the backend made the change all the same.
struct Line {
    const char* name;
    engine::HttpResponse answer;
    bool made;
};
const Line Lines[] = {
    {"made, answered with nothing", {200, "{}"}, true},
    {"made, answered with an empty code", {200, R"({"code":""})"}, true},
    {"made, answered with a code of null", {200, R"({"code":null})"}, true},
    {"made, answered with a list", {200, "[]"}, true},
    {"made, answered spoiled", {200, "<html>"}, true},
    {"made, answered with an error", {502, ""}, true},
    {"not made, down", {0}, false},
    {"not made, answered with nothing", {200, "{}"}, false},
    {"not made, answered with a code of true", {200, R"({"code":true})"}, false},
};

/// Money on a line that loses or spoils answers: whatever the answer, the backend's balances and the save agree.
class InFlight : public BattleTest {
protected:
    void SetUp() override { startWithPlayer(); }

    /// The path's answers go wrong so, from now on.
    void spoil(const std::string& path, const Line& line) {
        (line.made ? answeredAfter : scripted)[path] = line.answer;
    }
    void mend() {
        answeredAfter.clear();
        scripted.clear();
    }

    void buyInShop(int page, int slot) {
        tap("btn_Shop");
        for (int turn = 1; turn < page; ++turn) tap("Button_next");
        tap(fmt::format("Image_shop_{0}/btn_{0}", slot));
    }
    void closeShop() { touch({5, 5}); }

    static int held(int itemId) { return app().bagModel.getItemAmount(itemId); }

    /// The sum of `field` over the requests that have reached that path since they were last cleared.
    double sum(const std::string& path, std::string_view field) const {
        double total = 0;
        for (const std::string& body : sentTo(path))
            total += frameworks::JsonReader::parse(body)->number(field).value();
        return total;
    }
};

TEST_F(InFlight, AShopPurchaseIsPaidAndGivenOnceOrNeitherWhateverItsPaymentsAnswerSays) {
    for (const Line& line : Lines) {
        SCOPED_TRACE(line.name);
        give({.gold = 100});
        const std::int64_t gold = player().gold;
        const int shards = held(50001);

        spoil("reducegold", line);
        buyInShop(1, 1);
        wait(1);
        closeShop();
        mend();
        // What was not made is known so only once the backend can no longer be working on it.
        const bool reached = line.answer.status != 0 || line.answer.reached;
        wait(line.made || !reached ? 8 : 65);
        EXPECT_EQ(player().gold, gold - (line.made ? 100 : 0));
        EXPECT_EQ(held(50001), shards + (line.made ? 10 : 0));
        // The player hears that the answer did not come, and then what it came to.
        std::vector<std::string> told{"网络连接失败"};
        if (line.made) told.emplace_back("成功购买10个A级妖兽碎片");
        if (!line.made && reached) told.emplace_back("未完成，没有扣除100钻石");
        EXPECT_EQ(prompts(), told);
        EXPECT_THAT(sentTo("reducegold"), SizeIs(1));
        if (player().gold > 0) {
            app().treasury.buy({Balance::Gold, -player().gold}, {goods::Loss{}}, {});
            wait(1);
        }
        requests.clear();
    }
}

TEST_F(InFlight, APaymentWhoseAnswerAGameClosedOrKilledNeverHeardIsSettledAtTheNextStart) {
    give({.gold = 600});
    delay("reducegold", 0, 30);
    buyInShop(1, 1);
    wait(0.1);
    restart();
    delay("reducegold", 0, 0);
    wait(8);
    EXPECT_THAT(prompts(), Contains("成功购买10个A级妖兽碎片"));
    EXPECT_EQ(player().gold, 500);
    EXPECT_EQ(held(50001), 10);

    // A stamina pack whose stamina cannot be granted yet is owed, across a restart, and granted once.
    const std::int64_t stamina = player().powerValue;
    scripted["addpowervalue"] = {0};
    buyInShop(3, 2);
    wait(2);
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(player().powerValue, stamina);
    restart();
    scripted.clear();
    wait(8);
    EXPECT_EQ(player().powerValue, stamina + 10);
    EXPECT_THAT(prompts(), Contains("成功购买10点体力值"));
    restart();
    wait(8);
    EXPECT_EQ(player().powerValue, stamina + 10);
}

TEST_F(InFlight, AnAttemptThatWasSpentWithoutAClearAnswerIsGivenBack) {
    fieldTeam(1);
    for (const auto& [button, lobby, spend, grant, field] :
         {std::tuple{"btn_Offline", "BossView", "reducebosstimes", "addbosstimes", "boss_times"},
          {"btn_Sports", "SportView", "reducesporttimes", "addsporttimes", "sport_times"}}) {
        SCOPED_TRACE(lobby);
        requests.clear();
        enter(button);
        answeredAfter[spend] = {200, "{}"};
        tap(std::string(lobby) + "/btnFight");
        wait(3);
        answeredAfter.clear();
        EXPECT_FALSE(shows(std::string(lobby) == "BossView" ? "BossFightView" : "SportFightView"));
        wait(8);
        EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "已退还1次战斗次数"));
        EXPECT_NEAR(sum(grant, field), 1, 0.01) << "an hour's attempt, and a few seconds away";
        tap("MainView/btn1");
        enter(button);
        EXPECT_EQ(text(std::string(lobby) + "/last_num"), "8");
        tap("MainView/btn1");
    }
}

TEST_F(InFlight, AChangeWhoseAnswerWasLostToAKillIsSettledAtTheNextStart) {
    fieldTeam(1);
    give({.gold = 1000, .coin = 20'000});
    const struct {
        const char* path;
        std::function<void()> take;
        std::function<bool()> given;
    } changes[] = {
        {"reducegold", [this] { buyInShop(1, 1); }, [] { return held(50001) == 10; }},
        {"reducecoin", [this] { buyInShop(2, 6); }, [] { return held(60002) == 10; }},
        {"reducegold", [this] { buyInShop(3, 6); }, [] { return player().coin >= 18'000; }},
    };
    std::int64_t gold = player().gold;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.path);
        delay(change.path, 0, 30); // made, and the answer still on its way when the game ends
        change.take();
        wait(0.2);
        restart();
        delay(change.path, 0, 0);
        wait(10);
        EXPECT_TRUE(change.given());
        tap("MainView/btn1");
    }
    EXPECT_EQ(player().gold, gold - 100 - 300);
}

TEST_F(InFlight, ALevelAndATowerFloorArePaidOnceWhenTheirAnswersSayNothing) {
    fieldTeam(1);
    give({.coin = 10'000});
    const std::int64_t coins = player().coin;
    const domain::PlayerRecord before = player();

    answeredAfter["updatelayernum"] = {200, "{}"};
    enter("btn_Tower");
    tap("TowerView/btnFight");
    waitFor("TowerView", 60);
    answeredAfter.clear();
    wait(8);
    const domain::Purse reward = domain::towerReward(2);
    EXPECT_THAT(prompts(),
                ElementsAre("网络连接失败", fmt::format("战斗胜利!!获得钻石{},金币{}", reward.gold, reward.coin)));
    EXPECT_EQ(player().layer_num, 2);
    EXPECT_THAT(sentTo("updatelayernum"), SizeIs(1));
    EXPECT_EQ(player().gold, before.gold + reward.gold);
    EXPECT_EQ(player().coin, coins + reward.coin);
}

TEST_F(InFlight, TimeAwayWhoseGrantsWereMadeButAnsweredBadlyIsNotPaidAgain) {
    const std::pair<const char*, const char*> grants[] = {{"AddExp", "addExp"}, {"addcoin", "coin"}};
    for (const auto& [path, field] : grants) {
        SCOPED_TRACE(path);
        requests.clear();
        answeredAfter[path] = {200, "{}"};
        restart(3600);
        wait(10);
        answeredAfter.clear();
        const double hour = sum(path, field);
        EXPECT_GT(hour, 100);
        requests.clear();
        restart();
        wait(10);
        // Only the few seconds of the start itself are away.
        EXPECT_LT(sum(path, field), hour / 100);
    }
}

} // namespace
} // namespace client
