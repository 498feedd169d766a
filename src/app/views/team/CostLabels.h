#pragma once

#include "app/views/ViewCore.h"
#include "engine/ui/Label.h"

namespace client {

/// What a step costs, and beside it what the player holds, which turns red when it is too little.
class CostLabels {
public:
    CostLabels(ViewCore& screen, std::string_view costLabel, std::string_view heldLabel)
        : cost_(screen.bind<engine::Label>(costLabel)), held_(screen.bind<engine::Label>(heldLabel)) {}

    void show(std::int64_t cost, std::int64_t held) {
        cost_.setNumber(cost);
        held_.setNumber(held);
        held_.setTextColor(held < cost ? TooLittle : Enough);
    }

private:
    static constexpr engine::Color Enough{30, 127, 104};
    static constexpr engine::Color TooLittle{200, 57, 47};

    engine::Label& cost_;
    engine::Label& held_;
};

} // namespace client
