#pragma once

#include "frameworks/global/Timer.h"

namespace client {

/// The base of the models, which hold the client's copy of the records. Each is updated once a second.
class BaseModel {
public:
    virtual ~BaseModel() = default;

    void destroy() { timer_.killAll(); }

protected:
    BaseModel() {
        timer_.start([this](double elapsed) { update(elapsed); }, 1);
    }

    virtual void update(double /*elapsed*/) {}

    frameworks::Timer timer_;
};

} // namespace client
