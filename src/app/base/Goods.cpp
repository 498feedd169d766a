/*
 * Judges the goods of a payment and hands them over. `isReal` looks at the values themselves,
 * `canGive` at the hero rows and the bag as they are now, and `give` repeats neither check, so
 * both belong before it. Bag items, levels and stages are given at once through the controls,
 * while a grant is only appended to `owed` for the caller to carry out.
 */
#include "app/base/Goods.h"

#include <algorithm>
#include <limits>

#include "app/App.h"
#include "domain/Columns.h"
#include "domain/Tables.h"
#include "server/ServerApp.h"

namespace client {

namespace {

// Takes the wide type, so that a 64-bit amount is compared before anything narrows it.
bool isCount(std::int64_t count) {
    return count > 0 && count <= domain::FieldLimit<int>;
}

bool isReal(const Goods& goods) {
    if (const auto* items = std::get_if<goods::BagItems>(&goods))
        return isCount(items->count) && domain::ConfigProp().find(items->itemId) != nullptr;
    if (const auto* grant = std::get_if<goods::Grant>(&goods))
        return grant->amount >= 0 && grant->amount <= LargestAmount && grant->balance != Balance::Floor;
    // The level is the one risen to, so 2 is the lowest: a hero starts from 1.
    if (const auto* level = std::get_if<goods::HeroLevel>(&goods))
        return isCount(level->hero) && level->level > 1 && level->level <= domain::MaxLevel;
    if (const auto* stage = std::get_if<goods::Strengthening>(&goods))
        return isCount(stage->hero) && stage->stage > 0 && stage->stage <= domain::MaxLevel && isCount(stage->stones);
    return true;
}

} // namespace

bool isReal(const Change& change, const std::vector<Goods>& goods) {
    const bool amount = change.balance == Balance::Floor
                            ? isCount(change.amount)
                            : change.amount != 0 && change.amount >= -LargestAmount && change.amount <= LargestAmount;
    // What is owed buys nothing.
    const bool owed = isOwed(change);
    // A price of -50 may come with goods and a raise of +50 may not. The floor passes either way,
    // although `isOwed` holds for it.
    const bool price = !owed || change.balance == Balance::Floor;
    return amount && (price || goods.empty()) && std::ranges::all_of(goods, [](const Goods& g) { return isReal(g); });
}

bool canGive(const Goods& goods, bool sameRun) {
    const auto liveHero = [](int hero) {
        const auto row = server::sapp().roleDb.get(hero);
        return row && row->invalid == 0 ? row : nullptr;
    };
    if (std::holds_alternative<goods::Live>(goods)) return sameRun;
    // Exactly one step: level 5 goes only to a hero at 4. One already at 5 is refused, so the same
    // goods cannot raise a hero twice.
    if (const auto* level = std::get_if<goods::HeroLevel>(&goods)) {
        const auto hero = liveHero(level->hero);
        return hero && hero->level == level->level - 1;
    }
    // The stones are counted again here, since `give` takes them from the bag without looking.
    if (const auto* stage = std::get_if<goods::Strengthening>(&goods)) {
        const auto hero = liveHero(stage->hero);
        return hero && hero->addition_time == stage->stage - 1 &&
               app().bagModel.getItemAmount(domain::item::DemonStone) >= stage->stones;
    }
    return true;
}

// Live goods and losses match no branch: nothing is handed over for them here.
void give(const Goods& goods, std::vector<Change>& owed) {
    if (const auto* items = std::get_if<goods::BagItems>(&goods)) {
        app().bagControl.bagAddReq({.itemId = items->itemId, .itemCount = items->count});
    } else if (const auto* grant = std::get_if<goods::Grant>(&goods)) {
        // A grant of 0 passes `isReal`, but a change of 0 does not, so it must not reach `owed`.
        if (grant->amount != 0) owed.push_back({grant->balance, grant->amount});
    } else if (const auto* level = std::get_if<goods::HeroLevel>(&goods)) {
        app().roleControl.SaveRoleLevel(level->hero, level->level);
    } else if (const auto* stage = std::get_if<goods::Strengthening>(&goods)) {
        app().bagControl.DelByItemIdReq(domain::item::DemonStone, stage->stones);
        app().roleControl.AdditionTime(stage->hero, stage->stage);
    }
}

// The first level or strengthening in the list decides the words; with neither, the text is empty.
std::string toldLate(const std::vector<Goods>& goods) {
    for (const Goods& item : goods) {
        if (std::holds_alternative<goods::HeroLevel>(item)) return "升级成功";
        if (std::holds_alternative<goods::Strengthening>(item)) return "强化成功";
    }
    return {};
}

} // namespace client
