#include "app/views/battle/BattleView.h"

#include "app/App.h"
#include "app/base/PaidPlay.h"
#include "app/data/UiEvents.h"
#include "app/views/TipLayer.h"
#include "app/views/battle/Encounter.h"
#include "app/views/battle/FightEvents.h"
#include "app/views/battle/MapLayer.h"
#include "engine/scene/Action.h"
#include "frameworks/global/Reseed.h"

namespace client {
namespace {

constexpr std::string_view Help =
    "1.走完一段路程会获得一些经验和奖励 2.消耗的体力5分钟会恢复一点 "
    "3.玩家升级后可以到队伍中升级角色等级";
constexpr const char* Egg = "UIRes/dragon/002_3.png";

constexpr int PathLength = 10;
constexpr int MaxOffset = 2;
/// The value of `eventTile` once the hero has come next to the event.
constexpr int EventReached = 10;
constexpr float HeroHeight = 50;
constexpr float GiftScale = 0.6F, MonsterScale = 0.24F;
/// The least size of a target on the screen, and the room between the hero and what it meets.
constexpr float SmallestTarget = 72, Apart = 8;
/// On a low screen the road shrinks, but its tiles and figures keep at least this share of their size, and the path
/// swings wider, so that they fill the landscape.
constexpr float LeastShare = 0.8F;
constexpr float Swing = 50;
constexpr double RestSeconds = 2;

/// A step to the left or to the right.
int getRandom() {
    return roll({0, 1}) == 0 ? -1 : 1;
}

} // namespace

BattleView::BattleView()
    : ViewBase(RESOURCE_FILENAME),
      Image_my_hero(addImage("Image_my_hero", Egg, 0.25F * grown(), 3)),
      Image_gift(addImage("Image_gift", "UIRes/battle/gift.png", GiftScale, 2)),
      Image_monster(addImage("Image_monster", Egg, MonsterScale, 2)) {
    bind("bg", {.adapter = true});
    bind("btn_back", {.func = [this] { onBack(); }});
    bind("btn_help", {.func = onHelp});
    bind("btnMap", {.func = onMapList});
    bind("btnFight", {.func = [this] { onFight(); }});

    for (engine::ImageView* image : {&Image_my_hero, &Image_gift, &Image_monster}) {
        image->setTouchEnabled(true);
        image->hide();
    }
    // The hero's square overlaps the event on the next tile.
    Image_my_hero.setSwallowTouches(false);
    Image_gift.setShrinksWhenPressed(true);
    Image_gift.onClick([this] { BtnGetGift(); });
    Image_monster.setShrinksWhenPressed(true);
    Image_monster.onClick([this] { BtnFight(); });

    ShowAll();
    timer_.start([this] { jump_next(); }, 1);
}

void BattleView::onEnter() {
    listen(ui::BattleViewShowlist, [this] { refresh(); });
    timer_.runOnce([] {
        app().roleControl.requestRoleAllInfo();
        raise(ui::BattleViewShowlist);
    });
}

void BattleView::refresh() {
    const PlayerModel& player = app().playerModel;
    if (const domain::MapRow* map = domain::ConfigMap().find(player.mapid)) map_name.setText(map->name);
    if (!head.refresh()) return;

    power_value.setNumber(player.powerValue);
    const auto* leader = std::ranges::find_if(Places, [&](int slot) { return !player.slot(slot).empty(); });
    if (leader == Places.end()) return;
    if (const auto* kind = domain::ConfigDragon().find(player.slot(*leader).heroId)) {
        Image_my_hero.setImage(kind->big_path);
    }
}

void BattleView::onHelp() {
    openLayer<TipLayer>(Help);
}

void BattleView::onMapList() {
    openLayer<MapLayer, LayerPlace::Raised>();
}

engine::ImageView& BattleView::addImage(const std::string& name, const std::string& image, float scale, int depth) {
    auto& view = road.addChild(std::make_unique<engine::ImageView>(image), depth);
    view.setName(name);
    view.setScale(scale);
    return view;
}

engine::Vec2 BattleView::above(int tile, float height) const {
    return pathTiles.at(static_cast<std::size_t>(tile) - 1)->position() + engine::Vec2{0, height};
}

void BattleView::ShowAll() {
    const float width = road.contentSize().width;
    for (int i = 1; i <= PathLength; ++i) {
        const int step = getRandom();
        pathOffset += std::abs(pathOffset + step) > MaxOffset ? -step : step;
        auto& tile = addImage("", "UIRes/map/pic1.png", 0.5F * grown(), 1);
        tile.setPosition({width / 2 + Swing * grown() * static_cast<float>(pathOffset),
                          road.spread().designHeight - TileGap * static_cast<float>(i)});
        pathTiles.push_back(&tile);
    }

    const int tile = roll({3, 7});
    if (std::exchange(app().playerModel.only_gift, false)) placeEvent(tile);
    Image_my_hero.setPosition(above(PathLength, HeroHeight));
    Image_my_hero.show();
}

void BattleView::placeEvent(int tile) {
    eventTile = tile;
    if (roll({1, 7}) < 7) {
        keepTappable(Image_gift, GiftScale);
        Image_gift.setPosition(above(tile, 20));
        Image_gift.show();
    } else {
        drawMonster();
        Image_monster.setImage(monsterPicture());
        keepTappable(Image_monster, MonsterScale);
        Image_monster.setPosition(above(tile, 35));
        Image_monster.show();
    }
}

void BattleView::keepTappable(engine::ImageView& target, float scale) const {
    const float shown = target.contentSize().height * road.spreadScale();
    target.setScale(shown > 0 ? std::max(scale * grown(), SmallestTarget / shown) : scale);
}

float BattleView::grown() const {
    const float shrink = road.spreadScale();
    return std::max(shrink, LeastShare) / shrink;
}

engine::Vec2 BattleView::besideEvent() const {
    const engine::ImageView& event = Image_gift.isVisible() ? Image_gift : Image_monster;
    const auto halfWidth = [](const engine::Node& node) { return node.contentSize().width * node.scale() / 2; };
    engine::Vec2 stand = above(eventTile + 1, HeroHeight);
    // The tile before the event lies to one side of it; the hero steps further that way.
    const float side = stand.x < event.position().x ? -1.0F : 1.0F;
    stand.x = event.position().x + side * (halfWidth(event) + halfWidth(Image_my_hero) + Apart);
    return stand;
}

void BattleView::onFight() {
    // Between two paths there is nothing to walk on.
    if (pathTiles.empty()) return;
    if (app().playerModel.powerValue <= 1) return Helper::showProText("体力值不足");
    if (std::exchange(adventureStarted, true)) return;

    // The walk's stamina is paid before it starts, so that nothing on the path comes unpaid.
    const auto paid = presence().guard([this](frameworks::Outcome outcome) {
        adventureStarted = outcome == frameworks::Outcome::Accepted;
        if (adventureStarted) startWalk();
    });
    app().treasury.buy({Balance::Stamina, -1}, {PaidWalk.goods()}, {.shortage = "体力值不足", .onEnd = paid});
}

void BattleView::startWalk() {
    btnTxt.setText("继续冒险");
    app().playerModel.stop_jump = false;
    app().playerModel.only_gift = true;
}

void BattleView::jump_next() {
    if (app().playerModel.stop_jump) return;
    if (stepsWalked >= PathLength) return endPath();

    if (PathLength - stepsWalked == eventTile + 1) {
        app().playerModel.stop_jump = true;
        eventTile = EventReached;
    } else if (const int tile = PathLength - ++stepsWalked; tile > 0) {
        const bool meets = tile == eventTile + 1 && (Image_gift.isVisible() || Image_monster.isVisible());
        Image_my_hero.runAction(engine::action::jumpTo(0.4, meets ? besideEvent() : above(tile, HeroHeight), 80));
    }
}

bool BattleView::requireReach() const {
    if (eventTile != EventReached) Helper::showProText("距离太远,英雄再靠近一些");
    return eventTile == EventReached;
}

void BattleView::BtnGetGift() {
    using enum domain::Gift::Kind;
    if (!requireReach()) return;
    PlayerModel& player = app().playerModel;
    player.only_gift = true;
    player.stop_jump = false;

    frameworks::reseedFromClock();
    const domain::Gift& gift = domain::giftFor(roll(domain::GiftRolls), player.powerValue);
    const int amount = roll(gift.amount);
    const std::string prompt = fmt::format(fmt::runtime(gift.prompt), amount);
    const auto announce = [&prompt] { Helper::showProText(prompt); };
    // What the backend keeps is told once it has taken it; a loss that it refused did not happen. The step that gives
    // something of the walk also ends it, so that a game closed on it does not give its stamina back as well.
    const Treasury::Options gives = PaidWalk.ending({.told = prompt});
    switch (gift.kind) {
        case Nothing: announce(); break;
        case Gold: app().treasury.owe({{Balance::Diamonds, amount}}, gives); break;
        case Coin: app().treasury.owe({{Balance::Coin, amount}}, gives); break;
        case Item:
            if (app().step([&] {
                    app().bagControl.bagAddReq({.itemId = gift.itemId, .itemCount = amount});
                    PaidWalk.ends();
                })) {
                announce();
            }
            break;
        case CoinLoss: app().treasury.buy({Balance::Coin, -amount}, {goods::Loss{}}, gives); break;
    }
    if (gift.kind == Gold || gift.kind == Coin) raise(ui::BattleViewShowlist);
    Image_gift.hide();
}

void BattleView::BtnFight() {
    if (!requireReach() || !requireTeam()) return;
    Image_monster.hide();
    app().playerModel.IsBattleAuto = true;
    raise(ui::BattleFightViewShowlist);
    app().screens.open("BattleFightView");
}

void BattleView::endPath() {
    stepsWalked = 0;
    adventureStarted = false;
    app().playerModel.stop_jump = true;
    app().playerModel.only_gift = true;
    GetValue();

    for (engine::Node* tile : std::exchange(pathTiles, {})) tile->removeFromParent();
    for (engine::Node* image : {&Image_my_hero, &Image_gift, &Image_monster}) image->hide();
    timer_.runOnce([this] { ShowAll(); }, RestSeconds);
}

void BattleView::GetValue() {
    PlayerModel& player = app().playerModel;
    frameworks::reseedFromClock();

    // Each of the four changes would pull the player record. One pull at the end of the rest does for all.
    player.is_send = false;
    timer_.runOnce(
        [] {
            app().playerModel.is_send = true;
            app().playerControl.requestServer();
        },
        RestSeconds);

    const domain::PathReward reward = domain::pathReward(player.level, player.mapid);
    const int coin = roll(reward.coin);
    const int gold = roll(reward.gold);
    // The walk's stamina was paid at its start, and the walk ends as its rewards are written down. They are owed until
    // the backend has them, and told then.
    PaidWalk.gives({{Balance::Diamonds, gold}, {Balance::Coin, coin}, {Balance::Exp, reward.exp}},
                   {.told = fmt::format("获得经验{}，金币{}个，钻石{}个", reward.exp, coin, gold),
                    .onEnd = [](frameworks::Outcome) { raise(ui::BattleViewShowlist); }});
    raise(ui::BattleViewShowlist);
}

void BattleView::onPlay_hero(int slot) {
    PlayerModel& player = app().playerModel;
    player.current_role = player.slot(slot).role;
    player.current_postion = slot;
    player.return_postion = "tower";
    app().screens.open("HerolistView");
    app().roleControl.requestRoleAllInfo();
}

void BattleView::SetStep() const {
    engine::console::print("SetStep {}", stepsWalked);
}

} // namespace client
