/*
 * Shows shard counts and trades shards of one grade for the next. The CreatLayerShowlist event
 * drives the refresh: the constructor schedules the first one, and a conversion that reaches its
 * requests raises another. Counts are read from the bag model each time, and nothing is kept in
 * the layer.
 */
#include "app/views/bag/CreatLayer.h"

#include "app/App.h"
#include "app/views/TipLayer.h"
#include "engine/ui/Label.h"

namespace client {

using namespace domain;

namespace {

struct Tip {
    std::string_view node;
    std::string_view text;
};

// The merge costs are written out in these texts, while merging itself goes by shardsPerBeast, so
// a change of cost must be made in both places.
constexpr auto Tips = std::to_array<Tip>({
    {"Image_A", "A级妖兽碎片,20个A级妖兽碎片合成一个A级妖兽,碎片在背包中使用"},
    {"Image_AA", "AA级妖兽碎片，30个AA级妖兽碎片合成一个AA级妖兽,碎片在背包中使用"},
    {"Image_S", "S级妖兽碎片，45个S级妖兽碎片合成一个S级妖兽,碎片在背包中使用"},
    {"Image_SS", "SS级妖兽碎片，50个SS级妖兽碎片合成一个SS级妖兽,碎片在背包中使用"},
    {"Image_SSS", "SSS级妖兽碎片，55个SSS级碎片合成一个SSS级妖兽,碎片在背包中使用"},
    {"btn_help", "碎片类型排行 SSS>SS>S>AA>A,类型越高，合成出来的英雄属性越强大,碎片在背包中使用"},
});

int shardsHeld(Grade grade) {
    return app().bagModel.getItemAmount(shardOf(grade));
}

int batchesOf(const ShardUpgrade& upgrade) {
    // Integer division drops the remainder: at a ratio of 3, 10 shards make 3 batches.
    return shardsHeld(upgrade.from) / upgrade.ratio;
}

} // namespace

CreatLayer::CreatLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    for (const ShardUpgrade& upgrade : ShardUpgrades) {
        // The upgrade is captured by reference, so ShardUpgrades must outlive the layer.
        bind(fmt::format("Button_{}", lettersOf(upgrade.from)), {.func = [&upgrade] { convert(upgrade); }});
    }
    for (const Tip& tip : Tips) bind(tip.node, {.func = [&tip] { openLayer<TipLayer>(tip.text); }});

    app().bagControl.bagListReq();
    listen(ui::CreatLayerShowlist, [this] { refresh(); });
    timer_.runOnce([] { raise(ui::CreatLayerShowlist); });
}

void CreatLayer::refresh() {
    for (const Grade grade : Grades) {
        // Labels are found by the grade's letters, as in "Text_num_A" for A. A grade without its
        // label in the layout makes bind throw.
        bind<engine::Label>(fmt::format("Text_num_{}", lettersOf(grade))).setNumber(shardsHeld(grade));
    }
    for (const ShardUpgrade& upgrade : ShardUpgrades) {
        bind<engine::Label>(fmt::format("Text_num_{}_OK", lettersOf(upgrade.from))).setNumber(batchesOf(upgrade));
    }
}

void CreatLayer::convert(const ShardUpgrade& upgrade) {
    if (!app().clickLock("CreatLayer").tryLock()) return Helper::showProText("点击过快");

    const int batches = batchesOf(upgrade);
    if (batches <= 0) {
        return Helper::showProText(fmt::format("至少需要{}个碎片才能合成{}碎片", upgrade.ratio, lettersOf(upgrade.to)));
    }

    const bool kept = app().step([&] {
        // Only whole batches are taken. With 10 shards at a ratio of 3, 9 are removed, 3 of the
        // next grade are added and 1 stays.
        app().bagControl.DelByItemIdReq(shardOf(upgrade.from), batches * upgrade.ratio);
        app().bagControl.bagAddReq({.itemId = shardOf(upgrade.to), .itemCount = batches});
    });
    if (kept) Helper::showProText("合成成功");
    // Raised whether or not the step was kept, so the numbers follow what the bag holds now.
    raise(ui::CreatLayerShowlist);
}

} // namespace client
