/*
 * Tests the building blocks of the views: binding nodes to touches, listening and timers, text
 * prompts, wait overlays and icon cells. Each test puts objects into the running scene, feeds them
 * touches, events or time, and then inspects the nodes. Callbacks made by note() add a word to
 * `log`, so its content shows both what ran and in which order.
 */
#include "app/ClientTest.h"
#include "app/base/GridItem.h"
#include "app/views/WaitView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "engine/ui/LayoutLoader.h"

namespace client {
namespace {

using engine::TouchPhase;
using testing::ElementsAre;

// Makes these members public, so that the tests can call them from outside a view.
struct OpenView : ViewBase {
    using ViewBase::ViewBase;
    using ViewCore::listen, ViewCore::respondTo, ViewCore::timer_;
};

class Views : public ClientTest {
protected:
    Views() {
        engine::layouts().define("sample", R"({"children": [{"name": "outer", "children": [
            {"type": "panel", "name": "button", "size": 100, "touch": true},
            {"type": "sprite", "name": "sprite", "image": "ty_grid3.png", "at": [300, 300]}]}]})");
    }

    // Asks the director for the scene at each call, so it also works after a scene change. The
    // first child of each banner must carry a text, as it is read without a check.
    static std::vector<std::string> banners() {
        std::vector<std::string> texts;
        for (const auto& overlay : engine::director().runningScene()->children()) {
            for (const auto& banner : overlay->children())
                texts.push_back(*banner->children().front()->describe().text);
        }
        return texts;
    }

    auto note(const char* word) {
        return [this, word] { log.emplace_back(word); };
    }

    engine::Scene& scene = *engine::director().runningScene();
    std::vector<std::string> log;
};

TEST_F(Views, BindsNodesAndTheirTouches) {
    auto& view = scene.add<OpenView>("sample");
    // `func` takes the place of the handler given for Ended: the log gets "began" and "func" but
    // never "replaced".
    view.bind("button", {.root = {"outer"},
                         .func = note("func"),
                         .events = {{TouchPhase::Began, note("began")}, {TouchPhase::Ended, note("replaced")}}});
    const engine::Node& sprite = view.bind("sprite", {.func = note("sprite"), .isSprite = true});

    engine::input().press({10, 10});
    engine::input().release({10, 10});
    engine::input().press({300, 300});
    EXPECT_EQ(sprite.scale(), 1.2F);
    engine::input().release({300, 300});
    EXPECT_EQ(sprite.scale(), 1);
    EXPECT_THAT(log, ElementsAre("began", "func", "sprite"));

    // The search is limited to the given root, and the button does not lie below the sprite.
    EXPECT_THAT([&] { view.bind("button", {.root = {"sprite"}}); },
                testing::ThrowsMessage<std::exception>("sample not found button"));
    EXPECT_THROW(OpenView("UINode/NoSuch.csb"), std::runtime_error);
}

TEST_F(Views, ListenAndTickWhileHiddenButNotOutsideTheScene) {
    auto made = std::make_unique<OpenView>();
    made->respondTo(bus::CloseTip, note("bus"));
    made->listen(ui::UpdateInfo, note("ui"));
    made->timer_.start(note("tick"), 1);
    const auto provoke = [this] {
        app().dispatch(bus::CloseTip);
        engine::events().raise(ui::UpdateInfo);
        wait(1);
        // Hands over the words and empties the log, so each check sees only its own round.
        return std::exchange(log, {});
    };

    // Before the view has ever been in a scene, its event listener and its timer already work, but
    // the bus does not reach it.
    EXPECT_THAT(provoke(), ElementsAre("ui", "tick"));
    auto& view = scene.addChild(std::move(made));
    view.hide();
    EXPECT_THAT(provoke(), ElementsAre("bus", "ui", "tick"));
    auto removed = view.detach();
    EXPECT_THAT(provoke(), ElementsAre());
    scene.addChild(std::move(removed));
    // Coming back restores only the bus. The listener and the timer ended when the view was
    // detached and would have to be started again.
    EXPECT_THAT(provoke(), ElementsAre("bus"));
}

