/*
 * Plays the bag page and the shard dialog by taps and checks the texts, prompts, images and item
 * counts that follow. Tests stock the bag with give, which adds to what is held, then choose a
 * tab, select an item and press its button. Reading prompts() also empties it, so each expected
 * list covers just the taps since the last reading, in order. The tests on BagOnEveryScreen repeat
 * for each portrait size and compare world boxes, in which y grows upwards: y is a box's lower
 * edge and top() its upper one.
 */
#include "TeamPlay.h"
#include "app/data/DefineMng.h"

namespace client {
namespace {

using namespace domain;
using testing::ElementsAre;

using BagTest = TeamPlay;

TEST_F(BagTest, TheGridIsBuiltARowAFrameAndStartsOverWhenTheBagChanges) {
    const auto cells = [] { return playtest::findAll("BagView/GridItem").size(); };
    openBag();
    EXPECT_EQ(cells(), 75U);

    // The first pass stops after four of the fifteen rows, so the second bagAddReq lands in the
    // middle of a build. The count must then fall back to 0 instead of going on from 20.
    for (const std::size_t rows : {4U, 15U}) {
        app().bagControl.bagAddReq({.itemId = item::DemonStone, .itemCount = 1});
        // The count is read before the frame runs, so row 0 sees an emptied grid and row 14 sees
        // 70 cells. The last five come with the frame after that.
        for (std::size_t row = 0; row < rows; ++row, frames()) EXPECT_EQ(cells(), row * 5);
    }
    wait(1);
    EXPECT_EQ(cells(), 75U);
    // One stone was added in each pass, so a single cell shows 2. Cells left over from the
    // interrupted build would add a second number here.
    EXPECT_THAT(texts("BagView/GridItem/num"), ElementsAre("2"));
}

TEST_F(BagTest, TheDetailTellsOfAnItemOfItsOwnPageUntilTheItemIsUsedUp) {
    give({.items = {{item::DemonStone, 3}, {10001, 2}}});
    openBag();
    EXPECT_FALSE(shows("Image_bag"));
    selectItem(item::DemonStone);
    EXPECT_EQ(text("BagView/RichLabel"), "用来强化妖兽的珍贵灵石");
    EXPECT_FALSE(shows("btnSale"));

    for (const char* tab : {"tab3", "tab1"}) {
        tap(tab);
        wait(0.3);
        EXPECT_FALSE(shows("BagView/name") || shows("BagView/RichLabel") || shows("Image_bag") || shows("number"))
            << "the stone of the items page still shows on " << tab;
    }
    // The loop ends on tab1, so this looks at that page, which must stay empty although the bag
    // still holds the stones and two pieces.
    EXPECT_FALSE(shows("BagView/GridItem/icon"));

    tap("tab3");
    selectItem(10001);
    EXPECT_EQ(text("BagView/name"), ConfigProp().find(10001)->name);
    tap("btnSale");
    EXPECT_EQ(text("number"), "数量:1");
    // A second tap within the frame finds the button still there.
    auto& button = node("btnSale");
    // The first tap of btnSale left one copy. Both touches go straight to the node with no frame
    // between them, so the first uses up that copy and the second finds none left to pay for.
    for (int i = 0; i < 2; ++i) {
        for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            button.handleTouch({.phase = phase, .location = button.worldBox().centre()});
        }
    }
    frames();
    EXPECT_FALSE(shows("btnSale"));
    // The 3 stones given plus 20 from the two pieces. A payout for the extra touch would raise the
    // sum.
    EXPECT_EQ(held(item::DemonStone), 23);
}

TEST_F(BagTest, ShardsMergeIntoAHeroThatDecomposesIntoFewer) {
    struct Case {
        Grade grade;
        std::string letters;
        int needed, returned;
    };
    // Only the first entry has to name Case: it fixes the list's element type, and the other
    // braces convert to it. What comes back is half the price, rounded up, as with 45 shards and
    // 23 returned.
    for (const auto& [grade, letters, needed, returned] : {Case{Grade::A, "A", 20, 10},
                                                           {Grade::AA, "AA", 30, 15},
                                                           {Grade::S, "S", 45, 23},
                                                           {Grade::SS, "SS", 50, 25},
                                                           {Grade::SSS, "SSS", 55, 28}}) {
        // One shard short at first, so the first tap only tells the price. The shard added after
        // it makes the second tap create the hero and use up the whole stack.
        give({.items = {{shardOf(grade), needed - 1}}});
        openBag();
        selectItem(shardOf(grade));
        EXPECT_EQ(text("btnSale"), "合成");
        tap("btnSale");
        give({.items = {{shardOf(grade), 1}}});
        tap("btnSale");
        EXPECT_EQ(held(shardOf(grade)), 0);

        openTeam();
        openPicker("play_hero_2");
        // Exactly one row is expected in every pass, so this also shows that the hero of the pass
        // before left the list when it was decomposed.
        EXPECT_THAT(texts("ChangeHeroCell/role_type"), ElementsAre("类型:" + letters));
        tapRow(0, "btnfen");
        EXPECT_EQ(held(shardOf(grade)), returned);
        EXPECT_THAT(prompts(), ElementsAre(fmt::format("需要{}个碎片才能生成", needed), "创建" + letters + "级妖兽成功",
                                           fmt::format("分解返还{}个{}级碎片", returned, letters)));
    }
}

TEST_F(BagTest, EachBoxYieldsTheSixPiecesOfItsGrade) {
    openBag();
    for (const auto& [box, first, words] :
         {std::tuple{item::MagicBox, 10001, "获得一件宝物:"}, {item::AdvancedMagicBox, 20001, "获得一件妖物:"}}) {
        // Enough openings for each of the six pieces to turn up at least once, which the check
        // below demands. A smaller number could make the test fail by chance.
        constexpr int Boxes = 40;
        give({.items = {{box, Boxes}}});
        selectItem(box);
        for (int i = 0; i < Boxes; ++i, wait(1)) tap("btnSale");

        const auto said = prompts();
        int found = 0;
        // The step adds the count of the piece just checked and then moves on, so the ids run from
        // first to first + 5, as 10001 to 10006. A total equal to Boxes means one piece for each
        // box and none from outside that range.
        for (int piece = first; piece < first + 6; found += held(piece++)) {
            EXPECT_GT(held(piece), 0);
            EXPECT_EQ(std::ranges::count(said, words + ConfigEquip().find(piece)->name), held(piece));
        }
        EXPECT_EQ(found, Boxes);
        EXPECT_EQ(held(box), 0);
    }
}

TEST_F(BagTest, DecomposingSparesTheLastWornCopyAndPiecesWithoutAYield) {
    give({.items = {{20001, 2}, {30001, 1}}});
    // The worn copy still counts as held. The first decomposing takes the spare one of the two,
    // and the second is refused because only the worn copy is left.
    app().roleControl.SaveRoleEquip(2, 20001, 1);
    openBag();
    tap("tab3");
    for (const int piece : {20001, 20001, 30001}) {
        selectItem(piece);
        tap("btnSale");
    }
    EXPECT_THAT(prompts(),
                ElementsAre("分解永恒符获取5瓶攻击药水", "该魔器已经被妖兽使用，请卸下来再分解", "该魔器无法分解"));
    EXPECT_THAT((std::array{held(20001), held(30001), held(item::AttackPotion)}), ElementsAre(1, 1, 5));
}

TEST_F(BagTest, ShardsUpgradeInWholeBatchesBehindOneLock) {
    give({.items = {{shardOf(Grade::A), 7}, {shardOf(Grade::S), 3}, {shardOf(Grade::SS), 12}}});
    tap("MainView/btn_Boss");
    frames();
    // Two A shards make one AA, so 7 allow three merges and leave 1 over.
    EXPECT_EQ(text("Text_num_A_OK"), "3");
    tap("Button_A");
    closeDialog();
    // Closing and reopening the dialog does not lift the lock, and it holds for the other grades'
    // buttons too: Button_SS is refused right after Button_A.
    tap("MainView/btn_Boss");
    tap("Button_SS");
    EXPECT_THAT(prompts(), ElementsAre("合成成功", "点击过快"));

    // Half a second outlasts the lock, so each tap is judged by its shards alone. SS goes 12 to 2
    // and gives 2 SSS, then is short of 5. Three AA give one S, which brings S from 3 to 4, just
    // enough for one SS. The second tap on S finds none. The order matters: S before AA would be
    // refused.
    for (const char* button : {"Button_SS", "Button_SS", "Button_AA", "Button_S", "Button_S"}) {
        wait(0.5);
        tap(button);
    }
    EXPECT_THAT(prompts(), ElementsAre("合成成功", "至少需要5个碎片才能合成SSS碎片", "合成成功", "合成成功",
                                       "至少需要4个碎片才能合成SS碎片"));
    std::vector<std::string> counts;
    for (const Grade grade : Grades) counts.push_back(text(fmt::format("Text_num_{}", lettersOf(grade))));
    // From A up to SSS: 1 left of 7, 0, 0, then 2 left plus 1 made, then 2 made.
    EXPECT_THAT(counts, ElementsAre("1", "0", "0", "3", "2"));

    tap("Image_SSS");
    EXPECT_THAT(text("TipLayer/Text"), testing::StartsWith("SSS级妖兽碎片，55个"));
    closeDialog();
    EXPECT_TRUE(shows("CreatLayer"));

    std::string ranked;
    // Grades run upwards and each is put in front of the last, which gives SSS>SS>S>AA>A.
    for (const Grade grade : Grades) ranked = std::string(lettersOf(grade)) + (ranked.empty() ? "" : ">") + ranked;
    tap("CreatLayer/btn_help");
    EXPECT_THAT(text("TipLayer/Text"), testing::StartsWith("碎片类型排行 " + ranked + ","));
}

/// On each of `support::PortraitScreens`.
class BagOnEveryScreen : public TeamPlay, public testing::WithParamInterface<engine::Size> {
protected:
    // Starts the game at the size under test and does not call the base SetUp, so a test here
    // finds the player ready and must not start it again.
    void SetUp() override { startWithPlayer(GetParam()); }
};

TEST_P(BagOnEveryScreen, AThirdRowShowsAboveADetailThatKeepsClearOfTheGridAndTheBars) {
    std::map<int, int> pieces;
    for (const EquipRow& piece : ConfigEquip()) pieces[piece.id] = 1;
    give({.items = pieces});
    openBag();
    tap("tab3");
    wait(0.5);

    // The free space for the detail lies between the bottom bar's upper edge and the panel's lower
    // edge. Both are measured before an item is chosen.
    const float bar = node("MainView/btn4").parent()->worldBox().top();
    const float header = node("BagView/headNode").worldBox().y;
    const engine::Rect panel = node("BagView/bottom").worldBox();
    const engine::Rect grid = node("BagView/list").worldBox();
    EXPECT_LE(panel.top(), header) << "the grid sits under the header";
    EXPECT_TRUE(grid.y >= panel.y && grid.top() <= panel.top());
    // Index 2 * Width is the first cell of the third row. At least half its height must lie within
    // the list, so that two and a half rows show.
    const engine::Rect third = playtest::findAll("BagView/GridItem").at(2 * DFM::Width)->worldBox();
    EXPECT_GE(grid.intersection(third).height, third.height / 2) << "less than two and a half rows show";

    const auto expectClear = [&](const engine::Node& piece) {
        const engine::Rect box = piece.worldBox();
        EXPECT_GE(box.y, bar) << piece.name() << " sits under the bottom bar";
        EXPECT_LE(box.top(), panel.y) << piece.name() << " reaches into the grid";
        EXPECT_TRUE(box.x >= 0 && box.right() <= 720) << piece.name();
    };
    // Before anything is selected the hint takes the detail's place, so it has to keep to the same
    // space.
    for (const auto& piece : node("BagView/hint").children()) expectClear(*piece);
    selectItem(20005); // in the third row
    // The cell is looked up and measured again, as choosing it may scroll the list. It must now
    // lie wholly inside, where half was enough before.
    const engine::Rect chosen = playtest::findAll("BagView/GridItem").at(2 * DFM::Width)->worldBox();
    EXPECT_EQ(grid.intersection(chosen), chosen) << "the chosen cell stays cut off";
    shot(fmt::format("bag-{}x{}", GetParam().width, GetParam().height));
    for (const char* piece : {"BagView/name", "BagView/RichLabel", "BagView/number", "BagView/Image_bag", "btnSale"}) {
        expectClear(node(piece));
        support::expectWithinFrame(node(piece), *node("BagView/detail").parent(), "BagView");
    }
    support::expectWithinFrame(*node("BagView/Image_bag").parent(), *node("BagView/detail").parent(), "BagView");
    support::expectLegible(support::visiblePieces(*node("BagView/name").parent()), "BagView");
    // The plate's round ends take some 18 units of its length.
    const engine::Rect tag = node("BagView/tag").worldBox();
    const engine::Rect plate = node("BagView/tagPlate").worldBox();
    EXPECT_TRUE(tag.y >= plate.y + 18 && tag.top() <= plate.top() - 18) << "the tag runs to its plate's ends";

    tap("btnSale");
    EXPECT_THAT(prompts(), ElementsAre("分解圣晶符获取5瓶攻击药水"));
    EXPECT_EQ(held(item::AttackPotion), 5);
}

TEST_P(BagOnEveryScreen, ThePadlockedTabStaysUnlitAndItsPageSaysItIsLocked) {
    // The words that show in the grid's panel, and the box of the one that says it is locked.
    const auto words = [] {
        std::vector<std::string> said;
        for (const engine::Node* piece : support::visiblePieces(node("BagView/bottom"))) {
            if (const auto text = piece->describe().text; text && !text->empty()) said.push_back(*text);
        }
        return said;
    };
    give({.items = {{item::DemonStone, 3}}});
    openBag();
    tap("tab1");
    wait(0.5);
    // Tapping the locked tab also unlights tab2, so none of the three may carry the chosen image.
    for (const char* tab : {"tab1", "tab2", "tab3"})
        EXPECT_EQ(image(std::string("BagView/") + tab), "kit/tab.png") << tab << " looks chosen";
    EXPECT_THAT(words(), testing::ElementsAre("未开放")) << "the page does not say it is locked";
    const auto pieces = support::visiblePieces(node("BagView/bottom"));
    support::expectLegible(pieces, "BagView, the locked page");
    for (const auto& piece : node("BagView/locked").children())
        support::expectWithinFrame(*piece, node("BagView/bottom"), "BagView");
    shot(fmt::format("bag-locked-{}x{}", GetParam().width, GetParam().height));

    tap("tab2");
    wait(0.5);
    EXPECT_EQ(image("BagView/tab2"), "kit/tab_on.png");
    // The stone's count is the only text left, so the locked notice went away with its page.
    EXPECT_THAT(words(), testing::ElementsAre("3"));
}

TEST_P(BagOnEveryScreen, ACountOfFiveDigitsStaysOnItsBadgeInsideTheCellsGoldLine) {
    give({.items = {{item::DemonStone, 12'345}, {item::HpPotion, 99'999}, {item::AttackPotion, 7}}});
    openBag();
    wait(0.5);
    shot(fmt::format("bag-counts-{}x{}", GetParam().width, GetParam().height));
    const auto holds = [](const engine::Rect& outer, const engine::Rect& inner) {
        // Allows for float rounding where edges coincide.
        constexpr float Slack = 0.01F;
        return inner.x >= outer.x - Slack && inner.right() <= outer.right() + Slack && inner.y >= outer.y - Slack &&
               inner.top() <= outer.top() + Slack;
    };
    const auto cells = playtest::findAll("BagView/GridItem");
    int counted = 0;
    for (const engine::Node* cell : cells) {
        const engine::Node* badge = cell->findByName("badge");
        if (badge == nullptr || !badge->isVisible()) continue;
        ++counted;
        // The cell's gold line runs 8.5 units in from the edge of its 120 units.
        const engine::Rect box = cell->worldBox();
        // The line's inset scales with the cell: one drawn 60 wide would have it at 4.25.
        const float line = 8.5F * box.width / 120;
        const engine::Rect inside{box.x + line, box.y + line, box.width - 2 * line, box.height - 2 * line};
        const engine::Rect plate = badge->worldBox();
        EXPECT_TRUE(holds(inside, plate)) << "a badge lies on the gold line";
        const engine::Rect digits = cell->findByName("num")->worldBox();
        EXPECT_TRUE(holds(plate, digits)) << cell->findByName("num")->describe().text.value_or("");
        EXPECT_TRUE(digits.intersection(cell->findByName("icon")->worldBox()).empty()) << "the icon covers a count";
    }
    // Guards against a loop that skipped every cell and so checked nothing: three stacks were
    // given, so three badges must show.
    EXPECT_EQ(counted, 3);
}

INSTANTIATE_TEST_SUITE_P(Portrait, BagOnEveryScreen, testing::ValuesIn(support::PortraitScreens), support::screenName);

} // namespace
} // namespace client
