#pragma once

#include "app/views/ViewCore.h"
#include "domain/Stats.h"
#include "engine/ui/Label.h"

namespace client {

/// The labels `fightvalue`, `hp` and `hurt` of a layout, their names ending in `suffix`.
class StatLabels {
public:
    explicit StatLabels(ViewCore& screen, const std::string& suffix = {})
        : fightvalue(screen.bind<engine::Label>("fightvalue" + suffix)),
          hp(screen.bind<engine::Label>("hp" + suffix)),
          hurt(screen.bind<engine::Label>("hurt" + suffix)) {}

    void show(const domain::RoleStats& stats) {
        fightvalue.setNumber(domain::roundUp(stats.current_fightvalue));
        hp.setNumber(domain::roundUp(stats.current_hp));
        hurt.setNumber(domain::roundUp(stats.current_hurt));
    }

private:
    engine::Label& fightvalue;
    engine::Label& hp;
    engine::Label& hurt;
};

} // namespace client
