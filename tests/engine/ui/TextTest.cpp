/*
 * Checks text by what reaches the screen: a widget goes into the scene, and the director's draw
 * list is read back as UTF-8 lines. Labels are compared after wrapping, shrinking and cutting. The
 * field goes through one long sequence of focus, editing, composition and scrolling, in which
 * later steps rely on the caret left by earlier ones.
 */
#include "engine/core/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "support/SceneTest.h"

namespace engine {
namespace {

class Texts : public support::SceneTest {
protected:
    static std::vector<std::string> drawnLines() {
        std::vector<std::string> lines;
        for (const DrawCommand& command : director().drawList()) {
            if (command.text) lines.push_back(utf8::encode(command.text->text));
        }
        return lines;
    }
};

TEST_F(Texts, ALabelWrapsShrinksAndThenCutsToFitItsBox) {
    // At size 30 four wide characters take 120 of the 125 units, so five unwrapped ones fit only
    // when shrunk, and eight end in an ellipsis. When wrapping, 四 moves down with the comma, which
    // may not start a line, and 45 stays with 个.
    const struct {
        const char* text;
        Size box;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"一二三四五", {125, 40}, false, {"一二三四五"}},
        {"一二三四五六七八", {125, 40}, false, {"一二三四…"}},
        {"一二三四五六\n七", {125, 0}, true, {"一二三四", "五六", "七"}},
        {"一二三四，五", {125, 0}, true, {"一二三", "四，五"}},
        {"一二三12345", {125, 0}, true, {"一二三", "12345"}},
        {"一二三S级妖兽", {125, 0}, true, {"一二三", "S级妖兽"}},
        {"一二三45个", {125, 0}, true, {"一二三", "45个"}},
        {"一二 AB 三四五", {125, 0}, true, {"一二 AB ", "三四五"}},
        {"一二三四五六七八九十百千万", {125, 60}, true, {"一二三四五", "六七八九…"}},
    };
    for (const auto& [text, box, wrap, lines] : cases) {
        // Without this, drawnLines() would also return the previous case's label.
        scene.removeAllChildren();
        auto& label = scene.add<Label>(text, TextStyle{.fontSize = 30});
        label.setPosition(director().centre());
        label.setContentSize(box);
        label.setWrap(wrap);
        EXPECT_EQ(drawnLines(), lines);
        EXPECT_LE(label.textSize().width, box.width + 0.1) << text;
    }
}

TEST_F(Texts, AFieldEditsByCharacterAndLeavesTheKeysToTheInputMethodWhileItComposes) {
    auto& field = scene.add<TextField>(Size{300, 72});
    touch({10, 10});
    ASSERT_EQ(input().focus(), &field);

    // The line break is dropped, and Backspace removes the whole emoji, four bytes in UTF-8. Left
    // then puts the caret between the two remaining characters.
    field.insertText("妖\n兽😀");
    field.pressKey(EditKey::Backspace);
    field.pressKey(EditKey::Left);
    field.setComposition("xiao");
    // Backspace now belongs to the input method: neither the stored text nor the composition
    // changes. The composition is drawn at the caret but is not part of text().
    field.pressKey(EditKey::Backspace);
    EXPECT_EQ(field.text(), "妖兽");
    EXPECT_THAT(drawnLines(), testing::ElementsAre("妖xiao兽"));
    field.insertText("小");
    EXPECT_EQ(field.text(), "妖小兽");

    field.insertText(std::string(200, 'w'));
    EXPECT_TRUE(field.worldBox().contains(field.caretBox().centre())) << "a long text scrolls";
    touch({500, 500});
    EXPECT_EQ(input().focus(), nullptr);
}

} // namespace
} // namespace engine
