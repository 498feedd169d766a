#include <fmt/format.h>

#include <fstream>
#include <string>

#include "app/base/BalanceLine.h"
#include "battle/BattleTest.h"
#include "server/ServerApp.h"

namespace client {
namespace {

/// How long after it left the backend may still make a change.
constexpr double Horizon = BalanceLine::Horizon;
/// Long enough for a change sent twice to have passed both horizons.
constexpr double Settled = 2 * Horizon + 120;

/// Money against a backend whose answers are well formed but late: it makes each change a while after a gateway has
/// answered 504, up to the horizon.
class LateLine : public BattleTest {
protected:
    void SetUp() override { startWithPlayer(); }

    std::int64_t atBackend(std::string_view field) const { return backendRecord().integer(field).value(); }
    static int shards() { return app().bagModel.getItemAmount(50001); }

    void tapInShop(int page, int slot) {
        tap("btn_Shop");
        for (int turn = 1; turn < page; ++turn) tap("Button_next");
        tap(fmt::format("Image_shop_{0}/btn_{0}", slot));
        touch({5, 5});
    }
    void buyCoinPack() { tapInShop(3, 4); }
    void buyShards() { tapInShop(1, 1); }

    /// Bytes that this process has written so far.
    static std::int64_t written() {
        std::ifstream io("/proc/self/io");
        for (std::string key; io >> key;) {
            std::int64_t bytes = 0;
            io >> bytes;
            if (key == "wchar:") return bytes;
        }
        return 0;
    }
};

TEST_F(LateLine, AGrantMadeLateIsHadOnceHoweverLateItsSendsLand) {
    give({.gold = 1000});
    for (const double late : {150.0, 300.0, 450.0, 590.0}) {
        SCOPED_TRACE(late);
        const std::int64_t coins = atBackend("coin");
        const std::int64_t gold = atBackend("gold");
        madeLate["addcoin"] = {{504, "Gateway Time-out"}, late};
        buyCoinPack();
        wait(Settled);
        madeLate.clear();
        wait(Horizon);
        EXPECT_EQ(atBackend("coin") - coins, 1000) << "made once, or a second making taken back";
        EXPECT_EQ(gold - atBackend("gold"), 100);
        prompts();
    }
}

TEST_F(LateLine, AGameClosedAfterATakeBackHasTheGrantOnce) {
    give({.gold = 1000});
    for (const double closedAt : {220.0, 240.0, 260.0}) {
        SCOPED_TRACE(closedAt);
        const std::int64_t coins = atBackend("coin");
        madeLate["addcoin"] = {{504, "Gateway Time-out"}, 150};
        buyCoinPack();
        wait(closedAt);
        restart();
        wait(Settled);
        madeLate.clear();
        wait(Horizon);
        // The start's few moments away pay a coin or two.
        EXPECT_THAT(atBackend("coin") - coins, testing::AllOf(testing::Ge(1000), testing::Le(1005)));
        prompts();
    }
}

TEST_F(LateLine, ASecondTapSpendsOnlyWhatIsThereWhileAPriceMayStillLand) {
    give({.gold = 150 - static_cast<int>(player().gold)});
    ASSERT_EQ(atBackend("gold"), 150);
    madeLate["reducegold"] = {{504, "Gateway Time-out"}, 100};
    buyShards();
    wait(70);
    madeLate.clear();
    buyShards();
    EXPECT_THAT(prompts(), testing::Contains("钻石数量不够"));
    wait(Settled);
    EXPECT_EQ(atBackend("gold"), 50) << "the first price, taken late, and no second";
    EXPECT_EQ(shards(), 10) << "given for the price taken late";
}

TEST_F(LateLine, AFightPaidForWhileManyChangesSettleStartsAndEndsAsAnyOther) {
    fieldTeam(1);
    const std::int64_t coins = atBackend("coin");
    // Sixty-six grants that the backend cannot make yet, taken up again by a start; they settle while a boss fight is
    // paid for, whose answer comes once they are all made.
    scripted["addcoin"] = {0};
    for (int grant = 0; grant < 66; ++grant) app().treasury.owe({{Balance::Coin, 1}}, {});
    wait(1);
    restart();
    scripted.clear();
    delay("addcoin", 0, 0.2);
    wait(6);
    if (shows("OfflineView")) touch({5, 5});
    delay("reducebosstimes", 0, 14);
    enter("btn_Offline");
    tap("BossView/btnFight");
    waitFor("BossFightView", 20);
    delay("reducebosstimes", 0, 0);
    delay("addcoin", 0, 0);
    waitFor("BossView", 90);
    wait(Settled);
    EXPECT_EQ(text("BossView/last_num"), "7");
    EXPECT_THAT(prompts(), testing::Not(testing::Contains(testing::HasSubstr("已退还"))));
    // The start's few moments away pay a coin or two.
    EXPECT_THAT(atBackend("coin") - coins, testing::AllOf(testing::Ge(66), testing::Le(71)));
}

TEST_F(LateLine, NewsOfGroupsMadeAcrossAStartTellsAllThatTheyGave) {
    // Two rewards whose experience is made before the game closes, and whose coins only after the next start.
    scripted["addcoin"] = {0};
    app().treasury.owe({{Balance::Exp, 500}, {Balance::Coin, 300}}, {.told = "获得经验500，金币300个"});
    app().treasury.owe({{Balance::Exp, 200}, {Balance::Coin, 100}}, {.told = "获得经验200，金币100个"});
    wait(5);
    restart();
    scripted.clear();
    wait(30);
    EXPECT_THAT(prompts(), testing::Contains("2笔已到账：400金币，700经验"));
}

TEST_F(LateLine, ARecordPulledOnceWithTheFloorTooHighRaisesTheFloorByOne) {
    fieldTeam(60);
    const std::int64_t floor = atBackend("layer_num");
    // One pull shows the floor one too high, and none comes after it before the fight.
    answering["getplayerdata"] = [this] {
        std::string record = askBackend("getplayerdata");
        const std::string field = R"("layer_num":)";
        const std::size_t at = record.find(field) + field.size();
        const std::size_t end = record.find_first_not_of("0123456789", at);
        record.replace(at, end - at, std::to_string(std::stoll(record.substr(at, end - at)) + 1));
        return engine::HttpResponse{200, record};
    };
    app().playerControl.requestServer();
    wait(2);
    answering.clear();
    scripted["getplayerdata"] = {0};
    enter("btn_Tower");
    tap("TowerView/btnFight");
    waitFor("TowerFightView/btn_back", 2);
    waitFor("TowerView", 60);
    scripted.clear();
    wait(10);
    EXPECT_EQ(atBackend("layer_num"), floor + 1);
    prompts();
}

TEST_F(LateLine, AFightClosedOnAfterHalfAnHourAwayLeavesTheNextStartFreeToFight) {
    fieldTeam(1);
    for (int attempt = 0; attempt < 4; ++attempt) askBackend("reducebosstimes");
    // Half an hour away, on a line that answers the attempts late and with nothing: its half hour of attempts waits
    // for a whole one, and holds up no fight. A boss fight is then closed on.
    answeredAfter["addbosstimes"] = {200, "{}"};
    restart(1800);
    delay("addbosstimes", 0, 30);
    wait(6);
    if (shows("OfflineView")) touch({5, 5});
    enter("btn_Offline");
    tap("BossView/btnFight");
    waitFor("BossFightView", 5);
    wait(1.5);
    restart();
    answeredAfter.clear();
    delay("addbosstimes", 0, 0);
    EXPECT_EQ(nextPrompt(10), "上次的战斗没有打完，已退还1次战斗次数");
    enter("btn_Offline");
    tap("BossView/btnFight");
    waitFor("BossFightView", 5);
    prompts();
}

TEST_F(LateLine, AWinThatTheSaveCouldNotWriteDownRaisesNoFloorOnTheScreen) {
    fieldTeam(60);
    const std::int64_t floor = atBackend("layer_num");
    enter("btn_Tower");
    const std::string shown = text("TowerView/layer_num");
    // No write of the player or of the changes is kept, and no record can be pulled to set the screen right.
    const std::pair<const char*, const char*> writes[] = {{"update", "player"}, {"insert", "ledger"}};
    const auto lose = [&writes](bool lost) {
        for (const auto& [write, table] : writes) {
            const std::string trigger = fmt::format("lost_{}", table);
            server::sapp().playerDb.exec(
                lost ? fmt::format("create temp trigger {} before {} on {} begin select raise(abort, 'full'); end",
                                   trigger, write, table)
                     : "drop trigger " + trigger);
        }
    };
    scripted["getplayerdata"] = {0};
    lose(true);
    tap("TowerView/btnFight");
    waitFor("TowerFightView/btn_back", 2);
    waitFor("TowerView", 60);
    lose(false);
    EXPECT_EQ(text("TowerView/layer_num"), shown);
    scripted.clear();
    wait(10);
    EXPECT_EQ(atBackend("layer_num"), floor);
    prompts();
}

TEST_F(LateLine, ASettlementWritesItsOwnRowsHoweverLongTheListOfChanges) {
    // A list of 100,000 changes that cannot be real, which an earlier game could leave: it is kept, and acted on by
    // nothing, and no settlement writes it again.
    stop();
    std::string list = R"({"amount":-1,"balance":"coin","goods":[{"count":1,"id":99999,"kind":"items"}],"id":1})";
    for (int id = 2; id <= 100'000; ++id) {
        list += fmt::format(
            R"(,{{"amount":-1,"balance":"coin","goods":[{{"count":1,"id":99999,"kind":"items"}}],"id":{}}})", id);
    }
    server::DbFile(dataDir.path() / "player.db")
        .run("update player set PlayerExpand = ?", {domain::Value(R"({"owed":[)" + list + "]}")});
    start();
    wait(10);
    give({.gold = 1000});
    const std::int64_t before = written();
    for (int purchase = 0; purchase < 5; ++purchase) {
        buyShards();
        wait(2);
    }
    wait(60);
    EXPECT_EQ(shards(), 50);
    // The list alone is 7 MB, which each settlement wrote, with as much again for its journal.
    EXPECT_LT(written() - before, 10'000'000) << "bytes written for five purchases and a minute of play";
}

} // namespace
} // namespace client
