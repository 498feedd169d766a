/*
 * Tests the scene tree: where nodes are placed, who gets a touch, how long a node lives, cloning,
 * actions and the list of things to draw. The tests build nodes under the fixture's scene, let
 * time pass with wait or touch, and then read either the nodes, the draw list or a log of clicks.
 * The log belongs to the fixture, and the button callbacks write to it, so an empty log means that
 * no click was counted.
 */
#include "engine/scene/Action.h"
#include "engine/scene/Input.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/SceneTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Nodes : public support::SceneTest {
protected:
    /// A square of 100 that notes its name when it is clicked.
    Panel& addButton(Node& parent, const std::string& name, int zOrder = 0) {
        auto& panel = parent.addChild(std::make_unique<Panel>(Size{100, 100}, White), zOrder);
        panel.setTouchEnabled(true);
        // The name is captured by value because the callback outlives this call.
        panel.onClick([this, name] { log.push_back(name); });
        return panel;
    }

    std::vector<std::string> log;
};

TEST_F(Nodes, PlacesChildrenByAnchorScaleAndRotationAndTintsThem) {
    auto& parent = scene.add<Panel>(Size{100, 50});
    parent.setAnchorPoint({0.5F, 0.5F});
    parent.setPosition({300, 300});
    parent.setScale(2);
    parent.setRotation(90);
    parent.setColor({255, 0, 255});
    parent.setOpacity(51);
    auto& child = parent.add<Panel>(Size{10, 10}, Color{100, 100, 100});
    child.setPosition({90, 20});

    const DrawList list = director().drawList();
    ASSERT_EQ(list.size(), 1U);
    // The child's centre (95, 25) lies 45 to the right of the parent's centre. Doubled that is 90,
    // and the clockwise quarter turn points it down, from (300, 300) to (300, 210).
    EXPECT_LT((list[0].box.centre() - Vec2{300, 210}).length(), 0.01) << "the right end has turned downwards";
    // The parent's colour multiplies the child's: 100 x 255 / 255 stays 100 and green becomes 0.
    // The opacity is passed on as well.
    EXPECT_EQ(list[0].tint, (Color{100, 0, 100, 51}));
    // At double scale the child covers x from 290 to 310, so these points lie just inside and just
    // outside its edge.
    EXPECT_TRUE(child.containsWorldPoint({309, 201}));
    EXPECT_FALSE(child.containsWorldPoint({311, 201}));
}

TEST_F(Nodes, ATouchGoesToTheFrontmostShownNodeAndCountsOnlyWhenReleasedOnIt) {
    auto& front = addButton(scene, "front", 5);
    addButton(scene, "older");
    auto& newer = addButton(scene, "newer");
    touch({50, 50});
    front.hide();
    touch({50, 50});
    // Without swallowing, the touch is also passed on to the node behind, which is why the last
    // one logs two names.
    newer.setSwallowTouches(false);
    touch({50, 50});
    EXPECT_THAT(std::exchange(log, {}), ElementsAre("front", "newer", "newer", "older"));

    front.show();
    input().press({50, 50});
    // Released beside the button, the touch is dropped.
    input().release({150, 50});
    input().press({50, 50});
    // Hiding the node between press and release cancels the click, and the buttons behind do not
    // get it either.
    front.hide();
    input().release({50, 50});
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(Nodes, AHandlerMayRemoveItsNodeOrReplaceTheScene) {
    auto& button = addButton(scene, "button");
    // Watches the node without keeping it alive and turns false once it is destroyed.
    const NodeRef<> watched(button);
    button.onClick([&] {
        // The callback that is running belongs to this node. Destroying it at once would free the
        // closure in use, so the removal has to wait for the end of the frame.
        button.removeFromParent();
        director().runScene(std::make_unique<Scene>("next"));
        EXPECT_TRUE(watched) << "it lives until the frame ends";
    });
    touch({50, 50});
    EXPECT_FALSE(watched);
    EXPECT_EQ(director().runningScene()->name(), "next");
}

TEST_F(Nodes, ACloneCopiesLooksAndChildrenButNoCallbacks) {
    auto& original = addButton(scene, "original");
    original.add<Label>("文字").setName("caption");
    const Node& copy = scene.addChild(original.clone());
    static_cast<Label*>(original.childByName("caption"))->setText("changed");

    EXPECT_EQ(copy.childByName("caption")->describe().text, "文字");
    // The copy lies in front of the original and still takes the touch. It has no callback of its
    // own, so nothing is logged, not even by the original behind it.
    touch({50, 50});
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(Nodes, ActionsRunInOrderOnTimeAndStopWithTheirNode) {
    auto& node = scene.add<Node>();
    node.runAction(action::sequence({action::jumpTo(0.4, {100, 0}, 80),
                                     action::spawn({action::moveBy(1, {0, 60}), action::fadeOut(0.5)}),
                                     action::call([this] { log.emplace_back("done"); })}));
    // Half of the 0.4 s jump: half the way across and at the full height of 80.
    wait(0.2);
    EXPECT_LT((node.position() - Vec2{50, 80}).length(), 0.1);
    // Now 1.4 s have passed, which is the jump plus the longer part of the spawn. The sequence
    // goes on only when both of its parts are done.
    wait(1.2);
    EXPECT_EQ(node.position(), (Vec2{100, 60}));
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_THAT(log, ElementsAre("done"));

    node.runAction(action::repeatForever(action::rotateBy(1, 360)));
    wait(10.25);
    // Ten full turns leave the quarter of the last one; the tolerance allows for steps of whole
    // frames.
    EXPECT_NEAR(node.rotation(), 90, 0.5);
    const auto detached = node.detach();
    EXPECT_EQ(detached->runningActionCount(), 0U);
}

TEST_F(Nodes, ABlinkRestoresVisibilityWithoutUndoingAHide) {
    auto& kept = scene.add<Node>();
    auto& felled = scene.add<Node>();
    // The hide falls due as the blink ends. A blink that put back the visibility it had found at
    // its start would show this node again.
    felled.runAction(action::sequence({action::delay(1), action::hide()}));
    for (Node* node : {&kept, &felled}) node->runAction(action::blink(1, 1));
    wait(0.25);
    EXPECT_FALSE(kept.isDrawn());
    wait(1);
    EXPECT_TRUE(kept.isDrawn());
    EXPECT_FALSE(felled.isDrawn());
}

TEST_F(Nodes, AFrameHoldsOnlyWhatShowsAndRepeatsUntilSomethingChanges) {
    scene.add<Label>("hidden below").setPosition({300, 600});
    // The panel is opaque and covers the first label completely, so that label is left out, and
    // only the panel and the front label count.
    scene.add<Panel>(Size{720, 1140}, White).setPosition({0, 140});
    auto& label = scene.add<Label>("在前");
    const DrawList before = director().drawList();
    EXPECT_EQ(before.size(), 2U);

    // Setting the same text must not count as a change, since equal lists let a frame be repeated.
    label.setText("在前");
    wait(1);
    EXPECT_EQ(director().drawList(), before);
    label.setText("变了");
    EXPECT_NE(director().drawList(), before);
}

TEST_F(Nodes, AMissingPictureIsReportedOnceAndShowsNothing) {
    scene.add<Sprite>("no/such.png");
    scene.add<Sprite>("no/such.png");
    EXPECT_THAT(director().drawList(), ElementsAre());
    // The two sprites ask for the same file but give only one message.
    EXPECT_THAT(console.takeFaults(), ElementsAre("picture not found: no/such.png"));
}

} // namespace
} // namespace engine
