#pragma once

#include "engine/scene/Node.h"
#include "frameworks/global/Job.h"

namespace frameworks {

/// Spreads a long job over frames, one slice a tick, while this node is in the scene. The job ends a slice with
/// `co_await loader.delay()`. Entering the scene again starts it over.
class LoadDelay : public engine::Node {
public:
    using Func = std::function<Job(LoadDelay& loader)>;

    /// Ticks every `interval` seconds (0: every frame). With `resumeFlag` only `resume` runs the job.
    explicit LoadDelay(Func job, double interval = 0, bool resumeFlag = false)
        : func(std::move(job)), time_(interval), resumeFlag_(resumeFlag) {}

    Job::Yield delay() const { return {}; }
    void resume();
    void setPause(bool pause) { pause_ = pause; }
    bool isFinished() const { return finished_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    Func func;
    double time_;
    bool resumeFlag_;
    bool pause_ = false;
    bool finished_ = false;
    std::shared_ptr<Job> coroutine_;
    engine::Subscription scheduler_;
};

using GLoadDelay = LoadDelay;

} // namespace frameworks
