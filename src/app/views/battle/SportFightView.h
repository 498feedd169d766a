#pragma once

#include "app/views/battle/FightView.h"

namespace client {

/// The arena fight against another player's team, whose attempt the lobby has spent. A victory pays.
class SportFightView final : public FightView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SportFightView.csb";

    SportFightView();

private:
    void onEnter() override;
    void announce(FightResult result) override;
    void leave(FightResult result) override;
};

} // namespace client
