#include "engine/ui/LayoutLoader.h"

#include "engine/ui/Label.h"
#include "support/SceneTest.h"

namespace engine {
namespace {

using Layouts = support::EngineTest;

TEST_F(Layouts, AppliesIncludesParametersStylesAndRelativeLengths) {
    layouts().define("UINode/kit/styles.csb", R"({"a": {"type": "label", "fontSize": 10, "color": "#FF0000"},
                                                   "b": {"style": "a", "fontSize": 20}})");
    layouts().define("UINode/card.csb", R"({"defaults": {"word": "无"}, "size": ["{width}", 40], "children": [
        {"style": "a b", "name": "label", "text": "[{word}]", "at": ["100%-10", "1vh"]}]})");
    layouts().define("screen", R"({"children": [{"include": "card", "name": "card{n}", "with": {"width": "{w}"},
        "children": [{"name": "extra"}], "each": [{"n": 1, "w": 100}, {"n": 2, "w": 200}]}]})");

    const auto root = layouts().load("screen");
    Node& card = *root->childByName("card2");
    const auto& label = dynamic_cast<Label&>(*card.childByName("label"));
    EXPECT_EQ(label.text(), "[无]");
    EXPECT_EQ(label.style(), (TextStyle{.fontSize = 20, .color = {255, 0, 0}}));
    EXPECT_EQ(label.position(), (Vec2{190, 12.8F}));
    EXPECT_EQ(card.childByName("extra")->position(), (Vec2{100, 20}));

    card.setContentSize({300, 40});
    EXPECT_EQ(label.position().x, 290);
    EXPECT_EQ(layouts().load("UINode/NoSuch.csb"), nullptr);
}

TEST_F(Layouts, NamesTheFileAndTheNodeOfAMistake) {
    for (const std::string keys : {R"("type": "table")", R"("text": "a node has none")", R"("at": [1])",
                                   R"("at": ["3 apples", 0])", R"("tint": "#12")", R"("scale": 1e30)",
                                   R"("style": "nameless")", R"("include": "nowhere")", R"("children": 4)"}) {
        layouts().define("bad.csb", R"({"name": "outer", "children": [{"name": "inner", )" + keys + "}]}");
        EXPECT_THAT([] { layouts().load("bad.csb"); },
                    testing::ThrowsMessage<LayoutError>(testing::HasSubstr("bad.csb: node /outer/inner: ")))
            << keys;
    }
    EXPECT_THROW(layouts().define("cut.csb", "{\"name\": "), LayoutError);

    layouts().define("UINode/loop.csb", R"({"children": [{"include": "loop"}, {"include": "loop"}]})");
    EXPECT_THROW(layouts().load("UINode/loop.csb"), LayoutError);
}

} // namespace
} // namespace engine
