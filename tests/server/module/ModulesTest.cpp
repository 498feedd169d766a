/*
 * Checks the local server's player, bag and hero modules by dispatching requests to them and
 * comparing the replies, the shared rows and the stored tables. The replies are collected by name
 * and drained with takeReplies(), so a test that cares about one exchange empties them first. A
 * handler put on the client sees a reply while dispatch() is still running, which is why results
 * are read straight after the call. Tests call start() again to see what outlives a run, and arm
 * SQLite triggers or throwing handlers to see what a failure leaves behind.
 */
#include "domain/Tables.h"
#include "server/ServerTest.h"

namespace server {
namespace {

using namespace domain;
using testing::ElementsAre;
using testing::IsEmpty;

// The constructor starts the server, so a test begins with it running but without a player.
// player() dereferences the current row unchecked and may be used only once one exists.
class ModulesTest : public ServerTest {
protected:
    ModulesTest() { start(); }

    std::array<int, 3>& slots() { return local->loginDb.slots().players; }
    PlayerRecord& player() { return *local->playerDb.localPlayer(); }
};

TEST_F(ModulesTest, CreationMakesThePlayerAndAFirstHeroInSlotOne) {
    createPlayer();
    EXPECT_THAT(takeReplies(), ElementsAre("Player.PlayerResp", "bag.BagResp", "Player.PlayerResp", "Role.RoleResp"));

    // The expectations below are read after a second start, so the creation has to have outlived
    // the first.
    start();
    EXPECT_THAT(slots(), ElementsAre(1, 0, 0));
    EXPECT_EQ(player().uuid, "local_1");
    EXPECT_EQ(player().playerid, 4711);
    // The whole condition is one SQL expression that yields 1 when its parts hold and 0 when one
    // fails, so a failure here does not tell which part it was.
    EXPECT_EQ(number("player", "level = 1 and powerValue = 80 and layer_num = 1 and mapid = 1 and gold + coin = 0"), 1);
    EXPECT_EQ(player().logoutTime, StartTime);

    // The kind is looked up from the stored hero, so the test fixes its grade and not which hero
    // it is.
    const RoleRecord hero = *local->roleDb.get(1);
    const DragonRow* kind = findDragon(hero.type, hero.hero_order);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->type, Grade::A);
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.attr_hp, kind->attr_hp);
    EXPECT_EQ(hero.attr_hurt, kind->attr_hurt);
    EXPECT_EQ(player().team[0], (TeamSlot{1, kind->id}));

    local->dispatch(msg::LoginPlayerReq, 1);
    EXPECT_THAT(takeReplies(), ElementsAre("Player.PlayerResp", "bag.BagResp", "Role.RoleResp", "Login.success"));
    // Logging in must not make a second first hero.
    EXPECT_EQ(number("role", "count(*)"), 1);
}

TEST_F(ModulesTest, APlayerThatCannotBeInsertedTakesNoSlotAndDoesNotLogIn) {
    // A temp trigger belongs to this connection and is not written to the file. It aborts the
    // insert, which stands for a save that cannot take the row.
    local->playerDb.exec("create temp trigger full before insert on player begin select raise(abort, 'full'); end");
    createPlayer();

    EXPECT_TRUE(console.printed("insert error\tplayer"));
    EXPECT_THAT(takeReplies(), IsEmpty());
    EXPECT_EQ(number("login", "player1"), 0);
    EXPECT_EQ(number("role", "count(*)"), 0);
}

TEST_F(ModulesTest, SlotsMoveUpOnDeletionAndBadSlotsAreIgnored) {
    createPlayer();
    createPlayer();
    takeReplies();
    // The loop tries slots below and above the three that exist. Slot 3 lies in range but is empty
    // after two creations, so logging in there must be silent too.
    for (const int slot : {-1, 0, 4}) {
        local->dispatch(msg::DeletePlayerReq, slot);
        local->dispatch(msg::LoginPlayerReq, slot);
    }
    local->dispatch(msg::LoginPlayerReq, 3);
    EXPECT_THAT(takeReplies(), IsEmpty());
    EXPECT_THAT(slots(), ElementsAre(1, 2, 0));

    PlayerList listed;
    client.on(msg::DeletePlayerResp, [&](const PlayerList& list) { listed = list; });
    local->dispatch(msg::DeletePlayerReq, 1);
    ASSERT_EQ(listed.size(), 1U);
    // Player 2 has moved from slot 2 to slot 1, so the next deletion of slot 1 aims at the last
    // player and is refused with a prompt.
    EXPECT_EQ(listed[0]->id, 2);

    local->dispatch(msg::DeletePlayerReq, 1);
    EXPECT_THAT(prompts, ElementsAre("最后一个角色不允许删除"));
    start();
    EXPECT_THAT(slots(), ElementsAre(2, 0, 0));
}

