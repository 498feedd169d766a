/*
 * Checks that the player's map and the first hero's level end up the same on the device and at the
 * backend, whatever happens to the requests between them. A change takes effect locally at once
 * and is pushed; a pull brings the backend's copy, which may be older than the local one. The
 * tests delay requests on the way there or back, script failing answers or restart the client,
 * then compare the models with what the backend itself holds. One number serves for both map and
 * level, so both records go through each case together.
 */
#include "app/ClientTest.h"

namespace client {
namespace {

using testing::ElementsAre;

class RecordSyncTest : public ClientTest {
protected:
    /// Changes the map and the first hero's level, with the pulls that the screens make around such changes.
    void change(int value) {
        // Asked before the level changes, so the answer may still carry the old level and must not
        // overwrite the new one.
        app().roleControl.requestRoleInfo(1);
        app().roleControl.SaveRoleLevel(1, value);
        app().playerControl.SetCurrentMapId(value);
    }

    void pullBoth() {
        app().playerControl.requestServer();
        app().roleControl.requestRoleInfo(1);
    }

    void expectLocal(int value) {
        EXPECT_EQ(app().playerModel.mapid, value);
        EXPECT_EQ(app().roleModel.level, value);
    }

    void expectEverywhere(int value) {
        expectLocal(value);
        EXPECT_EQ(ask("getplayerdata").number("mapid"), value);
        EXPECT_EQ(ask("getroledata", {{"roleid", 1}}).number("level"), value);
    }

    void answerPushesWith(const engine::HttpResponse& response) {
        // This replaces all scripted answers, and they stay in force until a test clears them.
        scripted = {{"updateplayerdata", response}, {"updateroledata", response}};
    }

    /// A player whose map and hero level are 2, here and at the backend.
    void createSettledPlayer() {
        createPlayer();
        change(2);
        wait(1);
    }
};

TEST_F(RecordSyncTest, TheFirstHeroSurvivesAPullThatOvertakesItsPush) {
    // The delay must be in place before the player is created, as creation sends the push that is
    // to be overtaken.
    network.setDelay("updateplayerdata", 2, 0);
    createPlayer();
    for (int second = 0; second < 10; ++second) {
        pull();
        ASSERT_EQ(app().playerModel.slot(1).role, 1);
        wait(0.9);
    }
    EXPECT_EQ(ask("getplayerdata").number("role1"), 1);
}

TEST_F(RecordSyncTest, ACopyReadBeforeAChangeIsOldEvenWhenThePushHasLongBeenAccepted) {
    createSettledPlayer();
    // Only the way back is slow: the backend reads the old value 2 at once, and that answer
    // arrives after the push of 3 was accepted.
    network.setDelay("/get", 0, 3);
    change(3);
    wait(5);
    expectEverywhere(3);
}

TEST_F(RecordSyncTest, NoDelayOfPullsOrPushesUndoesAChange) {
    createSettledPlayer();
    int value = 2;
    for (int slowLegs = 0; slowLegs < 16; ++slowLegs) {
        SCOPED_TRACE(slowLegs);
        // The four bits of slowLegs pick which legs are slow. For 5, binary 0101, pulls take 0.7 s
        // to get there and pushes 1.3 s, while both ways back are immediate.
        const auto delay = [slowLegs](int leg, double seconds) { return (slowLegs >> leg & 1) * seconds; };
        network.setDelay("/get", delay(0, 0.7), delay(1, 1.9));
        network.setDelay("/update", delay(2, 1.3), delay(3, 0.9));

        change(++value);
        wait(0.6);
        pullBoth();
        // Requests already under way keep their delay, so the pulls that follow can overtake them.
        network.setDelay("*", 0, 0);
        for (int step = 0; step < 10; ++step) {
            expectLocal(value);
            if (step % 4 == 0) pullBoth();
            wait(0.5);
        }
        wait(3);
        expectEverywhere(value);
    }
}

TEST_F(RecordSyncTest, AChangeWhosePushFailedIsKeptAndNotRetried) {
    createSettledPlayer();
    int value = 2;
    for (const engine::HttpResponse& failure :
         {engine::HttpResponse{500, ""}, {200, R"({"code":0})"}, {200, "<html>"}, {0, ""}}) {
        answerPushesWith(failure);
        change(++value);
        wait(1);
        scripted.clear();
        // Forgetting the failed pushes here means that any request seen in the next 30 s would be
        // a retry.
        requests.clear();
        wait(30);
        EXPECT_TRUE(requests.empty());

        // The next pull finds the backend behind, and the kept change reaches it after all.
        pullBoth();
        wait(1);
        expectEverywhere(value);
    }
}

TEST_F(RecordSyncTest, AChangeThatNeverReachedTheBackendSurvivesARestart) {
    createSettledPlayer();
    answerPushesWith({0, ""});
    change(5);
    wait(1);

    scripted.clear();
    restart();
    pullBoth();
    wait(1);
    expectEverywhere(5);
}

TEST_F(RecordSyncTest, APushThatLandsAfterItWasGivenUpOnUndoesNothing) {
    createSettledPlayer();
    answerPushesWith({0, "", true}); // a push that may have reached the backend
    change(3);
    wait(1);
    // Copied before the change to 4, so that sending these again puts the backend back to 3.
    const auto late = requests;
    scripted.clear();
    change(4);
    wait(1);

    for (const auto& request : late) network.send(request, {});
    wait(0.1);
    // Without this check the test could pass although the late pushes had changed nothing.
    ASSERT_EQ(ask("getplayerdata").number("mapid"), 3);
    pullBoth();
    wait(1);
    expectEverywhere(4);
}

TEST_F(RecordSyncTest, OnceInStepTheBackendsCopyIsTaken) {
    createSettledPlayer();
    for (const int value : {7, 8}) {
        scripted["getplayerdata"] = {200, fmt::format(R"({{"code":1,"mapid":{}}})", value)};
        scripted["getroledata"] = {200, fmt::format(R"({{"code":1,"level":{}}})", value)};
        pullBoth();
        wait(1);
        expectLocal(value);
        restart();
    }
}

TEST_F(RecordSyncTest, PushesArriveInOrderAndABacklogEndsWithTheNewest) {
    createSettledPlayer();
    requests.clear();
    network.setDelay("updateroledata", 2, 0);
    app().roleControl.SaveRoleLevel(1, 3);
    network.setDelay("updateroledata", 0, 0);
    for (int level = 4; level <= 40; ++level) app().roleControl.SaveRoleLevel(1, level);
    wait(3);

    std::vector<std::int64_t> levels;
    for (const auto& push : sentTo("updateroledata")) levels.push_back(*push.integer("level"));
    // While the push of 3 is under way, 37 more levels queue up, 4 to 40. The newest seven are
    // sent and the 30 before them are dropped.
    EXPECT_THAT(levels, ElementsAre(3, 34, 35, 36, 37, 38, 39, 40));
}

TEST_F(RecordSyncTest, APullAnsweredAfterALaterOneIsDropped) {
    createPlayer();
    network.setDelay("getplayerdata", 0, 3);
    pull();
    network.setDelay("getplayerdata", 0, 0);
    app().treasury.owe({{Balance::Coin, 50}}, {});
    // The slow answer was read before the 50 coins were owed; 5 s outlasts its 3 s, so it has
    // arrived by the check.
    wait(5);
    EXPECT_EQ(app().playerModel.coin, 50);
}

} // namespace
} // namespace client
