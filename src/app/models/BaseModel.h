#pragma once

#include "frameworks/global/TimerOwner.h"

namespace client {

/// The base of the models, which hold the client's copy of the records. Each is updated once a second.
class BaseModel : public frameworks::TimerOwner {
public:
    virtual ~BaseModel() = default;

    void destroy() { timer_.killAll(); }

protected:
    BaseModel() {
        addTimer("update", timer_.start([this](double elapsed) { update(elapsed); }, 1));
    }

    virtual void update(double /*elapsed*/) {}
};

} // namespace client