TEST_F(ModulesTest, WithoutAPlayerQueriesAnswerNothingAndChangesAreIgnored) {
    client.on(msg::PlayerResp, [](const Row<PlayerRecord>& row) { EXPECT_FALSE(row); });
    local->dispatch(msg::GetPlayerId);
    local->dispatch(msg::PlayerinfoReq);
    local->dispatch(msg::SetCurrentMapId, 2);
    local->dispatch(msg::SavePlayerAllInfoReq, {});
    // Four requests give only two replies, and the handler above checks that these carry no row.
    EXPECT_THAT(takeReplies(), ElementsAre("Player.PlayerResp", "Player.PlayerResp"));
}

TEST_F(ModulesTest, ALocalGainIsOwedThroughTheClientAndChangesNoBalanceOfTheSave) {
    createPlayer();
    // A balance other than zero shows that the gain is not added: 250 must stay 250 and not become
    // 350.
    player().exp = 250;
    local->dispatch(msg::SavePlayerInfoReq, {.exp = 100, .coin = 10});
    ASSERT_EQ(owed.size(), 1U);
    EXPECT_EQ(owed[0].exp, 100);
    EXPECT_EQ(owed[0].coin, 10);
    EXPECT_EQ(player().exp, 250);
    EXPECT_EQ(player().coin, 0);
    EXPECT_THAT(takeReplies(), testing::Contains("Player.PlayerResp"));
    EXPECT_THAT(requests, IsEmpty());
}

TEST_F(ModulesTest, TeamSlotsAndExtrasAreSaved) {
    createPlayer();
    // Slots 0 and 6 lie just outside the team of five and must change nothing, while 5 is the last
    // good one. The request after the loop clears slot 1, which held the first hero.
    for (const int num : {0, 5, 6}) local->dispatch(msg::SavePlayerRoleReq, {num, 7, 14});
    local->dispatch(msg::SavePlayerRoleReq, {1, 0, 0});
    // The other members of the column hold the changes in flight and the marks of the time away.
    player().PlayerExpand = R"({"owed":[{"id":1}],"paidTo":{"exp":5},"test2":"a"})";
    local->dispatch(msg::SavePlayerExpandReq, {1.0, "b", 2.5});

    EXPECT_EQ(number("player", "role1 + role2 + role3 + role4 + role1_heroId"), 0);
    // Both columns are folded into one number: 7 * 100 + 14 = 714.
    EXPECT_EQ(number("player", "role5 * 100 + role5_heroId"), 714);
    // The column is compared as text, so the order of the members and the form of the numbers
    // count: 1.0 is stored as 1. Only test1 to test3 may change.
    EXPECT_THAT(sql("player", "select PlayerExpand from player"),
                ElementsAre(Value(R"({"owed":[{"id":1}],"paidTo":{"exp":5},"test1":1,"test2":"b","test3":2.5})")));
}

TEST_F(ModulesTest, AStepOfSeveralRequestsIsKeptInAllFilesOrInNone) {
    createPlayer();
    const auto step = [this] {
        local->dispatch(msg::StepReq, {[this] {
                            local->dispatch(msg::BagAddReq, {.itemId = 50001, .itemCount = 20});
                            local->dispatch(msg::SetCurrentMapId, 7);
                            local->dispatch(msg::AddRoleInfoReq, {.type = 2, .hero_order = 3});
                        }});
    };
    // The hero is the last of the three requests, so the bag and the map have already been changed
    // when its insert fails and must be taken back.
    local->roleDb.exec("create temp trigger full before insert on role begin select raise(abort, 'full'); end");
    step();
    EXPECT_EQ(saveFailures, 1);
    // No stack and only the first hero: 0 + 1 = 1.
    EXPECT_EQ(number("item", "count(*)") + number("role", "count(*)"), 1);
    EXPECT_EQ(number("player", "mapid"), 1);
    EXPECT_EQ(player().mapid, 1) << "the rows that the client shares follow the file again";
    EXPECT_THAT(local->roleDb.getAll(), ElementsAre(testing::Key(1)));

    local->roleDb.exec("drop trigger full");
    step();
    // The counter is not reset in between, so 1 means that the second step added no failure.
    EXPECT_EQ(saveFailures, 1);
    // 20 items + 2 heroes + map 7 = 29.
    EXPECT_EQ(number("item", "sum(itemCount)") + number("role", "count(*)") + number("player", "mapid"), 29);

    // A file that another program turned to a write-ahead log would keep its part of a step alone.
    local.reset();
    // SQLite keeps the wal mode in the file itself, so it is still set when the server opens the
    // file again and has to be turned back at the start.
    sql("role", "pragma journal_mode = wal");
    start();
    EXPECT_THAT(sql("role", "pragma journal_mode"), ElementsAre(Value("delete")));
}

