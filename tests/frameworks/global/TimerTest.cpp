/*
 * Runs timers over simulated frames, sixty to the second, and counts their callbacks. A timer's
 * callbacks end with the Timer object that holds them, and an exception from one goes to the
 * console's faults, while the other timers carry on.
 */
#include "frameworks/global/Timer.h"

#include "support/EngineTest.h"

namespace frameworks {
namespace {

using TimerTest = support::EngineTest;

TEST_F(TimerTest, AOneShotFiresOnTimeAndIsGoneByThen) {
    Timer timer;
    int calls = 0;
    timer.runOnce(
        [&](double elapsed, Timer::Handle self) {
            ++calls;
            EXPECT_NEAR(elapsed, 0.5, 1e-6);
            EXPECT_FALSE(timer.isRunning(self));
        },
        0.5);
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    wait(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, RepeatsWithoutDriftUntilItsCountOrItsOwnerEnds) {
    int seconds = 0;
    int counted = 0;
    {
        Timer timer;
        timer.start([&] { ++seconds; }, 1);
        // Interval 0 is due on each frame, so the count of 3 is used up within the first frames.
        timer.start([&] { ++counted; }, 0, 3);
        wait(600);
    }
    wait(5);
    EXPECT_EQ(seconds, 600);
    EXPECT_EQ(counted, 3);
}

TEST_F(TimerTest, ACallbackMayKillAllOrThrowWithoutHarmToOthers) {
    Timer mine;
    Timer other;
    int calls = 0;
    mine.start([&] { mine.killAll(); });
    mine.start([] { FAIL() << "killed before its turn"; });
    other.runOnce([] { throw std::runtime_error("boom"); });
    other.start([&] { ++calls; });
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(console.takeFaults(), testing::ElementsAre(testing::HasSubstr("boom")));
}

TEST_F(TimerTest, AStallIsNotCaughtUpWith) {
    Timer timer;
    int calls = 0;
    timer.start([&] { ++calls; }, 1);
    // One frame of 5 s gives one call, not five, and the next second counts from there: 59 frames
    // are too few, the 60th calls.
    runtime.frame(5);
    frames(59);
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, AOneShotMayBeTheLastOwnerOfOtherTimers) {
    Timer timer;
    auto owned = std::make_shared<Timer>();
    timer.runOnce([owned] {});
    owned->start([] { FAIL() << "ended with its owner"; });
    owned.reset();
    frames(2);
}

} // namespace
} // namespace frameworks
