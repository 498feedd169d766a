/*
 * Sends touches and keys through the global input to widgets in an empty scene, and collects what
 * their callbacks report in taps. Widgets added later lie over earlier ones, so the order of the
 * add calls decides what a touch meets first.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/Director.h"
#include "frameworks/init.h"
#include "support/EngineTest.h"

namespace frameworks {
namespace {

using engine::input;
using engine::Vec2;
using testing::ElementsAre;

class WidgetsTest : public support::EngineTest {
protected:
    WidgetsTest() {
        engine::director().runScene(std::make_unique<engine::Scene>());
        // Lets a frame pass before a test uses scene(), which dereferences the running scene
        // without a check.
        frames();
    }

    static engine::Node& scene() { return *engine::director().runningScene(); }

    static void tap(Vec2 point) {
        input().press(point);
        input().release(point);
    }

    GUIButton& addButton(const std::string& text, Vec2 position) {
        // text is captured by value, as the callback outlives the caller's string.
        auto& button = scene().add<GUIButton>(text, [this, text] { taps.push_back(text); });
        button.setPosition(position);
        return button;
    }

    std::vector<std::string> taps;
};

TEST_F(WidgetsTest, AButtonGrowsUnderTheFingerAndActsOnlyWhenReleasedOnItAndEnabled) {
    auto& button = addButton("好", {100, 100});
    input().press({100, 100});
    EXPECT_FLOAT_EQ(button.scale(), 1.2F);
    input().release({400, 400});
    EXPECT_EQ(button.scale(), 1);

    button.setEnable(false);
    EXPECT_EQ(button.style().color, (engine::Color{155, 155, 155}));
    tap({100, 100});
    button.setEnable(true);
    tap({100, 100});
    // One entry for three presses: the release outside the button and the tap while disabled add
    // nothing.
    EXPECT_THAT(taps, ElementsAre("好"));
}

TEST_F(WidgetsTest, AnEditorCallsBackOnReturnAlone) {
    scene().add<GUIEditor>(engine::Size{300, 60}, "", [&](GUIEditor& box) { taps.push_back(box.text()); });
    tap({20, 20});
    // Text goes to whatever has the focus, so the tap on the box must come first.
    input().focus()->insertText("阿宝");
    input().focus()->pressKey(engine::EditKey::Return);
    // Taps outside the box, which must not report the text a second time.
    tap({600, 600});
    EXPECT_THAT(taps, ElementsAre("阿宝"));
}

TEST_F(WidgetsTest, ABlockLetsTouchesThroughItsHoleOnly) {
    auto& hole = addButton("洞", {100, 100});
    addButton("墙", {400, 400});
    scene().add<GUIBlock>(hole);
    tap({100, 100});
    tap({400, 400});
    // This block has no hole and covers the first one, so even the button that was free is now out
    // of reach.
    scene().add<GUIBlock>();
    tap({100, 100});
    EXPECT_THAT(taps, ElementsAre("洞"));
}

TEST_F(WidgetsTest, AnAlertStaysAfterItsButtons) {
    const auto& alert =
        GUIAlert::create({{"是", "否"}, {[&] { taps.push_back("yes"); }, [&] { taps.push_back("no"); }}, scene()});
    // The second button, "no", is on the right. The tap on "yes" can follow because the alert is
    // still there.
    tap({500, 300});
    tap({300, 300});
    EXPECT_THAT(taps, ElementsAre("no", "yes"));
    EXPECT_TRUE(alert.isShown());
}

TEST_F(WidgetsTest, TheScreenLogListensUntilItLeavesAndLetsTouchesThrough) {
    Event bus;
    addButton("下", {100, 100});
    auto& log = scene().add<GUIScreenLog>(bus);
    bus.dispatch(engine::Topic<std::string>{"Screen_Log"}, std::string(200, 'w'));
    bus.dispatch(engine::Topic<nlohmann::json>{"Screen_Log"}, {{"event", "出发"}});
    ASSERT_EQ(log.itemCount(), 2U);
    const engine::Node &first = *log.children()[0], &second = *log.children()[1];
    EXPECT_EQ(second.describe().text, "出发");
    EXPECT_GT(first.contentSize().height, second.contentSize().height) << "a long line wraps";
    // y is the lower edge and top() the upper one, so the second entry stands 15 below the first.
    EXPECT_FLOAT_EQ(first.worldBox().y - second.worldBox().top(), 15);

    tap({100, 100});
    EXPECT_THAT(taps, ElementsAre("下"));
    bus.dispatchEvent("Screen_Log_Toggle");
    EXPECT_FALSE(log.isVisible());
    log.removeFromParent();
    EXPECT_EQ(bus.listenerCount(), 0U);
}

} // namespace
} // namespace frameworks
