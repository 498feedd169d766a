#include "frameworks/ui/RichText.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/SceneTest.h"

namespace frameworks {
namespace {

using RichTexts = support::SceneTest;

/// Each run as "text@left,line".
std::string runsOf(const RichText& widget) {
    std::string runs;
    for (const auto& child : widget.children()) {
        runs += fmt::format("{}@{:.0f},{} ", child->describe().text.value_or(""), std::abs(child->boundingBox().x),
                            std::lround(-child->position().y / 21));
    }
    return runs;
}

TEST_F(RichTexts, PlacesRunsOnLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"一<color=255,0,0>二</color>三", "一@0,0 二@20,0 三@40,0 "},
        {"一二\n三<br />四", "一二@0,0 三@0,1 四@0,2 "},
        {"一二三四<color=1,2,3>12345</color>", "一二三四@0,0 12345@0,1 "},
        {"一二三四五六七八", "一二三四五六@0,0 七八@0,1 "},
        {"一二<button=按>icon/help.png</button>", "一二@0,0 按@0,1 "},
        {"<color=1>", "<color=1>@0,0 "},
    };
    // A width of 130 holds six characters (120), and a seventh would need 140. A tag with an
    // incomplete colour stays as plain text.
    for (const auto& [text, runs] : cases) EXPECT_EQ(runsOf(RichText({.maxWidth = 130, .text = text})), runs);
}

TEST_F(RichTexts, ColoursRunsMeasuresItsWidestLineAndIgnoresAnEmptyText) {
    auto& widget = scene.add<RichText>(RichTextParams{.text = "old"});
    widget.setString("一\n二<color=255,0,9>三</color>");
    widget.setString("");

    ASSERT_EQ(widget.children().size(), 3U);
    EXPECT_EQ(dynamic_cast<engine::Label&>(*widget.children()[1]).style().color, TextColor);
    EXPECT_EQ(dynamic_cast<engine::Label&>(*widget.children()[2]).style().color, (engine::Color{255, 0, 9}));
    EXPECT_NEAR(widget.textWidth(), 40, 0.1);
    // The numbers count characters, not bytes.
    EXPECT_EQ(RichText::getStringWidth("a妖兽行", 1, 2), "妖兽");
}

} // namespace
} // namespace frameworks
