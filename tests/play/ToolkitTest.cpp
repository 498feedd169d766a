/*
 * Builds a small sample screen from a JSON layout and drives it with simulated touches, typing and
 * the wheel, to check that layouts, views and input work together. The Toolkit fixture registers
 * the layout under the name that SampleView passes to its base class, so that has to happen before
 * the view is made. The tests then find nodes by name and check prompts, visibility and the scroll
 * offset.
 */
#include "app/base/GridItem.h"
#include "app/base/richlabel/RichLabel.h"
#include "app/views/PlayerHeader.h"
#include "app/views/TipLayer.h"
#include "app/views/WrapView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The names in here are what the bind calls below look up, so renaming a node means changing both.
// The row "cell" is invisible because it only serves as the pattern that SampleView passes to each
// SampleCell.
constexpr const char* SampleLayout = R"({"children": [
  {"style": "scenery", "image": "bg/team.png"},
  {"include": "kit/header"},
  {"include": "kit/dialog", "with": {"title": "样板"}, "at": [360, 580], "size": [672, 1040], "children": [
    {"style": "field", "name": "edit", "placeholder": "请输入名字", "at": [250, 940], "size": [420, 72]},
    {"style": "help", "name": "btn_help", "at": [580, 940]},
    {"type": "list", "name": "list", "gap": 8, "at": ["50%", 470], "size": [612, 560]},
    {"style": "row", "name": "cell", "size": [596, 136], "visible": false, "children": [
      {"name": "gridBg", "at": [10, 8]},
      {"style": "text left", "name": "name", "at": [150, "50%"], "size": [260, 40]},
      {"style": "secondary small", "name": "btnPutOn", "text": "选择", "at": [510, "50%"]}]},
    {"include": "kit/head", "with": {"pic": "pic1"}, "at": [100, 104]},
    {"include": "kit/stat", "with": {"icon": "power", "caption": "战力", "label": "power"}, "at": [290, 104]},
    {"style": "primary", "text": "战斗", "at": [520, 104]}]}]})";

class SampleCell : public WrapView {
public:
    SampleCell(const engine::Panel& cell, const domain::PropRow& item) : WrapView(cell, "SampleCell") {
        bind<engine::Label>("name").setText(item.name);
        // The handler keeps a reference to the row, not a copy, so the row has to outlive the
        // cell.
        bind("btnPutOn", {.func = [&item] { Helper::showProText(item.name); }});
        auto& icon = bind("gridBg").add<GridItem>();
        icon.setBackGroud("ty_grid3.png");
        // Only the last two digits of the id become the number: an id of 60003 would show 3.
        icon.setData({.path = item.path, .num = item.id % 100});
    }
};

class SampleView : public ViewBase {
public:
    SampleView() : ViewBase("sample") {
        for (const domain::PropRow& item : domain::ConfigProp()) {
            list.pushBackItem(std::make_unique<SampleCell>(bind<engine::Panel>("cell"), item));
        }
        bind("btn_help", {.func = [] { openLayer<TipLayer>("点一下就会关闭的提示，很长的句子会自动换行。"); }});
        auto& note = add<RichLabel>(RichLabel::noteStyle(30, 560));
        note.setPosition({70, 940});
        note.setString(
            "<div>妖兽<div fontcolor=#C8392F outline=2,#FFE58A>出没</div><img src=icon/coin.png scale=0.4 />"
            "<div shadow=2,-2,1,#999999>阴影</div><div glow=#E9A92C>发光</div>\n第二行 Aqy 😀</div>");
    }

    // Member initialisers run after the base class has been constructed with the layout and before
    // the constructor body, so the body can already fill the list.
    engine::ListView& list = bind<engine::ListView>("list");
    engine::TextField& edit = bind<engine::TextField>("edit");
};

class Toolkit : public support::PlayTest {
protected:
    Toolkit() {
        start();
        engine::layouts().define("sample", SampleLayout);
        auto scene = std::make_unique<engine::Scene>();
        // The pointer stays good after the move below, because moving a unique_ptr hands over the
        // scene without relocating it.
        view = &scene->add<SampleView>();
        engine::director().runScene(std::move(scene));
        frames();
    }

    SampleView* view;
};

TEST_F(Toolkit, AScreenMadeFromALayoutIsDrivenByTouch) {
    // No field has been tapped yet, so there is nothing to type into.
    EXPECT_THROW(type("早"), playtest::Refusal);
    tap("SampleView/edit");
    type("阿宝");
    EXPECT_EQ(text("edit"), "阿宝");

    tap(*playtest::findAll("SampleCell/btnPutOn").front());
    EXPECT_THAT(prompts(), ElementsAre("屠龙刀"));
    wait(0.3);
    shot("toolkit");

    tap("btn_help");
    shot("toolkit-tip");
    EXPECT_THROW(tap("btn_help"), playtest::Refusal) << "the tip covers the screen";
    tap("TipLayer/mask");
    EXPECT_FALSE(shows("TipLayer"));
}

TEST_F(Toolkit, AListScrollsFromItsButtonsWithoutPressingThem) {
    const auto buttons = playtest::findAll("SampleCell/btnPutOn");
    const engine::Vec2 grip = buttons[3]->worldBox().centre();
    drag(grip, grip + engine::Vec2{0, 300});
    EXPECT_NEAR(view->list.scrollOffset(), 300, 1);
    // The drag ended with speed and the list is still gliding, so the tap is refused instead of
    // reaching a button.
    EXPECT_THROW(tap("SampleCell/btnPutOn"), playtest::Refusal) << "a touch would only stop the list";
    wait(2);
    EXPECT_GT(view->list.scrollOffset(), 400) << "it flings";

    // A row is 136 high and the gap is 8, so the second row begins at 144; at 160 the first one is
    // wholly out of view.
    view->list.scrollTo(160);
    touch(buttons[0]->worldBox().centre());
    EXPECT_THAT(prompts(), IsEmpty()) << "a row that is clipped away takes no touch";

    // The wheel would go further than the 160 that is left, and the offset stops at exactly 0.
    engine::input().wheel(grip, 5);
    EXPECT_EQ(view->list.scrollOffset(), 0);
    // Pulling the other way at the top takes the offset below 0 for as long as the list is held or
    // springing back.
    drag(grip, grip - engine::Vec2{0, 200});
    EXPECT_LT(view->list.scrollOffset(), -40);
    wait(1);
    EXPECT_EQ(view->list.scrollOffset(), 0) << "it bounces back";
    EXPECT_THAT(prompts(), IsEmpty());
}

} // namespace
} // namespace client