TEST_F(Views, PromptsAreStaggeredAndNotRepeatedWhileTheyShow) {
    // The second "甲" is dropped because the first one still shows, and "乙" follows a moment later.
    Helper::showProText(std::vector<std::string>{"甲", "乙", "甲"});
    EXPECT_THAT(banners(), ElementsAre("甲"));
    wait(0.05);
    Helper::showProText("乙");
    EXPECT_THAT(banners(), ElementsAre("甲", "乙"));
    // Three seconds after the start "甲" is gone and may show again, while the later "乙" is still
    // there.
    wait(2.95);
    Helper::showProText("甲");
    EXPECT_THAT(banners(), ElementsAre("乙", "甲"));

    engine::director().runScene(std::make_unique<engine::Scene>());
    frames();
    Helper::showProText("甲");
    // A text that was showing in the old scene must not block the same text in the new one.
    EXPECT_THAT(banners(), ElementsAre("甲"));
}

TEST_F(Views, OneEventClosesEveryWaitOverlay) {
    openLayer<WaitView>();
    openLayer<WaitView>();
    // Without a type the event closes nothing; type 0 closes both overlays.
    engine::events().raise(ui::WaitViewShowlist, {});
    EXPECT_EQ(scene.children().size(), 2U);
    engine::events().raise(ui::WaitViewShowlist, {.type = 0});
    EXPECT_EQ(scene.children().size(), 0U);
}

TEST_F(Views, AnIconCellShowsItsRecordAndIgnoresATouchThatScrolledIt) {
    auto& cell = scene.add<GridItem>(GridItemParams{100, 100, 90, 90});
    cell.setData({.path = "no/such.png", .num = 0});
    const engine::Node& icon = *cell.childByName("icon");
    EXPECT_EQ(icon.describe().image, "Default/Sprite.png");
    // Zero is a count to be shown, unlike a missing one.
    EXPECT_EQ(cell.childByName("num")->describe().text, "0");
    // The count has a badge of its own in the corner, and the icon rises clear of it.
    const engine::Rect count = cell.childByName("num")->boundingBox();
    const engine::Rect badge = cell.childByName("badge")->boundingBox();
    EXPECT_TRUE(icon.boundingBox().intersection(count).empty() && icon.boundingBox().intersection(badge).empty());
    EXPECT_TRUE(badge.contains(count.centre()));
    EXPECT_NEAR(icon.boundingBox().centre().x, 50, 0.01);
    cell.setData({.path = "no/such.png"});
    // A box of 90 centred in a cell of 100 leaves a margin of (100 - 90) / 2 = 5.
    EXPECT_EQ(icon.boundingBox(), (engine::Rect{5, 5, 90, 90})) << "without a count the icon fills its box";
    cell.setData({.path = "no/such.png", .num = 0});
    const float countHeight = cell.childByName("num")->boundingBox().height;
    cell.setData({.num = 123456789});
    EXPECT_GE(cell.childByName("num")->boundingBox().x, 0);
    EXPECT_EQ(cell.childByName("num")->boundingBox().height, countHeight) << "a long count is cut, not made tiny";
    cell.setData({});
    EXPECT_FALSE(icon.isVisible() || cell.childByName("num")->isVisible());

    cell.setCallback([this](GridItem&) { log.emplace_back("tap"); }, true);
    // The cell moves while the finger stays put. Only one tap is expected: a move of 19 still
    // counts as a tap, one of 20 as scrolling.
    for (const float scrolled : {19.0F, 20.0F}) {
        engine::input().press({50, 60});
        cell.setPositionY(cell.position().y + scrolled);
        engine::input().release({50, 60});
    }
    EXPECT_THAT(log, ElementsAre("tap"));
}

} // namespace
} // namespace client
