#include "battle/BattleTest.h"
#include "domain/BattleRewards.h"
#include "domain/Growth.h"
#include "frameworks/components/JsonReader.h"
#include "server/ServerApp.h"

#include <fmt/ranges.h>

#include <chrono>
#include <regex>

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
public:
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
    /// The changes that the save's ledger holds, as written.
    std::vector<std::string> ledgerChanges() const {
        std::vector<std::string> bodies;
        server::DbFile(dataDir.path() / "player.db")
            .run("select body from ledger where kind = 'change' order by key", {},
                 [&bodies](const server::DbFile::Values& row) { bodies.push_back(std::get<std::string>(*row.at(0))); });
        return bodies;
    }
    std::string savedExpand() const {
        std::string expand;
        server::DbFile(dataDir.path() / "player.db")
            .run("select PlayerExpand from player", {},
                 [&expand](const server::DbFile::Values& row) { expand = std::get<std::string>(*row.at(0)); });
        return expand;
    }
    /// Buys ten shards on a sound line: told, paid and given, once.
    void expectASoundPurchase() {
        const std::int64_t gold = atBackend("gold");
        const int shards = held(50001);
        buyInShop(1, 1);
        wait(2);
        closeShop();
        EXPECT_THAT(prompts(), ElementsAre("成功购买10个A级妖兽碎片"));
        EXPECT_EQ(atBackend("gold"), gold - 100);
        EXPECT_EQ(held(50001), shards + 10);
    }

    static int held(int itemId) { return app().bagModel.getItemAmount(itemId); }
    /// Of the hero in the first slot, as the save holds it.
    static const domain::RoleRecord& firstHero() { return *server::sapp().roleDb.get(player().slot(1).role); }
    static int heroLevel() { return firstHero().level; }

    /// The backend's own balance, past the line.
    std::int64_t atBackend(std::string_view field) const { return backendRecord().integer(field).value(); }

    void levelUp() {
        tap("MainView/btn3");
        wait(0.7);
        tap("RoleView/btn_upgrade");
        wait(0.1);
        tap("MainView/btn1");
    }

    /// Pulls of the player record and of the diamonds show their number so, as a spoiled reply would.
    void spoilPulled(std::string_view field, const std::string& value) {
        for (const char* path : {"getplayerdata", "getgolddata", "getcoindata"}) {
            answering[path] = [this, path, field = std::string(field), value] {
                const std::regex number(fmt::format(R"("{}":\d+)", field));
                return engine::HttpResponse{
                    200, std::regex_replace(askBackend(path), number, fmt::format(R"("{}":{})", field, value))};
            };
        }
    }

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
        if (!line.made && reached) told.emplace_back("未完成，暂未扣除100钻石");
        EXPECT_EQ(prompts(), told);
        EXPECT_THAT(sentTo("reducegold"), SizeIs(1));
        // A price that may still be taken counts as spent until it no longer can be.
        if (!line.made && reached) {
            EXPECT_EQ(app().treasury.spendable(domain::Currency::Diamonds), 0);
            wait(BalanceLine::Horizon);
            EXPECT_EQ(app().treasury.spendable(domain::Currency::Diamonds), 100);
        }
        if (player().gold > 0) {
            app().treasury.buy({Balance::Diamonds, -player().gold}, {goods::Loss{}}, {});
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

/// A purchase by touch, and how to count what it gives.
struct Purchase {
    const char* name;
    const char* answered; ///< the path whose answer goes wrong
    const char* paidIn;   ///< the balance that pays
    std::int64_t price;
    bool owed; ///< what it gives is owed, and sent until the backend has made it
    std::function<void(InFlight&)> take;
    std::function<std::int64_t(const InFlight&)> goods;
    std::int64_t each;
};

const Purchase Purchases[] = {
    {"a diamond slot", "reducegold", "gold", 100, false, [](InFlight& game) { game.buyInShop(1, 1), game.closeShop(); },
     [](const InFlight&) -> std::int64_t { return InFlight::held(50001); }, 10},
    {"a coin pack", "addcoin", "gold", 100, true, [](InFlight& game) { game.buyInShop(3, 4), game.closeShop(); },
     [](const InFlight& game) { return game.atBackend("coin"); }, 1000},
    {"a level-up", "reducecoin", "coin", 100, false, [](InFlight& game) { game.levelUp(); },
     [](const InFlight&) -> std::int64_t { return InFlight::heroLevel(); }, 1},
};

TEST_F(InFlight, TwoUnclearAnswersInARowToOneBalanceAreEachSettledOnce) {
    give({.gold = 2000, .coin = 2000, .exp = 100'000});
    const Line made{"made", {200, "{}"}, true};
    const Line notMade{"not made", {200, R"({"code":true})"}, false};
    for (const Purchase& purchase : Purchases) {
        for (const bool secondMade : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, the second {}", purchase.name, secondMade ? "made" : "not made"));
            const std::int64_t money = atBackend(purchase.paidIn);
            const std::int64_t goods = purchase.goods(*this);
            // Slow too, so that the pulls that follow each change overlap it and tell nothing.
            delay(purchase.answered, 0, 1);
            spoil(purchase.answered, made);
            purchase.take(*this);
            wait(3);
            mend();
            spoil(purchase.answered, secondMade ? made : notMade);
            purchase.take(*this);
            wait(3);
            mend();
            delay(purchase.answered, 0, 0);
            wait(65);
            // What is owed is sent again until it is made; a price that was not taken bought nothing.
            const int times = secondMade || purchase.owed ? 2 : 1;
            EXPECT_EQ(money - atBackend(purchase.paidIn), times * purchase.price);
            EXPECT_EQ(purchase.goods(*this) - goods, times * purchase.each);
            // A price not taken holds back a price of other goods that a reading could not tell from it, until the
            // backend can no longer take it.
            if (!secondMade) wait(BalanceLine::Horizon);
            prompts();
        }
    }
}

TEST_F(InFlight, AChangeThatTheBackendMakesAfterTheLineGaveUpOnItIsPaidAndGivenOnce) {
    give({.gold = 2000, .coin = 2000, .exp = 100'000});
    const struct {
        engine::HttpResponse gaveUp;
        double late; ///< past the minute, the change has been judged not made when the backend makes it
    } lines[] = {{{504, "Gateway Time-out"}, 30}, {{0, "", true}, 30}, {{504, ""}, 75}, {{0, "", true}, 150}};
    for (const Purchase& purchase : Purchases) {
        for (const auto& [gaveUp, late] : lines) {
            SCOPED_TRACE(fmt::format("{}, status {}, made {} s late", purchase.name, gaveUp.status, late));
            const std::int64_t money = atBackend(purchase.paidIn);
            const std::int64_t goods = purchase.goods(*this);
            madeLate[purchase.answered] = {gaveUp, late};
            purchase.take(*this);
            wait(3);
            madeLate.clear();
            wait(late + 65);
            EXPECT_EQ(money - atBackend(purchase.paidIn), purchase.price);
            EXPECT_EQ(purchase.goods(*this) - goods, purchase.each);
            // Sent once; what is owed is sent again past the minute, and taken back once it shows twice.
            if (late < 60 || !purchase.owed) {
                EXPECT_THAT(sentTo(purchase.answered), SizeIs(1));
            }
            // Nothing said that nothing was taken while the backend could still take it.
            for (const std::string& told : prompts()) EXPECT_THAT(told, testing::Not(testing::HasSubstr("没有扣除")));
            requests.clear();
        }
    }

    // A fight that the player was told had failed does not start, and its attempt comes back.
    fieldTeam(1);
    enter("btn_Offline");
    madeLate["reducebosstimes"] = {{504, ""}, 30};
    tap("BossView/btnFight");
    wait(3);
    madeLate.clear();
    wait(65);
    EXPECT_FALSE(shows("BossFightView"));
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "已退还1次战斗次数"));
    tap("MainView/btn1");
    enter("btn_Offline");
    EXPECT_EQ(text("BossView/last_num"), "8");
}

TEST_F(InFlight, APulledNumberThatCannotBeABalanceSettlesNothing) {
    give({.gold = 1000});
    // A balance below nothing is a reading: it holds every spend back.
    for (const char* spoiled : {"0.5", "1e15", R"("many")"}) {
        SCOPED_TRACE(spoiled);
        const std::int64_t gold = atBackend("gold");
        const int shards = held(50001);

        // Before a purchase: neither the start's pulls nor the shop's own reading tell what can be spent.
        spoilPulled("gold", spoiled);
        restart();
        wait(3);
        buyInShop(1, 1);
        wait(2);
        closeShop();
        EXPECT_EQ(atBackend("gold"), gold);

        // After one whose answer said nothing: nothing tells whether the price was taken until a pull can.
        answering.clear();
        scripted["reducegold"] = {200, "{}"};
        buyInShop(1, 1);
        wait(1);
        closeShop();
        spoilPulled("gold", spoiled);
        wait(70);
        answering.clear();
        scripted.clear();
        wait(10);
        const std::vector<std::string> told = prompts();
        ASSERT_GE(told.size(), 2U);
        EXPECT_THAT(std::vector(told.end() - 2, told.end()), ElementsAre("网络连接失败", "未完成，暂未扣除100钻石"));
        EXPECT_EQ(atBackend("gold"), gold);
        EXPECT_EQ(held(50001), shards);
        wait(BalanceLine::Horizon);
        EXPECT_EQ(held(50001), shards);
    }
}

TEST_F(InFlight, AGrantThatTheBackendRefusesHoldsUpNothingAndIsAskedAgainLessAndLessOften) {
    give({.gold = 1000, .coin = 1000, .exp = 100'000});
    const std::int64_t coins = atBackend("coin");
    const int level = heroLevel();
    scripted["addcoin"] = {200, R"({"code":0})"};
    buyInShop(3, 4);
    wait(2);
    closeShop();
    EXPECT_THAT(prompts(), ElementsAre("服务器暂未发放，稍后会自动补发"));

    // Spending the same balance goes on, and so does another pack.
    levelUp();
    wait(2);
    EXPECT_EQ(heroLevel(), level + 1);
    buyInShop(3, 4);
    wait(2);
    closeShop();
    EXPECT_EQ(atBackend("coin"), coins - 100);
    EXPECT_EQ(atBackend("gold"), 800);

    requests.clear();
    wait(600);
    EXPECT_THAT(prompts(), ElementsAre("服务器暂未发放，稍后会自动补发")) << "told once for each pack";
    EXPECT_LE(sentTo("addcoin").size(), 30U) << "at most once a minute after the first few tries";
    EXPECT_LE(sentTo("getplayerdata").size(), 40U);

    scripted.clear();
    wait(70);
    EXPECT_EQ(atBackend("coin"), coins - 100 + 2000);
    EXPECT_THAT(prompts(), testing::Each(testing::AnyOf("成功购买1000个金币", "2笔已到账：2000金币")));
}

TEST_F(InFlight, AStrengtheningSettledAtTheNextStartIsGivenAndNotPaidBack) {
    give({.coin = 1000, .exp = 100'000, .items = {{domain::item::DemonStone, 20}}});
    const std::int64_t coins = atBackend("coin");
    const domain::StrengthenCost cost = domain::strengthenCost(0);
    requests.clear();
    tap("MainView/btn3");
    wait(0.7);
    tap("RoleView/btn_add");
    frames();
    delay("reducecoin", 0, 30); // made, and the answer still on its way when the game ends
    tap("btn_addtion");
    wait(0.3);
    restart();
    delay("reducecoin", 0, 0);
    wait(10);
    EXPECT_EQ(firstHero().addition_time, 1);
    EXPECT_EQ(held(domain::item::DemonStone), 20 - cost.stones);
    // Paid once, and not paid back: the restart's few seconds away pay a coin or two.
    EXPECT_THAT(sentTo("reducecoin"), SizeIs(1));
    EXPECT_LT(sum("addcoin", "coin"), cost.coins);
    EXPECT_GE(atBackend("coin"), coins - cost.coins);
    EXPECT_THAT(prompts(), ElementsAre("强化成功"));
}

TEST_F(InFlight, StaminaRegeneratedDuringAnOutageStopsAtTheCap) {
    app().treasury.buy({Balance::Stamina, -5}, {goods::Loss{}}, {});
    wait(2);
    ASSERT_EQ(atBackend("powerValue"), 75);
    scripted["*"] = {0};
    wait(32 * 60);
    scripted.clear();
    wait(60);
    EXPECT_EQ(atBackend("powerValue"), 80);
    prompts();
}

TEST_F(InFlight, ARecordPullThatSaysNothingIsAFailedPullAskedAgainAndNoVerdictOnTheAccount) {
    scripted["getplayerdata"] = {200, "{}"};
    restart();
    wait(12);
    EXPECT_FALSE(shows("AbortlistLayer"));
    scripted.clear();
    wait(8);
    EXPECT_TRUE(app().playerControl.hasPulled());
    EXPECT_FALSE(shows("AbortlistLayer"));
    prompts();
}

TEST_F(InFlight, AnOwedFloorNeverLowersAHigherFloorThatTheBackendHolds) {
    fieldTeam(1);
    const std::int64_t gold = atBackend("gold");
    // Lost on the way, so sent again; meanwhile another device, or a save put back from a copy, left the backend
    // higher.
    scripted["updatelayernum"] = {0};
    enter("btn_Tower");
    tap("TowerView/btnFight");
    waitFor("TowerView", 60);
    scripted.clear();
    askBackend("updatelayernum", R"("layer_num":20)");
    wait(70);
    EXPECT_EQ(atBackend("layer_num"), 20);
    EXPECT_EQ(atBackend("gold"), gold + domain::towerReward(2).gold);
    prompts();
}

TEST_F(InFlight, RewardsPaidAfterAnOutageAreToldInOneSummary) {
    scripted["*"] = {0};
    for (int win = 0; win < 16; ++win) {
        app().treasury.owe({{Balance::Diamonds, 5}, {Balance::Coin, 10}}, {.told = "战斗胜利!!获得钻石5,金币10"});
    }
    wait(120);
    prompts();
    scripted.clear();
    wait(60);
    EXPECT_THAT(prompts(), ElementsAre("16笔已到账：80钻石，160金币"));
}

TEST_F(InFlight, AnOwedEntryThatCannotBeReadIsKeptAsWrittenAndTheOthersArePaid) {
    const std::int64_t coins = atBackend("coin");
    const std::int64_t gold = atBackend("gold");
    stop();
    const std::string unreadable = R"({"amount":"500","balance":"coin","group":2,"id":2,"sent":false})";
    const std::string column =
        fmt::format(R"({{"owed":[{},{},{}]}})", R"({"amount":300,"balance":"coin","group":1,"id":1,"sent":false})",
                    unreadable, R"({"amount":20,"balance":"gold","group":3,"id":3,"sent":false})");
    const auto path = dataDir.path() / "player.db";
    server::DbFile(path).run("update player set PlayerExpand = ?", {domain::Value(column)});
    start();
    wait(10);
    // The start's few seconds away pay a coin or two.
    EXPECT_THAT(atBackend("coin") - coins, testing::AllOf(testing::Ge(300), testing::Lt(310)));
    EXPECT_EQ(atBackend("gold"), gold + 20);
    EXPECT_EQ(console.count("cannot be read"), 1);
    EXPECT_THAT(ledgerChanges(), ElementsAre(unreadable)) << "moved into the ledger as written";
    EXPECT_THAT(savedExpand(), testing::Not(testing::HasSubstr("owed")));
    prompts();
}

TEST_F(InFlight, AReadingWrongByOneBeforeASpendThatIsNotMadeCostsNothingAndTheNextPurchaseIsSound) {
    give({.gold = 5000});
    const std::int64_t gold = atBackend("gold");
    const int shards = held(50001);
    // The slot's own reading of the balance is one too many, once; the purchase's answer says nothing, and it is
    // never made.
    int asked = 0;
    answering["getgolddata"] = [this, &asked, gold] {
        const std::string reply = askBackend("getgolddata");
        if (++asked > 1) return engine::HttpResponse{200, reply};
        return engine::HttpResponse{
            200, std::regex_replace(reply, std::regex(R"("gold":\d+)"), fmt::format(R"("gold":{})", gold + 1))};
    };
    scripted["reducegold"] = {200, "{}"};
    buyInShop(1, 1);
    wait(3);
    closeShop();
    mend();
    answering.clear();
    wait(130);
    EXPECT_EQ(atBackend("gold"), gold);
    EXPECT_EQ(held(50001), shards);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "未完成，暂未扣除100钻石"));
    expectASoundPurchase();
}

TEST_F(InFlight, TheMinuteIsMeasuredOnAClockThatTheDevicesClockCannotMove) {
    constexpr double Hour = 3600;
    give({.gold = 1000});
    const std::int64_t gold = atBackend("gold");
    const int shards = held(50001);

    // An hour behind as a purchase leaves, which the backend makes 25 s later; set right before the next start.
    setClockWrong(-Hour);
    madeLate["reducegold"] = {{504, ""}, 25};
    buyInShop(1, 1);
    wait(3);
    madeLate.clear();
    setClockWrong(0);
    restart();
    wait(90);
    EXPECT_EQ(atBackend("gold"), gold - 100);
    EXPECT_EQ(held(50001), shards + 10);
    for (const std::string& told : prompts()) EXPECT_THAT(told, testing::Not(testing::HasSubstr("扣除")));

    // A day ahead as purchases fail, one before it reaches the backend and one that the backend never makes; set
    // right, a purchase goes through at once.
    setClockWrong(24 * Hour);
    for (const engine::HttpResponse& failed : {engine::HttpResponse{0}, {504, ""}}) {
        scripted["reducegold"] = failed;
        buyInShop(1, 1);
        wait(2);
        closeShop();
        scripted.clear();
        wait(70);
    }
    setClockWrong(0);
    EXPECT_EQ(atBackend("gold"), gold - 100);
    prompts();
    expectASoundPurchase();
}

TEST_F(InFlight, ALateSuccessIsToldAtTheNextStartWhenTheGameClosedBeforeItsWord) {
    give({.gold = 1000});
    const int shards = held(50001);
    madeLate["reducegold"] = {{504, ""}, 20};
    buyInShop(1, 1);
    wait(3);
    closeShop();
    madeLate.clear();
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    // Closed in the second between the goods and their word.
    waitUntil([&] { return held(50001) > shards; }, 60);
    EXPECT_THAT(prompts(), testing::IsEmpty());
    restart();
    wait(3);
    EXPECT_THAT(prompts(), Contains("成功购买10个A级妖兽碎片"));
    restart();
    wait(3);
    EXPECT_THAT(prompts(), testing::Not(Contains("成功购买10个A级妖兽碎片")));
    EXPECT_EQ(held(50001), shards + 10);
}

TEST_F(InFlight, OwedEntriesThatCannotBeRealAreKeptAsWrittenAndActedOnByNothing) {
    const std::int64_t gold = atBackend("gold");
    const std::int64_t coins = atBackend("coin");
    const int shards = held(50001);
    stop();
    const auto price = [gold](int id, const std::string& goods) {
        return fmt::format(
            R"({{"amount":-100,"balance":"gold","before":[{},0],"goods":[{}],"group":{},"id":{},"sent":true}})", gold,
            goods, id, id);
    };
    const std::vector<std::string> unreal{
        price(1, R"({"count":10,"id":-5,"kind":"items"})"),
        price(2, R"({"count":10,"id":99999,"kind":"items"})"),
        price(3, R"({"count":2147483647,"id":50001,"kind":"items"})"),
        R"({"amount":4611686018427387904,"balance":"coin","group":4,"id":4,"sent":false})",
    };
    const std::string sound = R"({"amount":20,"balance":"gold","group":5,"id":5,"sent":false})";
    const auto path = dataDir.path() / "player.db";
    const auto setOwed = [&path](const std::string& owed) {
        server::DbFile(path).run("update player set PlayerExpand = ?", {domain::Value(R"({"owed":)" + owed + "}")});
    };
    setOwed(fmt::format("[{},{}]", fmt::join(unreal, ","), sound));
    start();
    wait(10);
    EXPECT_EQ(atBackend("gold"), gold + 20);
    EXPECT_THAT(atBackend("coin") - coins, testing::Lt(10)) << "the start's few seconds away pay a coin or two";
    EXPECT_EQ(held(50001), shards);
    EXPECT_EQ(ledgerChanges(), unreal);
    prompts();

    // A list that is no list stops the start by name, and changes nothing.
    stop();
    for (const char* owed : {R"({"id":1})", R"("many")", "5", "null"}) {
        SCOPED_TRACE(owed);
        setOwed(owed);
        const auto before = dataDir.files();
        requests.clear();
        EXPECT_THAT([this] { start(); }, testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                                             testing::HasSubstr(path.string()), testing::HasSubstr("not a list"))));
        EXPECT_THAT(sentTo("*"), testing::IsEmpty());
        EXPECT_THAT(dataDir.changedSince(before), testing::IsEmpty());
    }
    setOwed("[]");
}

TEST_F(InFlight, AHundredThousandDamagedEntriesCostPlayNothing) {
    const std::int64_t gold = atBackend("gold");
    stop();
    std::string list = R"({"amount":20,"balance":"gold","group":1,"id":1,"sent":false})";
    for (int id = 2; id <= 100'001; ++id) {
        list += fmt::format(R"(,{{"amount":-1,"balance":"coin","goods":[{{"count":1,"id":99999,"kind":"items"}}],)"
                            R"("group":{},"id":{},"sent":false}})",
                            id, id);
    }
    server::DbFile(dataDir.path() / "player.db")
        .run("update player set PlayerExpand = ?", {domain::Value(R"({"owed":[)" + list + "]}")});
    start();
    // Past the start's reading of the time away, which reads the whole column once.
    wait(10);
    EXPECT_EQ(atBackend("gold"), gold + 20);
    const auto began = std::chrono::steady_clock::now();
    wait(0.5);
    // Half a second of play took ten before.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 1.0);
    prompts();
}

} // namespace
} // namespace client
