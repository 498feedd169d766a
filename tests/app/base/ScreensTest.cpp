/*
 * Checks which screens and overlays a scene shows as screens are opened, closed and replaced. A
 * Module makes a screen on its first opening in a scene, hides the others and shows it again on
 * later calls; the application enters whole scenes and puts the prompt and wait overlays above
 * them. The z-orders of the visible children tell the tests what is on top: 200 for a screen, 300
 * for prompts, 1000 for waiting.
 */
#include "app/ClientTest.h"
#include "app/base/Helper.h"
#include "app/views/ViewBase.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace client {
namespace {

using testing::ElementsAre;

class ScreensTest : public ClientTest {
protected:
    static engine::Scene& scene() { return *engine::director().runningScene(); }

    /// The z-orders of the visible things in the scene.
    static std::vector<int> shownLayers() {
        std::vector<int> layers;
        for (const auto& child : scene().children()) {
            if (child->isVisible()) layers.push_back(child->zOrder());
        }
        return layers;
    }

    void changeScene() {
        engine::director().runScene(std::make_unique<engine::Scene>());
        frames();
    }

    // The factory would make a screen for WallView too, so that id is refused by the module
    // itself, while DebugView fails because the factory returns null.
    Module screens{[](std::string_view id) { return id == "DebugView" ? nullptr : std::make_unique<ViewBase>(); }};
};

TEST_F(ScreensTest, AScreenIsMadeOnceASceneAndShownAlone) {
    ViewBase* bag = screens.open("BagView");
    ViewBase* team = screens.open("RoleView");
    EXPECT_FALSE(bag->isVisible());
    EXPECT_EQ(screens.open("BagView"), bag);
    EXPECT_FALSE(team->isVisible());

    for (const std::string id : {"WallView", "DebugView"}) {
        EXPECT_EQ(screens.open(id), nullptr);
        EXPECT_TRUE(console.printed("not exist module id:\t" + id));
    }
    // A failed opening must not hide the screen that was showing.
    EXPECT_TRUE(bag->isVisible());

    screens.hideAll();
    EXPECT_TRUE(shownLayers().empty());

    // The old scene goes and takes its screens with it, so bag and team must not be used from here
    // on.
    changeScene();
    EXPECT_TRUE(screens.open("BagView")->isShown());
    EXPECT_THAT(shownLayers(), ElementsAre(200));
}

TEST_F(ScreensTest, ClosingAScreenShowsItsRoot) {
    const ViewBase* team = screens.open("RoleView");
    screens.open("ChangeEquipView");
    screens.close("ChangeEquipView");
    // Closing a screen that was never opened changes nothing.
    screens.close("WallView");
    frames();
    EXPECT_TRUE(team->isShown());
    EXPECT_EQ(scene().children().size(), 1U);

    screens.closeAll();
    frames();
    EXPECT_TRUE(scene().children().empty());
}

TEST_F(ScreensTest, EnteringASceneReplacesTheRunningOne) {
    const ViewBase* screen = app().enterScene("WaitView");
    frames();
    // An unknown name leaves WaitView running, so screen stays valid.
    EXPECT_EQ(app().enterScene("NoSuchView"), nullptr);
    frames();
    EXPECT_EQ(scene().name(), "WaitView");
    EXPECT_TRUE(screen->isShown());
}

TEST_F(ScreensTest, EachSceneGetsOnePromptOverlayAndToolsHearEveryText) {
    std::vector<std::string> heard;
    const auto listening = engine::events().listen(ui::Prompted, [&](const std::string& t) { heard.push_back(t); });

    Helper::showProText("甲");
    Helper::showProText(std::vector<std::string>{"甲", "乙"});
    EXPECT_THAT(shownLayers(), ElementsAre(300));
    EXPECT_THAT(heard, ElementsAre("甲", "甲", "乙"));

    changeScene();
    Helper::showNetworkError();
    frames();
    EXPECT_THAT(shownLayers(), ElementsAre(300));
    EXPECT_EQ(app().proText_->position(), (engine::Vec2{360, 740}));
    EXPECT_FALSE(app().proText_->children().empty());
}

TEST_F(ScreensTest, TheWaitOverlayHidesTenSecondsAfterTheLastRequest) {
    app().dispatch(bus::WaitViewShow, true);
    wait(6);
    app().dispatch(bus::WaitViewShow, true);
    wait(9.9);
    // This is 15.9 s after the first request but 9.9 s after the second, so the second must have
    // restarted the countdown.
    EXPECT_THAT(shownLayers(), ElementsAre(1000));
    wait(0.2);
    EXPECT_TRUE(shownLayers().empty());

    app().dispatch(bus::WaitViewShow, true);
    changeScene();
    // The countdown runs out after its scene has gone; the test passes if that touches nothing.
    wait(11);
}

} // namespace
} // namespace client