// The same step fails at three places in turn: in a reply to the client, in a handler of one of
// its requests, and in its own body after the last request.
TEST_F(ModulesTest, AnExceptionAnywhereInAStepUndoesAllOfItAndIsTold) {
    createPlayer();
    bool stepThrows = false;
    const auto step = [&] {
        local->dispatch(msg::StepReq, {[&] {
                            local->dispatch(msg::BagAddReq, {.itemId = 50001, .itemCount = 20});
                            local->dispatch(msg::SetCurrentMapId, 7);
                            local->dispatch(msg::AddRoleInfoReq, {.type = 2, .hero_order = 3});
                            if (stepThrows) throw std::runtime_error("the step failed");
                        }});
    };
    // Each arms one failure for as long as it lives.
    const std::pair<std::string, std::function<engine::Subscription()>> failures[] = {
        {"cannot take bag.BagResp",
         [this] {
             refusedReply = "bag.BagResp";
             return engine::Subscription([this] { refusedReply.clear(); });
         }},
        {"the map failed",
         [this] {
             return local->scoped(
                 local->on(msg::SetCurrentMapId, [](int) { throw std::runtime_error("the map failed"); }));
         }},
        {"the step failed",
         [&] {
             stepThrows = true;
             return engine::Subscription([&] { stepThrows = false; });
         }},
    };
    for (const auto& [error, arm] : failures) {
        {
            // The inner block ends the subscription right after the step, so one failure is
            // disarmed before the next is armed.
            const engine::Subscription armed = arm();
            step();
        }
        EXPECT_EQ(saveFailures, 1) << error;
        saveFailures = 0;
        // Taking the faults also matters for the end of the test, where a fault still held would
        // count as a failure.
        EXPECT_THAT(console.takeFaults(), ElementsAre(testing::HasSubstr(error)));
        EXPECT_EQ(number("item", "count(*)") + number("role", "count(*)"), 1) << error;
        EXPECT_EQ(number("player", "mapid"), 1) << error;
        EXPECT_EQ(player().mapid, 1) << error;
    }
    // With nothing armed the same step goes through. The sum of 29 also shows that the failed
    // steps left no items or heroes behind.
    step();
    EXPECT_EQ(saveFailures, 0);
    EXPECT_EQ(number("item", "sum(itemCount)") + number("role", "count(*)") + number("player", "mapid"), 29);
}

TEST_F(ModulesTest, AStackGrowsEmptiesAndComesBackButNeverGoesNegative) {
    std::optional<int> listed;
    client.on(msg::BagResp, [&](const Rows<ItemRecord>& stacks) {
        listed = stacks.empty() ? 0 : stacks.at(1)->itemCount;
        EXPECT_EQ(stacks.size(), listed == 0 ? 0U : 1U);
    });
    const auto add = [&](int count) {
        local->dispatch(msg::BagAddReq, {.itemId = 50004, .itemCount = count});
        // The exchange empties the optional, so an expectation cannot pass on the answer to an
        // earlier request: without a new reply it gets no value, which differs from 0.
        return std::exchange(listed, {});
    };
    const auto remove = [&](int count) {
        local->dispatch(msg::DelByItemIdReq, {50004, count});
        return std::exchange(listed, {});
    };

    EXPECT_EQ(remove(1), 0);
    EXPECT_EQ(add(-4), 0);
    EXPECT_EQ(add(12), 12);
    EXPECT_EQ(add(3), 15);
    // Taking more than there is takes nothing: 16 from 15 leaves 15. Negative counts are refused
    // alike, even where the other request could have done the same.
    EXPECT_EQ(remove(16), 15);
    EXPECT_EQ(remove(-1), 15);
    EXPECT_EQ(add(-20), 15);
    EXPECT_EQ(remove(15), 0);
    EXPECT_EQ(add(5), 5);
    // 5 plus the largest int would overflow, so the stack has to stop at the field's limit.
    EXPECT_EQ(add(std::numeric_limits<int>::max()), FieldLimit<int>);
    EXPECT_EQ(number("item", "count(*)"), 1);
}

TEST_F(ModulesTest, ADeletedHeroIsFoundOnlyUntilTheNextList) {
    createPlayer();
    local->dispatch(msg::DelRoleIdReq, 1);
    local->dispatch(msg::AddRoleInfoReq, {3, 2, 130, 130});
    Row<RoleRecord> found;
    client.on(msg::RoleResp, [&](const Row<RoleRecord>& row) { found = row; });

    local->dispatch(msg::RoleRequest, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->invalid, 1);

    // Asking for the whole list drops the deleted hero from what can be found. The request after
    // it answers with an empty row, and the change of level gets no reply.
    local->dispatch(msg::RoleRequestAll);
    takeReplies();
    local->dispatch(msg::RoleRequest, 1);
    local->dispatch(msg::SaveRoleLevel, {1, 9});
    EXPECT_FALSE(found);
    EXPECT_THAT(takeReplies(), ElementsAre("RoleControl.RoleResp"));
    // Two rows remain, so the deleted hero is still in the file, and neither has taken level 9.
    EXPECT_THAT(sql("role", "select level from role"), ElementsAre(Value(1.0), Value(1.0)));
}

} // namespace
} // namespace server
