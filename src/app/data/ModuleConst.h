#pragma once

#include <array>
#include <string_view>

namespace client {

/// A full screen that the screen manager can open. Its id is also the name under which it is created.
struct ModuleEntry {
    std::string_view id;
    std::string_view rootId;   ///< the screen that is shown again when this one is closed
    bool (*limit)() = nullptr; ///< keeps the screen shut while it returns true
};

inline constexpr auto ModuleConst = std::to_array<ModuleEntry>({
    {"RoleView"},
    {"ChangeEquipView", "RoleView"},
    {"BagView"},
    {"BattleView"},
    {"DebugView"},
    {"TaskView"},
    {"MapView"},
    {"HerolistView"},
    {"SelectRoleView"},
    {"SprirtlistView"},
    {"TowerView"},
    {"TowerFightView"},
    {"SportView"},
    {"SportFightView"},
    {"BattleFightView"},
    {"BossView"},
    {"BossFightView"},
});

} // namespace client
