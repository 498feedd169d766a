/*
 * Edits one line of text held as decoded code points, so the caret counts characters of the
 * decoded text, not UTF-8 bytes. Committed text lives in `text_`; the input method's unfinished
 * text stays in `composition_` and is joined in at the caret only for measuring and display.
 * Edits, caret moves and style changes end in `refresh()`, which picks the stretch that fits and
 * lays it out. `xOf()`, and through it touches and drawing, then relies on the `firstShown_` left
 * behind.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr float Padding = 20;
constexpr float CaretWidth = 3;
constexpr Color Faint{255, 255, 255, 110};

/// Pasted text may hold line breaks and other control characters.
std::u32string printable(std::string_view text) {
    std::u32string characters = utf8::decode(text);
    std::erase_if(characters, [](char32_t c) { return c < U' ' || c == 0x7F; });
    return characters;
}

} // namespace

TextField::TextField(Size size) : Panel(size) {
    setTouchEnabled(true);
    shown_.setAlign(TextBlock::Align::Left);
    placeholder_.setAlign(TextBlock::Align::Left);
}

// Caret, composition, focus and event callback keep their defaults, so a copy reports to nobody
// until it is given a callback of its own.
TextField::TextField(const TextField& other)
    : Panel(other), text_(other.text_), style_(other.style_), shown_(other.shown_), placeholder_(other.placeholder_) {}

std::string TextField::text() const {
    return utf8::encode(text_);
}

// Puts the caret at the end and drops any composition. Unlike `insertText()`, it reports no
// `Changed`.
void TextField::setText(std::string_view text) {
    text_ = printable(text);
    caret_ = text_.size();
    setComposition({});
}

void TextField::setStyle(const TextStyle& style) {
    // The bounded style is the one kept, so `style()` may differ from what was passed in.
    style_ = style.bounded();
    shown_.setStyle(style_);
    placeholder_.setStyle(style_);
    refresh();
}

void TextField::setFontSize(float size) {
    TextStyle changed = style_;
    changed.fontSize = size;
    setStyle(changed);
}

void TextField::insertText(std::string_view text) {
    const std::u32string typed = printable(text);
    text_.insert(caret_, typed);
    caret_ += typed.size();
    // Committed text takes the place of the composition. This call also refreshes, so it has to
    // come after the text and caret are updated.
    setComposition({});
    report(Event::Changed);
}

void TextField::setComposition(std::string_view text) {
    composition_ = printable(text);
    refresh();
}

void TextField::pressKey(EditKey key) {
    if (!composition_.empty()) return; // the keys belong to the input method

    const std::size_t length = text_.size();
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) text_.erase(--caret_, 1);
            break;
        // At the end of the text `caret_` equals the length, where `erase` removes nothing.
        case EditKey::Delete: text_.erase(caret_, 1); break;
        case EditKey::Left: caret_ -= caret_ > 0 ? 1 : 0; break;
        case EditKey::Right: caret_ = std::min(caret_ + 1, length); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End: caret_ = length; break;
        // `Return` is reported before the focus is given up, and the text stays as it is.
        case EditKey::Return: report(Event::Return); return input().setFocus(nullptr);
    }
    refresh();
    // Caret moves, and deletions with nothing to delete, leave the length alone and so report
    // nothing.
    if (text_.size() != length) report(Event::Changed);
}

void TextField::onFocusChanged(bool focused) {
    focused_ = focused;
    setComposition({});
    report(focused ? Event::Began : Event::Ended);
}

void TextField::handleTouch(const Touch& touch) {
    Panel::handleTouch(touch);
    if (touch.phase != TouchPhase::Began) return;

    composition_.clear();
    const float x = convertToNodeSpace(touch.location).x;
    // The search starts at the first visible character. The view may have been scrolled for a
    // composition that was just cleared, so the index is limited to the text that remains. The
    // caret then passes each character whose middle lies left of the touch: with one spanning 40
    // to 50, a touch at 44 lands before it and one at 46 after it.
    caret_ = std::min(firstShown_, text_.size());
    while (caret_ < text_.size() && (xOf(caret_) + xOf(caret_ + 1)) / 2 < x) ++caret_;
    input().setFocus(this);
    refresh();
}

Rect TextField::caretBox() const {
    // This is where the composition starts, whereas `draw()` puts the visible caret at its end.
    const Vec2 foot = convertToWorldSpace({xOf(caret_), 0});
    return {foot.x, foot.y, CaretWidth, worldBox().height};
}

NodeDescription TextField::describe() const {
    NodeDescription description = Panel::describe();
    description.text = text();
    return description;
}

void TextField::report(Event event) const {
    // Calls a copy, so a callback that replaces `eventCallback_` does not destroy the function
    // that is still running.
    if (const auto callback = eventCallback_) callback(event);
}

Rect TextField::textBox() const {
    return {Padding, 0, contentSize().width - 2 * Padding, contentSize().height};
}

std::u32string TextField::withComposition() const {
    return std::u32string(text_).insert(caret_, composition_);
}

float TextField::xOf(std::size_t index) const {
    // An index scrolled out on the left gives a count of 0 and so the left edge, `Padding`.
    const std::size_t count = std::max(index, firstShown_) - firstShown_;
    return Padding + textWidth(withComposition().substr(firstShown_, count), style_);
}

// Only the characters in view are laid out, however long the text is.
void TextField::refresh() {
    const std::u32string all = withComposition();
    const auto widthAt = [&](std::size_t index) { return textWidth({&all[index], 1}, style_); };

    // The view is rebuilt from the end of the composition: first leftwards while whole characters
    // fit, then rightwards into what room is left. In a field 200 wide the room is 200 - 40 - 3 =
    // 157. With characters 10 wide and the caret at 20, `firstShown_` becomes 5 and 7 units
    // remain, so one more character is taken on the right and `draw()` clips it.
    firstShown_ = caret_ + composition_.size();
    std::size_t end = firstShown_;
    float room = textBox().width - CaretWidth;
    while (firstShown_ > 0 && widthAt(firstShown_ - 1) <= room) room -= widthAt(--firstShown_);
    while (end < all.size() && room > 0) room -= widthAt(end++);

    shown_.setText(utf8::encode(all.substr(firstShown_, end - firstShown_)));
    // Restarts the blink, so the caret is lit right after an edit or a move.
    lastEditTime_ = scheduler().time();
}

void TextField::draw(const Canvas& canvas) const {
    Panel::draw(canvas);
    const Rect box = textBox();
    const Canvas inner = canvas.clipped(box);
    if (text_.empty() && composition_.empty()) placeholder_.draw(inner.transformed({}, Faint), box);
    shown_.draw(inner, box);
    if (!focused_) return;

    const float height = style_.fontSize * TextStyle::LineHeight;
    const float foot = (box.height - height) / 2;
    // Underlines the composition; without one, start and end coincide and the line has no width.
    const float start = xOf(caret_);
    const float end = xOf(caret_ + composition_.size());
    inner.fill({start, foot, end - start, 2}, style_.color);
    // Lit for the first half of each second since the last refresh: at 1.2 s the remainder is 0.2
    // and it shows, at 1.7 s it does not.
    const bool caretLit = std::fmod(scheduler().time() - lastEditTime_, 1.0) < 0.5;
    if (caretLit) inner.fill({end, foot, CaretWidth, height}, style_.color);
}

} // namespace engine
