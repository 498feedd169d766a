/*
 * Runs coroutine jobs on a loader node, which resumes them once a frame up to their next co_await.
 * `rows` shows how far a job has come, through pausing, adding again, failing and removal.
 */
#include "frameworks/global/LoadDelay.h"

#include "support/SceneTest.h"

namespace frameworks {
namespace {

class Loader : public support::SceneTest {
protected:
    LoadDelay::Func threeRows = [this](LoadDelay& loader) -> Job {
        for (rows = 1; rows <= 3; ++rows) co_await loader.delay();
    };
    int rows = 0;
};

TEST_F(Loader, RunsOneSliceAFrameAndStartsOverWhenAddedAgain) {
    auto& loader = scene.add<LoadDelay>(threeRows);
    EXPECT_EQ(rows, 0);
    frames(2);
    loader.setPause(true);
    frames(5);
    EXPECT_EQ(rows, 2);

    loader.setPause(false);
    // Adding the loader again restarts the job: three frames set `rows` to 1, 2 and 3. The job is
    // then still waiting in its third delay, so it takes a fourth frame to finish.
    scene.addChild(loader.detach());
    frames(3);
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(loader.isFinished());
    frames();
    EXPECT_TRUE(loader.isFinished());
}

TEST_F(Loader, WithTheResumeFlagWaitsToBeResumed) {
    auto& loader = scene.add<LoadDelay>(threeRows, 0, true);
    frames(5);
    loader.resume();
    // A count of 1 shows that the five frames ran nothing and that resume() runs the first slice
    // at once, without a frame.
    EXPECT_EQ(rows, 1);
}

TEST_F(Loader, AJobMayFailOrRemoveItsOwnLoader) {
    auto& failing = scene.add<LoadDelay>([](LoadDelay&) -> Job {
        throw std::runtime_error("boom");
        // Never reached, but it makes the lambda a coroutine, so the exception is thrown inside
        // the job and not while the job is created.
        co_return;
    });
    scene.add<LoadDelay>([this](LoadDelay& loader) -> Job {
        for (;; co_await loader.delay()) {
            // The job goes on after removing its loader: it counts and calls delay() once more.
            // Loader and coroutine must therefore last until this slice ends, and no later frame
            // may resume it.
            loader.removeFromParent();
            ++rows;
        }
    });
    frames(3);
    EXPECT_FALSE(failing.isFinished());
    EXPECT_EQ(console.takeFaults().size(), 1U);
    EXPECT_EQ(rows, 1);
}

} // namespace
} // namespace frameworks
