/*
 * Chooses what the bag's button does for an item and carries it out. Each action first checks the
 * current count in the bag model, then groups its additions and removals in one app().step and
 * prompts success only if that step reports true. Random results are drawn before the step, so the
 * prompt can name what was gained.
 */
#include "app/views/bag/ItemActions.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "domain/Crafting.h"
#include "engine/core/Random.h"
#include "frameworks/global/Reseed.h"

namespace client {

using namespace domain;

namespace {

int drawUpTo(int highest) {
    frameworks::reseedFromClock();
    // Both ends are included, so the result counts from 1, as the lookups by number here expect.
    return engine::dice().between(1, highest);
}

void mergeShards(Grade grade) {
    const int needed = shardsPerBeast(grade);
    if (app().bagModel.getItemAmount(shardOf(grade)) < needed) {
        return Helper::showProText(fmt::format("需要{}个碎片才能生成", needed));
    }

    // The row is dereferenced unchecked, so the config must hold a beast for each number from 1 to
    // KindsPerGrade in each grade that can be merged.
    const DragonRow& kind = *RoleModel::getConfigDragon(numberOf(grade), drawUpTo(KindsPerGrade));
    const bool kept = app().step([&] {
        app().roleControl.requestAddRole({numberOf(grade), kind.order, kind.attr_hp, kind.attr_hurt});
        app().bagControl.DelByItemIdReq(shardOf(grade), needed);
    });
    if (kept) Helper::showProText(fmt::format("创建{}级妖兽成功", lettersOf(grade)));
}

void openBox(const MagicBox& box) {
    if (app().bagModel.getItemAmount(box.itemId) < 1) return Helper::showProText(box.shortage);

    // The drawn piece is used both for the request and for the prompt, so it must not be drawn a
    // second time.
    const EquipRow& piece = box.piece(drawUpTo(PiecesPerBox));
    const bool kept = app().step([&] {
        app().bagControl.bagAddReq({.itemId = piece.id, .itemCount = 1});
        app().bagControl.DelByItemIdReq(box.itemId, 1);
    });
    if (kept) Helper::showProText(fmt::format("{}{}", box.opened, piece.name));
}

void decompose(const ItemBase& piece) {
    const int held = app().bagModel.getItemAmount(piece.itemId);
    // The button outlasts the last copy by a frame.
    if (held < 1) return;
    // Only the last copy is protected: with two held and one worn, the spare can go, but with one
    // held and worn the player has to take it off first.
    if (held == 1 && app().roleModel.isWorn(piece.itemId)) {
        return Helper::showProText("该魔器已经被妖兽使用，请卸下来再分解");
    }
    const Salvage* salvage = findSalvage(piece.itemId);
    // Equipment without a salvage entry is refused before anything is removed.
    if (!salvage) return Helper::showProText("该魔器无法分解");

    const bool kept = app().step([&] {
        app().bagControl.bagAddReq({.itemId = salvage->itemId, .itemCount = salvage->count});
        app().bagControl.DelByItemIdReq(piece.itemId, 1);
    });
    if (kept) Helper::showProText(fmt::format("分解{}{}", piece.name, salvage->gained));
}

} // namespace

std::optional<ItemAction> actionFor(const ItemBase& item) {
    // Equipment is recognised by type and comes first; shards and boxes are then recognised by id.
    // The item is copied into the action, which may outlive the caller's reference.
    if (item.type == ItemType::Equipment) return ItemAction{"分解", [item] { decompose(item); }};
    if (const auto grade = gradeOfShard(item.itemId)) return ItemAction{"合成", [grade] { mergeShards(*grade); }};
    if (const MagicBox* box = findBox(item.itemId)) return ItemAction{"打开", [box] { openBox(*box); }};
    // No action is a normal result, not an error; the bag then hides its button.
    return std::nullopt;
}

} // namespace client
