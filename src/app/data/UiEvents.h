#pragma once

#include <string>
#include <vector>

#include "engine/core/Topic.h"
#include "frameworks/global/Transport.h"

namespace client {

/// Engine events that make screens refresh. A screen that does not exist yet does not hear them.
namespace ui {

struct HeroListOrder {
    int type = 1; ///< 1 rebuilds the list; 0 rebuilds it and closes the picker
    int role = 0;
};

inline constexpr engine::Topic<> UpdateInfo{"updateInfo"};
inline constexpr engine::Topic<> PlayerListResp{"PlayerListResp"};
inline constexpr engine::Topic<> BagViewShowlist{"BagView_showlist"};
inline constexpr engine::Topic<> RoleViewShowlist{"RoleView_showlist"};
inline constexpr engine::Topic<HeroListOrder> ChangeHeroLayerShowlist{"ChangeHeroLayer_showlist"};
inline constexpr engine::Topic<> BattleViewShowlist{"BattleView_showlist"};
inline constexpr engine::Topic<> TowerViewShowlist{"TowerView_showlist"};
inline constexpr engine::Topic<> BossViewShowlist{"BossView_showlist"};
inline constexpr engine::Topic<> SportViewShowlist{"SportView_showlist"};
/// A pull of the player record has left, landed or failed.
inline constexpr engine::Topic<> NetLayerShowlist{"NetLayer_showlist"};

/// Raised with every text given to `Helper::showProText`, for tools and tests.
inline constexpr engine::Topic<std::string> Prompted{"Helper.prompted"};

} // namespace ui

/// Events on the application's own bus.
namespace bus {

using frameworks::net::LoginSuccess;

inline constexpr engine::Topic<> DeletePlayerResp{"DeletePlayerResp"};
inline constexpr engine::Topic<> EquipUpdateResp{"EquipUpdateResp"};
inline constexpr engine::Topic<> CloseTip{"CLOSE_TIP"};
inline constexpr engine::Topic<bool> WaitViewShow{"WAIT_VIEW_SHOW"};
inline constexpr engine::Topic<std::vector<std::string>> ShowProText{"SHOW_PROT_TEXT"};

} // namespace bus
} // namespace client
