#pragma once

#include "app/views/battle/FightView.h"

namespace client {

/// Ten rounds against the world boss, whose attempt the lobby has spent. Nobody wins: the damage is uploaded for the
/// ranking.
class BossFightView final : public FightView {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/BossFightView.csb";

    BossFightView();

private:
    void onEnter() override;
    void announce(FightResult result) override;
    void leave(FightResult result) override;
    void Save_Boss_hurt();

    double uploading_ = 0; ///< the part of the damage total that is on its way
};

} // namespace client
