/*
 * Plays the game against save databases on disk and breaks one write, request or file at a chosen
 * moment, to see that a step is kept whole or not at all. A test starts the game, plants the
 * fault, drives the screen by taps, and then compares prompts, models and files with what they
 * were before. Faults planted as SQL triggers live in the open connection, so they go in after a
 * start and are gone after a restart. Damage done directly to the files comes after a stop and
 * before the next start.
 */
#include "TeamPlay.h"
#include "engine/core/FileUtils.h"
#include "server/ServerApp.h"

namespace client {
namespace {

using namespace domain;
using server::sapp;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view SaveFailed = "保存失败：存储空间不足或存档无法写入";

/// Steps of several writes, of which one is lost as to a crash or a full disk.
class Interruption : public TeamPlay {
protected:
    // Left empty so that nothing is started beforehand: each test calls start() or
    // startWithPlayer() itself, after whatever it has to arrange first.
    void SetUp() override {}

    // The same button also opens boxes and exchanges pieces in other tests, so the selected item
    // decides what the tap does.
    void mergeShards(int shard) {
        openBag();
        selectItem(shard);
        tap("btnSale");
        wait(Settled);
    }
    void buyShards() {
        tap("MainView/btn_Shop");
        tap("Image_shop_1/btn_1");
        wait(Settled);
    }

