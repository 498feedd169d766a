/*
 * Checks rich text from markup to placed elements. labelparser::parse cuts the markup into flat
 * pieces, each with a tag, attributes and content; RichLabel::setString turns these into text and
 * images and lays them out in lines. Problems in the markup are reported on the console, which the
 * tests read along with the elements. Elements are counted from 1.
 */
#include "app/base/richlabel/RichLabel.h"

#include "app/base/richlabel/LabelParser.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Label.h"
#include "support/SceneTest.h"

namespace client {
namespace {

class RichLabels : public support::SceneTest {
protected:
    // The index must be that of an existing text element: an image makes the cast throw
    // std::bad_cast.
    const engine::TextStyle& styleAt(std::size_t index) {
        return dynamic_cast<engine::Label&>(*label.getElementWithIndex(index)).style();
    }

    RichLabel& label = scene.add<RichLabel>(RichLabel::noteStyle(30, 300));
};

TEST_F(RichLabels, TheParserGivesEachPieceOfTextItsInnermostTag) {
    // Bare text counts as a div, and tag names are lowered. Text between two outer tags is
    // dropped. In src=y/ the slash belongs to the value as no space precedes it. A mismatched
    // inner tag leaves the outer content as raw text, after the piece already cut from it.
    const std::pair<const char*, const char*> cases[] = {
        {"-128", "div[-128]"},
        {"1 > 0", "div[1 > 0]"},
        {"<DIV A=1>ab<div b='x'>c</div>d</div>dropped<div>e</div>", "div a=1[ab]div b=x[c]div a=1[d]div[e]"},
        {"a<img src=x.png />b<img src=y/>", "div[a]img src=x.png[]div[b]img src=y/[]"},
        {"<div>a<b>lost</i>c</div>", "div[a]div[a<b>lost</i>c]"},
        {"</div>a</div>", ""},
    };
    for (const auto& [markup, expected] : cases) {
        std::string elements;
        for (const auto& element : labelparser::parse(markup)) {
            elements += element.labelname;
            for (const auto& [name, value] : element.attributes) elements += ' ' + name + '=' + value.text;
            elements += '[' + element.content.value_or("") + ']';
        }
        EXPECT_EQ(elements, expected) << markup;
    }
    EXPECT_TRUE(console.printed("labelparser # error: label can not match(<b>, </i>)"));
}

TEST_F(RichLabels, StylesDoNotPassToInnerTags) {
    label.setString("<div fontsize=20 outline=2,#000000>a<div fontcolor=001122 shadow=1,2>b</div></div>");
    EXPECT_EQ(styleAt(1).fontSize, 20);
    EXPECT_EQ(styleAt(1).outline.size, 2);
    // The inner div starts from the label's own style, so size 30 returns and the outline is gone.
    // The incomplete shadow is ignored, but the colour beside it still applies.
    EXPECT_EQ(styleAt(2), (engine::TextStyle{"res/fonts/msyh.ttf", 30, {0x00, 0x11, 0x22}}));
    EXPECT_TRUE(console.printed("RichLabel# parser <div> property shadow error"));

    label.setString("<div>a<p>b</p></div>");
    // An unsupported tag empties the whole label, including the "a" before it.
    EXPECT_EQ(label.getElementWithIndex(1), nullptr);
    EXPECT_TRUE(console.printed("RichLabel# not support label p"));
}

TEST_F(RichLabels, BreaksLinesAndHangsFromItsPosition) {
    label.setPosition({100, 500});
    label.setString("一二三四五六七八九十百\n千");
    EXPECT_EQ(label.getElementWithRowCol(2, 1), label.getElementsWithLetter("百").at(0));
    // Ten characters of 30 fill the width of 300, so 百 opens row 2. The line break takes index 12,
    // which makes 千 the 13th, on row 3: its lower edge is 3 * 37.5 below the label's position.
    EXPECT_EQ(label.getElementWithIndex(13)->worldBox(), (engine::Rect{100, 500 - 3 * 37.5, 30, 37.5}));
    EXPECT_EQ(label.getSize(), (engine::Size{300, 3 * 37.5}));
}

TEST_F(RichLabels, FadesInOneCharacterAfterAnother) {
    label.setString("一二三");
    label.playAnimation(1);
    wait(1.5);
    EXPECT_EQ(label.getElementWithIndex(1)->opacity(), 255);
    EXPECT_EQ(label.getElementWithIndex(2)->opacity(), 0);
    EXPECT_TRUE(label.isAnimationPlaying());
    wait(2);
    EXPECT_FALSE(label.isAnimationPlaying());
}

TEST_F(RichLabels, HostileMarkupStaysWithinBoundsAndResources) {
    const auto outside = dataDir.path() / "outside.png";
    // The file is a real image, so it is refused for where it lies and not for being missing or
    // unreadable.
    engine::sdl::writePng(engine::Bitmap(4, 4), outside);
    label.setString("<img src=" + outside.string() + " /><img src=../res/ty_pro.png /><img src=fonts/msyh.ttf />");
    EXPECT_EQ(console.count("RichLabel# <img> - create sprite failde"), 3);

    label.setPosition({0, 1280});
    // The text is the first two bytes of a three-byte UTF-8 character.
    label.setString(
        "<div fontsize=1e300 outline=99999,x shadow=1e9,-1e9,1e9,x fontname=/etc/passwd>\xE5\xA6</div>"
        "<img src=ty_grid3.png scale=1e99 rotate=1e99 />");
    EXPECT_LT(label.getSize().height, 2000);
    engine::sdl::renderScene({90, 160});

    // A mismatched tag can make the text before it appear again; 5000 of them after 3000 letters
    // could grow into millions of nodes without the limit.
    std::string repeating = "<div>" + std::string(3000, 'x');
    for (int i = 0; i < 5000; ++i) repeating += "<div></b>";
    label.setString(repeating + "</div>");
    EXPECT_EQ(label.getElementWithIndex(RichLabel::MaxNodes + 1), nullptr);
}

} // namespace
} // namespace client
