#include "app/views/battle/DamageLabel.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/base/richlabel/RichLabel.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace client {
namespace {

using engine::Color;
using engine::Vec2;
namespace action = engine::action;

struct Spot {
    Vec2 start; ///< of the label's top left corner
    float rise;
};

constexpr PerPlace<Spot> OverEnemy{{{{{360, 1200}, 50}, {{150, 950}, 50}, {{550, 950}, 50}}}};
constexpr PerPlace<Spot> OverHero{{{{{360, 700}, 50}, {{150, 500}, 100}, {{550, 500}, 100}}}};
/// By striker.
constexpr PerPlace<Spot> OverBoss{{{{{340, 1200}, 50}, {{200, 1200}, 50}, {{500, 1200}, 50}}}};
/// By striker. The second and the third put up their numbers together, and would print one on the other: their
/// puffs, 64 high, stand apart.
constexpr PerPlace<float> DigitLift{{0, 32, -40}};

/// How far a number's backing reaches past its digits on either side, and the room it leaves to the screen's edge.
constexpr float BackingReach = 18;
constexpr float EdgeRoom = BackingReach + 12;

Color tintOf(const Blow& blow) {
    if (blow.striker == 1) return engine::White;
    if (blow.striker == 2 || blow.by == Side::Heroes) return {255, 0, 255};
    return blow.target == 1 ? Color{100, 100, 0} : Color{255, 255, 0};
}

/// Some killing blows stay where they are for as long as their victim does.
bool staysInPlace(const Hit& hit) {
    return hit.hideAfter && (hit.blow.target == 1 || (hit.blow.target == 3 && hit.blow.striker == 1));
}

bool onBoss(const Blow& blow, Fight::Rules rules) {
    return rules == Fight::Rules::Boss && blow.by == Side::Heroes;
}

const Spot& spotOf(const Blow& blow, Fight::Rules rules) {
    if (onBoss(blow, rules)) return OverBoss(blow.striker);
    return (blow.by == Side::Heroes ? OverEnemy : OverHero)(blow.target);
}

} // namespace

Vec2 damageStart(const Blow& blow, Fight::Rules rules) {
    return spotOf(blow, rules).start;
}

void showDamage(engine::Node& stage, const Hit& hit, Fight::Rules rules) {
    const Blow& blow = hit.blow;
    const bool bossStruck = onBoss(blow, rules);
    const Spot& spot = spotOf(blow, rules);

    // The number and its backing stand in a holder of their own, so that the stage's spread moves them as one: placed
    // apart, each would be shrunk towards the stage's bottom by its own height.
    auto& holder = stage.add<engine::Node>();
    holder.setPosition(spot.start);
    // A long number reaches over the next fighter, and needs a pale backing. As a child, that would take the tint.
    auto& backing = holder.add<engine::ImageView>("kit/puff.png");
    RichLabelParams style = RichLabel::noteStyle(60, 400);
    if (bossStruck) style.fontColor = {255, 0, 0};
    auto& label = holder.add<RichLabel>(style);
    label.setString(fmt::format("-{}", blow.damage));
    label.setColor(tintOf(blow));

    // A long number also moves to the left, as far as keeps it and its backing, with some air, on the screen.
    const float room = engine::director().visibleSize().width - EdgeRoom - spot.start.x - label.getSize().width;
    const Vec2 shift{std::min(room, 0.0F), bossStruck ? 0 : DigitLift(blow.striker)};
    label.walkElements([shift](engine::Node& digit, std::size_t) {
        digit.setPosition(digit.position() + shift);
        return false;
    });

    backing.skin().setSlice({36, 0});
    backing.setContentSize({label.getSize().width + 2 * BackingReach, 64});
    backing.setPosition(label.boundingBox().centre() + shift);

    holder.runAction(action::sequence(
        {staysInPlace(hit) ? action::delay(*hit.hideAfter) : action::moveBy(1, {0, spot.rise}), action::removeSelf()}));
}

} // namespace client