    /// The statement that makes such writes fail until the game is closed. "rollback" also ends their transaction.
    static std::string failing(std::string_view writes, std::string_view how = "abort") {
        // failing("insert on item") gives "create temp trigger lost before insert on item begin
        // select raise(abort, 'full'); end". SQLite keeps a temp trigger with the connection, not
        // in the database file, so planting it changes no saved byte. The name is fixed, so a
        // second trigger on the same connection needs a drop or a restart first. Abort undoes the
        // failing statement and leaves the transaction open for the caller to roll back.
        return fmt::format("create temp trigger lost before {} begin select raise({}, 'full'); end", writes, how);
    }
};

TEST_F(Interruption, ACreationIsKeptWholeOrNotAtAll) {
    // Each loss hits a different table of the creation. The last one lets updates of player pass
    // until one puts a hero into the first team place, so it strikes late, and it ends the
    // transaction itself.
    const std::function<void()> losses[] = {
        [] { sapp().loginDb.exec(failing("update on login")); },
        [] { sapp().roleDb.exec(failing("insert on role")); },
        [] { sapp().playerDb.exec(failing("update on player when new.role1 > 0", "rollback")); },
    };
    for (const auto& lose : losses) {
        start();
        lose();
        tap("btnSkip");
        wait(0.1);
        EXPECT_THAT(prompts(), ElementsAre(SaveFailed));
        EXPECT_TRUE(sapp().playerDb.getAll().empty());
        EXPECT_THAT(sapp().loginDb.slots().players, ElementsAre(0, 0, 0));
        EXPECT_TRUE(sapp().roleDb.getAll().empty());

        // Closing the game drops the trigger, so the very same tap must now succeed and fill the
        // first slot with player 1.
        restart();
        tap("btnSkip");
        wait(1);
        openTeam();
        EXPECT_THAT(sapp().loginDb.slots().players, ElementsAre(1, 0, 0));
        EXPECT_EQ(app().playerModel.slot(1), (TeamSlot{1, hero(1).hero_order}));

        // The files are removed with the game closed, and the next loss needs an empty directory
        // to be offered a creation again.
        stop();
        for (const auto& file : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove(file);
    }
}

TEST_F(Interruption, APurchaseThatTheSaveCouldNotWriteDownCostsNothingAndTheNextOneGoesThrough) {
    startWithPlayer();
    // A purchase costs 100 and a round makes two, the first of which may or may not be paid. Two
    // rounds therefore spend at most 400.
    give({.gold = 400});
    for (const std::string_view lost : {"insert on ledger", "update on item"}) {
        SCOPED_TRACE(lost);
        const std::int64_t gold = app().playerModel.gold;
        const int shards = held(shardOf(Grade::A));
        sapp().playerDb.exec(failing(lost));
        buyShards();
        wait(6);
        // The game stays open in this test, so the trigger is dropped by hand. Otherwise the
        // second purchase would fail too, and the next round could not create a trigger of the
        // same name.
        sapp().playerDb.exec("drop trigger lost");
        touch({5, 5});
        wait(6);
        app().playerControl.requestServer(); // the save's own balance is older than the backend's
        wait(1);
        // The purchase was not written down, or was paid and is given once the save keeps it.
        const bool paid = app().playerModel.gold < gold;
        EXPECT_EQ(held(shardOf(Grade::A)), shards + (paid ? 10 : 0));
        // Reads the messages so far and discards them, so that the check below sees those of the
        // second purchase.
        prompts();

        buyShards();
        wait(2);
        touch({5, 5});
        EXPECT_THAT(prompts(), Contains("成功购买10个A级妖兽碎片"));
        // From 400 gold and no shards, a paid first purchase leads to 300 and 10, then 200 and 20.
        // An unpaid one stays at 400 and 0, then leads to 300 and 10.
        EXPECT_EQ(app().playerModel.gold, gold - (paid ? 200 : 100));
        EXPECT_EQ(held(shardOf(Grade::A)), shards + (paid ? 20 : 10));
    }
}

TEST_F(Interruption, TheNextStartFinishesACreationThatAnOlderGameLeftHalfDone) {
    // Such a game wrote the player, its slot, its first hero and the team one after the other.
    const std::map<std::string, std::string> halves[] = {
        {{"login", "update login set player1 = 0"}, {"role", "delete from role"}},
        {{"role", "delete from role"}},
        {{"player", "update player set updateTime = 0"}},
    };
    // Every half loses its team in the statement shared by all rounds. The first has also lost
    // slot and hero, the second the hero, and the third still has both. Keys are file names
    // without ".db".
    for (const auto& half : halves) {
        // The backend never hears of the team, so it cannot bring it back.
        scripted["updateplayerdata"] = {};
        startWithPlayer();
        stop();
        server::DbFile(dataDir.path() / "player.db").run("update player set role1 = 0, role1_heroId = 0");
        for (const auto& [table, statement] : half) server::DbFile(dataDir.path() / (table + ".db")).run(statement);
        // The empty answer served the preparation alone and is withdrawn before the start under
        // test.
        scripted.clear();
        now += 60;
        start();
        wait(1);

        openTeam();
        EXPECT_THAT(sapp().loginDb.slots().players, ElementsAre(1, 0, 0));
        // Exactly one: the hero has to be made where it was deleted, and not made twice where it
        // was still there.
        EXPECT_EQ(app().roleModel.roles.size(), 1U);
        EXPECT_EQ(app().playerModel.slot(1), (TeamSlot{1, hero(1).hero_order}));

        stop();
        for (const auto& file : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove(file);
    }
}

// The counterpart of the test above: here the empty team and the empty hero list are the player's
// own doing, so a start must not take them for an unfinished creation.
TEST_F(Interruption, AFirstHeroThatWasRestedOrDecomposedDoesNotComeBack) {
    startWithPlayer();
    app().playerControl.SavePlayerRoleInfo(1, 0, 0);
    restart();
    wait(1);
    EXPECT_THAT(slots(), ElementsAre(0, 0, 0));

    app().roleControl.DelRoleId(1);
    restart();
    // The heroes are asked for again, so that the empty list speaks for the save and not for a
    // model that was just not filled.
    app().roleControl.requestRoleAllInfo();
    EXPECT_TRUE(app().roleModel.roles.empty());
}

TEST_F(Interruption, AnExchangeInTheBagIsKeptWholeOrNotAtAll) {
    constexpr int Piece = 20001;
    const int shard = shardOf(Grade::A);
    startWithPlayer();
    give({.items = {{shard, 8}, {item::MagicBox, 1}, {Piece, 1}}});
    // Keyed by item rather than by stack, so a stack that comes back under another id still
    // compares equal. Two stacks of one item would show just the later count, which is why the
    // setup gives one of each.
    const auto stacks = [] {
        std::map<int, int> counts;
        for (const auto& [id, stack] : app().bagModel.items) counts[stack.itemId] = stack.num;
        return counts;
    };
    const auto before = stacks();

    for (const std::string& loss :
         {failing("insert on item"), failing("update on item"), failing("update on item", "rollback")}) {
        restart();
        wait(1);
        sapp().itemDb.exec(loss);
        prompts();
        // Three exchanges follow in a row under the same trigger: one on the boss screen, then the
        // box and the piece in the bag. Each must fail by itself, hence three prompts.
        tap("MainView/btn_Boss");
        tap("Button_A");
        closeDialog();
        openBag();
        selectItem(item::MagicBox);
        tap("btnSale");
        tap("tab3");
        selectItem(Piece);
        tap("btnSale");
        EXPECT_EQ(stacks(), before) << loss;
        EXPECT_THAT(prompts(), ElementsAre(SaveFailed, SaveFailed, SaveFailed)) << "and nothing is announced";
    }
    // Three losses times three exchanges make nine.
    EXPECT_EQ(console.count("transaction error"), 9);
}

TEST_F(Interruption, ASaveThatLostItsPlayerOrItsBagStopsTheStartAndAsksTheBackendNothing) {
    startWithPlayer();
    give({.items = {{item::HpPotion, 5}}});
    stop();
    const auto whole = dataDir.files();

    const struct {
        const char* name;
        bool removed;
    } losses[] = {{"player.db", true}, {"player.db", false}, {"item.db", true}, {"item.db", false}};
    for (const auto& loss : losses) {
        const auto path = dataDir.path() / loss.name;
        SCOPED_TRACE(path.string() + (loss.removed ? " removed" : " emptied"));
        if (loss.removed) {
            std::filesystem::remove(path);
        } else {
            engine::replaceFile(path, "");
        }
        // Taken after the damage, so that anything the refused start writes shows up, such as a
        // fresh database in place of the lost one.
        const auto before = dataDir.files();
        requests.clear();
        EXPECT_THAT([this] { start(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                                             path.string() + ": it is " + (loss.removed ? "missing" : "empty"))));
        EXPECT_THAT(sentTo("*"), testing::IsEmpty());
        EXPECT_THAT(dataDir.changedSince(before), testing::IsEmpty());
        // Puts the undamaged files back, so each loss is met alone and the normal start after the
        // loop finds the whole save.
        dataDir.putBack(whole);
    }
    start();
    wait(1);
    openBag();
    EXPECT_EQ(held(item::HpPotion), 5);
    EXPECT_THAT(sapp().loginDb.slots().players, ElementsAre(1, 0, 0));
}

TEST_F(Interruption, AnExceptionAtAnyRequestOfAMergeOrAPurchaseKeepsNothingAndIsTold) {
    const int shard = shardOf(Grade::A);
    startWithPlayer();
    give({.gold = 1000, .items = {{shard, 40}}});
    // The merge appears twice because it is broken at two points, when the hero is added and when
    // the shards are taken. The purchase has to stay last: it ends with 50 shards, while every
    // step expects to find 40.
    const struct {
        std::string_view request;
        std::function<void()> take;
        std::string announced;
        bool inTheBag; ///< taken on the bag's screen, which stays open
    } steps[] = {
        {msg::AddRoleInfoReq.name, [this, shard] { mergeShards(shard); }, "创建A级妖兽成功", true},
        {msg::DelByItemIdReq.name, [this, shard] { mergeShards(shard); }, "创建A级妖兽成功", true},
        {msg::BagAddReq.name, [this] { buyShards(); }, "成功购买10个A级妖兽碎片", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.request);
        restart();
        wait(2.5);
        prompts();
        const auto before = dataDir.files();
        {
            // Lives for this block only. The handler throws while the step is taken and is gone
            // afterwards, which lets the paid purchase be delivered further down.
            const engine::Subscription failing =
                sapp().scoped(sapp().on(step.request, [](engine::PayloadRef) { throw std::runtime_error("spoiled"); }));
            step.take();
        }
        // The backend's own file takes the payment, and the bag's copy as the save has it again. The player's file
        // keeps the payment written down until what it bought is given, and login.db the stamp of that step.
        auto changed = dataDir.changedSince(before);
        changed.erase("backend.db");
        if (!step.inTheBag) {
            changed.erase("player.db");
            changed.erase("login.db");
        }
        EXPECT_THAT(changed, testing::IsEmpty());
        EXPECT_THAT(prompts(), AllOf(Contains(SaveFailed), Not(Contains(step.announced))));
        EXPECT_THAT(console.takeFaults(), ElementsAre(HasSubstr("spoiled")));
        EXPECT_EQ(held(shard), 40) << "the models follow the files";
        EXPECT_EQ(app().roleModel.roles.size(), 1U);
        if (step.inTheBag) {
            EXPECT_THAT(texts("BagView/GridItem/num"), ElementsAre("40"));
        } else {
            wait(8);
            EXPECT_EQ(held(shard), 50) << "the purchase that was paid for is given once the save keeps it";
            EXPECT_THAT(prompts(), Contains(step.announced));
        }
    }
}

TEST_F(Interruption, AStepThatWritesTwoFilesKeepsAllOfItOrNone) {
    startWithPlayer();
    setCoins(1000);
    give({.items = {{shardOf(Grade::A), 40}, {item::HpPotion, 50}, {item::DemonStone, 50}}});
    app().roleControl.SaveRoleLevel(1, 5); // room for both strengthenings
    const int spare = addHero(Grade::A, 2);
    ASSERT_EQ(held(shardOf(Grade::A)), 40);
    ASSERT_EQ(held(item::HpPotion), 50);
    // Compares both files byte by byte, so even a change that no model shows would count. Both
    // files must exist, as the results are dereferenced unchecked.
    const auto files = [this] {
        return std::pair(*engine::readFile(dataDir.path() / "role.db"), *engine::readFile(dataDir.path() / "item.db"));
    };
    // Opening and taking are separate so that the trigger can be planted between them, with the
    // dialog already open. The names are captured by value because the functions outlive this
    // call.
    const auto inDialog = [this](const std::string& opener, const std::string& button) {
        return std::pair<std::function<void()>, std::function<void()>>(
            [this, opener] {
                openTeam();
                tap("RoleView/" + opener);
                frames();
            },
            [this, button] {
                tap(button);
                wait(Settled);
            });
    };
    struct Step {
        std::string name;
        std::pair<std::function<void()>, std::function<void()>> openAndTake;
        std::vector<std::string> writes;
    };
    const Step steps[] = {
        {"merge",
         {[this] {
              openBag();
              selectItem(shardOf(Grade::A));
          },
          [this] { tap("btnSale"); }},
         {"insert on role", "update on item"}},
        {"train", inDialog("btn_property", "btn_hp_up"), {"update on item", "update on role"}},
        {"strengthen", inDialog("btn_add", "btn_addtion"), {"update on item", "update on role"}},
        {"decompose",
         {[this] {
              openTeam();
              openPicker("play_hero_2");
          },
          [this] { tapRow(0, "btnfen"); }},
         {"update on role", "update on item"}},
    };
    for (const Step& step : steps) {
        // Each step is run once per table it writes. Failing the later write is the harder case,
        // since the earlier one has already been made and must be undone.
        for (const std::string& write : step.writes) {
            SCOPED_TRACE(step.name + ", " + write);
            restart();
            wait(2.5);
            step.openAndTake.first();
            // The trigger goes through roleDb for writes on item as well, so that connection has
            // to reach both tables, or creating the trigger would itself fail.
            sapp().roleDb.exec(failing(write));
            prompts();
            const auto before = files();
            step.openAndTake.second();
            EXPECT_TRUE(files() == before);
            EXPECT_THAT(prompts(), testing::Contains(SaveFailed));
        }
    }
    restart();
    wait(2.5);
    app().roleControl.requestRoleAllInfo();
    // The first hero and the spare: a merge that slipped through would make three, a decomposing
    // one.
    EXPECT_EQ(app().roleModel.roles.size(), 2U);
    EXPECT_EQ(hero(spare).invalid, 0);
    EXPECT_EQ(hero(1).addition_time_hp, 0);
    // Strengthening was tried twice, once per failing write, and both are expected to have been
    // given by now.
    EXPECT_EQ(hero(1).addition_time, 2) << "a strengthening whose coins were taken is given once the save keeps it";
    EXPECT_EQ(held(shardOf(Grade::A)), 40);
}

} // namespace
} // namespace client
