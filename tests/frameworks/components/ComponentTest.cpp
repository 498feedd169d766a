/*
 * Exercises components bound by name to an owner and fetched by type, and a scheduler that calls
 * update() once a frame on what it is bound to. The state and time tests work on `fox`, whose
 * components exist only between bindComponent() and unbindComponent(). The scheduler test counts
 * updates over a known number of frames, first for a plain object and then for a scene node.
 */
#include "engine/scene/Director.h"
#include "frameworks/components/Scheduler.h"
#include "frameworks/components/SingleState.h"
#include "frameworks/components/StateMent.h"
#include "frameworks/components/Time.h"
#include "frameworks/init.h"
#include "support/EngineTest.h"

namespace frameworks {
namespace {

class ComponentTest : public support::EngineTest {
protected:
    // Bindings by name need init() to have run, so it comes before the tests' first
    // bindComponent().
    ComponentTest() { init(); }

    ComponentOwner fox;
};

TEST_F(ComponentTest, EachObjectHasItsOwnStatesUntilItUnbindsThem) {
    ComponentOwner wolf;
    EXPECT_TRUE(fox.bindComponent("state") && fox.bindComponent("singleState") && wolf.bindComponent("state"));
    EXPECT_FALSE(fox.bindComponent("event"));

    StateMent& bits = *fox.component<StateMent>();
    // hasState() is true when at least one bit is shared: 10 and 6 share bit 2. Removing 3 from 10
    // leaves 8, and the bit 1 that was never set stays clear.
    bits.addState(2 | 8);
    EXPECT_TRUE(bits.hasState(6));
    EXPECT_FALSE(wolf.component<StateMent>()->hasState(6));
    bits.removeState(2 | 1);
    EXPECT_TRUE(!bits.hasState(7) && bits.hasState(8));
    bits.cleanState();
    EXPECT_FALSE(bits.hasState(8));

    SingleState& single = *fox.component<SingleState>();
    EXPECT_TRUE(single.isState("idle"));
    single.setState("run");
    // One match in the list is enough for hasStates().
    EXPECT_TRUE(single.hasStates({"walk", "run"}) && !single.hasStates({"idle"}));
    fox.unbindComponent("singleState");
    EXPECT_EQ(fox.component<SingleState>(), nullptr);
}

TEST_F(ComponentTest, TimeSplitsSecondsWithoutWrappingTheHours) {
    fox.bindComponent("time");
    const Time& time = *fox.component<Time>();
    const std::int64_t now = time.getTime();
    // 472222 hours, 13 minutes and 20 seconds make 1,700,000,000 seconds; the hours are not
    // reduced to days. A moment one second ahead gives -1, split as -1 hour plus 59:59, so minutes
    // and seconds stay in 0 to 59.
    EXPECT_EQ(time.getTime(Time::split), (Time::Parts{472222, 13, 20, 1'700'000'000}));
    EXPECT_EQ(time.getSubTime(std::to_string(now - 3725), Time::split), (Time::Parts{1, 2, 5, 3725}));
    EXPECT_EQ(time.getSubTime(now + 1, Time::split), (Time::Parts{-1, 59, 59, -1}));
    EXPECT_EQ(time.getSubTime("soon"), std::nullopt);
}

struct Counter {
    void update(double) { ++updates; }
    int updates = 0;
};
struct CounterNode : engine::Node, Counter {};

TEST_F(ComponentTest, SchedulerUpdatesAnObjectUnlessPausedAndANodeWhileItRuns) {
    Counter counter;
    Scheduler scheduler;
    scheduler.bind(counter);
    // Two frames run before each step, so the object is updated twice while bound, not at all
    // while paused and twice after the resume. The two frames after the loop add nothing, which
    // makes four.
    for (const auto step : {&Scheduler::pause, &Scheduler::resume, &Scheduler::unbind}) {
        frames(2);
        (scheduler.*step)();
    }
    frames(2);
    EXPECT_EQ(counter.updates, 4);

    auto scene = std::make_unique<engine::Scene>();
    auto& node = scene->add<CounterNode>();
    scheduler.bind(node);
    // The node's scene is not running yet, so these two frames do not count; only the three after
    // the scene starts do.
    frames(2);
    engine::director().runScene(std::move(scene));
    engine::director().endFrame();
    frames(3);
    EXPECT_EQ(node.updates, 3);
    // No unbind() precedes the removal, and `node` is not read afterwards. The last two frames
    // only have to pass.
    node.removeFromParent();
    frames(2);
}

} // namespace
} // namespace frameworks
