/*
 * Checks how layouts written as JSON become trees of nodes. A test defines its layouts by name,
 * loads one of them and looks up the resulting nodes. Defining a name again replaces its text,
 * which the loops here rely on. The first tests cover includes, parameters, styles and error
 * messages. The later ones use a lower screen to show how a spread node fits children designed for
 * 1280 into the height it has.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/ui/Label.h"
#include "support/SceneTest.h"

namespace engine {
namespace {

using Layouts = support::EngineTest;

TEST_F(Layouts, AppliesIncludesParametersStylesAndRelativeLengths) {
    // Style b is itself based on a, so it keeps the red colour and overrides only the font size.
    layouts().define("UINode/kit/styles.csb", R"({"a": {"type": "label", "fontSize": 10, "color": "#FF0000"},
                                                   "b": {"style": "a", "fontSize": 20}})");
    // The default for word applies because the including layout passes only a width. A parameter
    // may also stand for a number, as in the size.
    layouts().define("UINode/card.csb", R"({"defaults": {"word": "无"}, "size": ["{width}", 40], "children": [
        {"style": "a b", "name": "label", "text": "[{word}]", "at": ["100%-10", "1vh"]}]})");
    // One entry with each makes a node per set of values: the second is named card2 and is 200
    // wide.
    layouts().define("screen", R"({"children": [{"include": "card", "name": "card{n}", "with": {"width": "{w}"},
        "children": [{"name": "extra"}], "each": [{"n": 1, "w": 100}, {"n": 2, "w": 200}]}]})");

    const auto root = layouts().load("screen");
    Node& card = *root->childByName("card2");
    const auto& label = dynamic_cast<Label&>(*card.childByName("label"));
    EXPECT_EQ(label.text(), "[无]");
    EXPECT_EQ(label.style(), (TextStyle{.fontSize = 20, .color = {255, 0, 0}}));
    // The width of 200 less 10 is 190, and 1vh is a hundredth of the screen's height of 1280.
    EXPECT_EQ(label.position(), (Vec2{190, 12.8F}));
    // Without a place of its own a node goes to the middle of its parent, here 200 by 40.
    EXPECT_EQ(card.childByName("extra")->position(), (Vec2{100, 20}));

    // Relative lengths are kept and worked out again when the parent's size changes: 300 less 10
    // is 290.
    card.setContentSize({300, 40});
    EXPECT_EQ(label.position().x, 290);
    // A layout that does not exist gives null when it is loaded directly, whereas an include of an
    // unknown one throws.
    EXPECT_EQ(layouts().load("UINode/NoSuch.csb"), nullptr);
}

TEST_F(Layouts, NamesTheFileAndTheNodeOfAMistake) {
    for (const std::string keys : {R"("type": "table")", R"("text": "a node has none")", R"("at": [1])",
                                   R"("at": ["3 apples", 0])", R"("tint": "#12")", R"("scale": 1e30)",
                                   R"("style": "nameless")", R"("include": "nowhere")", R"("children": 4)"}) {
        // The mistake sits in a nested node, so the message must give the path down to it and not
        // just the file.
        layouts().define("bad.csb", R"({"name": "outer", "children": [{"name": "inner", )" + keys + "}]}");
        EXPECT_THAT([] { layouts().load("bad.csb"); },
                    testing::ThrowsMessage<LayoutError>(testing::HasSubstr("bad.csb: node /outer/inner: ")))
            << keys;
    }
    // Text that is not valid JSON is refused as soon as it is defined, before anything loads it.
    EXPECT_THROW(layouts().define("cut.csb", "{\"name\": "), LayoutError);

    // The layout includes itself twice, so without a check the work would double at each level.
    layouts().define("UINode/loop.csb", R"({"children": [{"include": "loop"}, {"include": "loop"}]})");
    EXPECT_THROW(layouts().load("UINode/loop.csb"), LayoutError);
}

/// A 3:4 screen: 960 high where the layouts are written for 1280.
class ShortScreen : public support::EngineTest {
protected:
    ShortScreen() : EngineTest({720, 960}) {}
};

TEST_F(ShortScreen, ASpreadNodeShrinksItsChildrenIntoALowerHeightAndStretchesOrKeepsThemInAHigherOne) {
    // The height of 100vh-334 is 626 on this screen and 946 on the designed one; the ratio of the
    // two is what the children are fitted by.
    layouts().define("UINode/field.csb", R"({"children": [{"name": "field", "at": [0, 140], "anchor": [0, 0],
        "size": ["100vw", "100vh-334"], "spread": "{taller}", "children": [
            {"type": "button", "name": "low", "at": [100, 50], "anchor": [0.5, 0], "size": 100},
            {"type": "button", "name": "high", "at": ["50%", "100%"], "anchor": [0.5, 1], "size": [200, 100]}]}]})");
    const auto load = [](const char* taller) {
        layouts().define("spread", R"({"include": "field", "with": {"taller": ")" + std::string(taller) + R"("}})");
        return layouts().load("spread");
    };

    const auto root = load("stretch");
    Node& field = *root->findByName("field");
    ASSERT_EQ(field.contentSize(), (Size{720, 626}));
    EXPECT_EQ(field.spread().designHeight, 946);
    // About 0.66, applied to the heights, the widths and the distances from the bottom alike.
    const float shrink = 626.0F / 946;
    const Node& low = *root->findByName("low");
    EXPECT_EQ(low.position(), (Vec2{100, 50})) << "the code speaks of the design's places";
    const Rect lowBox = low.worldBox();
    EXPECT_NEAR(lowBox.y, 140 + 50 * shrink, 0.01);
    EXPECT_NEAR(lowBox.width, 100 * shrink, 0.01);
    EXPECT_NEAR(lowBox.x + lowBox.width / 2, 100, 0.01) << "sideways nothing moves";
    EXPECT_TRUE(low.containsWorldPoint({100, lowBox.y + 1}));
    // This point would be inside the button at its full size. The shrunk one ends near 239, so
    // touches follow what is drawn.
    EXPECT_FALSE(low.containsWorldPoint({100, 140 + 50 + 99}));
    EXPECT_NEAR(root->findByName("high")->worldBox().top(), 140 + 626, 0.01) << "the top stays at the top";

    using Case = std::tuple<const char*, float>;
    // The field is made half as high again, 1419 instead of 946, which leaves 473 to spare.
    // Stretch multiplies the place, so 50 becomes 75; bottom adds nothing, centre adds half of the
    // 473 and top adds all of it.
    for (const auto& [taller, lowBottom] : {Case{"stretch", 140 + 75}, Case{"bottom", 140 + 50},
                                            Case{"centre", 140 + 50 + 473 / 2.0F}, Case{"top", 140 + 50 + 473}}) {
        const auto higher = load(taller);
        higher->findByName("field")->setContentSize({720, 946 * 1.5F});
        EXPECT_NEAR(higher->findByName("low")->worldBox().y, lowBottom, 0.01) << taller;
        EXPECT_NEAR(higher->findByName("low")->worldBox().width, 100, 0.01) << taller << ": nothing grows";
    }

    // A spread needs a size whose designed height can be told from the layout: a percentage of the
    // parent or no size at all is refused. So are an unknown word and a squeeze without a spread.
    for (const std::string keys : {R"("size": ["100%", "50%"], "spread": "stretch")", R"("spread": "stretch")",
                                   R"("size": 100, "spread": "sideways")", R"("size": 100, "squeeze": true)"}) {
        layouts().define("bad.csb", R"({"children": [{)" + keys + "}]}");
        EXPECT_THAT([] { layouts().load("bad.csb"); },
                    testing::ThrowsMessage<LayoutError>(
                        testing::AnyOf(testing::HasSubstr("spread: "), testing::HasSubstr("squeeze: "))))
            << keys;
    }
}

TEST_F(ShortScreen, ASqueezingSpreadGivesUpItsGapsBeforeItShrinksItsChildren) {
    // 946 designed, 626 had. With `middle`, the three fill 700 of the 946, and the gaps cannot give way enough.
    for (const bool crowded : {false, true}) {
        layouts().define("UINode/squeeze.csb", R"({"children": [{"name": "field", "at": [0, 140], "anchor": [0, 0],
            "size": ["100vw", "100vh-334"], "spread": "stretch", "squeeze": true, "children": [
                {"type": "button", "name": "low", "at": [100, 50], "anchor": [0.5, 0], "size": 100},
                {"type": "button", "name": "middle", "at": [100, 200], "anchor": [0.5, 0], "size": 500,
                 "visible": )" + std::string(crowded ? "true" : "false") +
                                                   R"(, "scale": )" + (crowded ? "1" : "0") + R"(},
                {"type": "button", "name": "high", "at": ["50%", "100%"], "anchor": [0.5, 1], "size": [200, 100]}]}]})");
        const auto root = layouts().load("UINode/squeeze.csb");
        const Rect low = root->findByName("low")->worldBox();
        const Rect middle = root->findByName("middle")->worldBox();
        const Rect high = root->findByName("high")->worldBox();
        EXPECT_NEAR(high.top(), 140 + 626, 0.01) << "the top stays at the top";
        if (!crowded) {
            EXPECT_NEAR(low.height, 100, 0.01) << "the gaps alone make the room";
            EXPECT_NEAR(high.height, 100, 0.01);
            // The two buttons take 200 of the 626, so gaps designed for 746 share 426, and the
            // lowest one goes from 50 to about 28.6.
            EXPECT_NEAR(low.y, 140 + 50 * (626.0F - 200) / 746, 0.01);
            continue;
        }
        // The children's 700 and an eighth of the 246 in gaps make 730.75, so everything shrinks
        // by 626 / 730.75, about 0.857.
        const float pieces = 626 / (700 + 246 / 8.0F);
        EXPECT_NEAR(middle.height, 500 * pieces, 0.01) << "an eighth of each gap stays, and the children shrink";
        EXPECT_NEAR(low.y, 140 + 50 * pieces / 8, 0.01);
        EXPECT_NEAR(middle.y - low.top(), 50 * pieces / 8, 0.01);
        // The gap of 146 runs from the middle button's top at 700 to the high one's bottom at 846.
        // With the two gaps of 50 it makes up the 246.
        EXPECT_NEAR(high.y - middle.top(), 146 * pieces / 8, 0.01);
    }
}

} // namespace
} // namespace engine
