/*
 * Maps a screen's class name to a function that builds it, so that a caller can open a screen
 * without including its header. The table is built on the first call and kept for later ones. Each
 * lookup that succeeds constructs a new screen and hands its ownership to the caller; nothing is
 * cached here.
 */
#include "app/views/Screens.h"

#include "app/views/WaitView.h"
#include "app/views/bag/BagView.h"
#include "app/views/bag/CreatLayer.h"
#include "app/views/battle/AttemptLobby.h"
#include "app/views/battle/BattleView.h"
#include "app/views/battle/BossFightView.h"
#include "app/views/battle/MonsterFightView.h"
#include "app/views/battle/RankLayer.h"
#include "app/views/battle/SportFightView.h"
#include "app/views/battle/TowerView.h"
#include "app/views/hub/BlockingNotice.h"
#include "app/views/hub/GiftLayer.h"
#include "app/views/hub/MainView.h"
#include "app/views/hub/NoteLayer.h"
#include "app/views/hub/SelectRoleView.h"
#include "app/views/hub/SettingLayer.h"
#include "app/views/shop/RechargeLayer.h"
#include "app/views/shop/ShopPage.h"
#include "app/views/spare/HerolistView.h"
#include "app/views/spare/LoginView.h"
#include "app/views/spare/SelectSpiritView.h"
#include "app/views/spare/SprirtlistView.h"
#include "app/views/spare/TaskView.h"
#include "app/views/spare/WallView.h"
#include "app/views/team/RoleView.h"

namespace client {
namespace {

// Gives the constructors one common signature, so that plain function pointers fit in the table. A
// screen listed there must derive from ViewBase and be constructible without arguments.
template <class Screen>
std::unique_ptr<ViewBase> make() {
    return std::make_unique<Screen>();
}

} // namespace

std::unique_ptr<ViewBase> createScreen(std::string_view name) {
    // The keys are views of string literals, which live as long as the program. Names are unique:
    // of two entries with the same key the map would keep only one.
    static const std::map<std::string_view, std::unique_ptr<ViewBase> (*)()> screens{
        {"HerolistView", make<HerolistView>},
        {"LoginView", make<LoginView>},
        {"SelectSpiritView", make<SelectSpiritView>},
        {"SprirtlistView", make<SprirtlistView>},
        {"TaskView", make<TaskView>},
        {"WallView", make<WallView>},
        {"WaitView", make<WaitView>},
        {"MainView", make<MainView>},
        {"SelectRoleView", make<SelectRoleView>},
        {"SettingLayer", make<SettingLayer>},
        {"NoteLayer", make<NoteLayer>},
        {"GiftLayer", make<GiftLayer>},
        {"AbortlistLayer", make<AbortlistLayer>},
        {"BlacklistLayer", make<BlacklistLayer>},
        {"ShopLayer", make<ShopLayer>},
        {"ShopLayer2", make<ShopLayer2>},
        {"ShopLayer3", make<ShopLayer3>},
        {"RechargeLayer", make<RechargeLayer>},
        {"RoleView", make<RoleView>},
        {"BagView", make<BagView>},
        {"CreatLayer", make<CreatLayer>},
        {"BattleView", make<BattleView>},
        {"BattleFightView", make<BattleFightView>},
        {"TowerView", make<TowerView>},
        {"TowerFightView", make<TowerFightView>},
        {"BossView", make<BossView>},
        {"BossFightView", make<BossFightView>},
        {"SportView", make<SportView>},
        {"SportFightView", make<SportFightView>},
        {"FightRankLayer", make<FightRankLayer>},
    };
    const auto screen = screens.find(name);
    // The match is exact and case-sensitive: "ShopLayer2" finds its own entry, while "shoplayer"
    // finds none and gives null, so callers must check the result.
    return screen == screens.end() ? nullptr : screen->second();
}

} // namespace client
