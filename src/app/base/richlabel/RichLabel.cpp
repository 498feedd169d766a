/*
 * Builds one node for each letter or picture of the markup and arranges the nodes in lines.
 * `setString` has `makeNodes` parse the text and fill `_allnodelist`; `layout` then has
 * `adjustLineBreak_` divide that list into `_alllines` before it places anything. Both lists only
 * point to nodes that `_containerNode` holds, so they must be emptied whenever its children are
 * removed. Lookups, walks and the animation all work on these two lists.
 */
#include "app/base/richlabel/RichLabel.h"

#include <algorithm>

#include "app/base/richlabel/labels/Handlers.h"
#include "engine/scene/Action.h"
#include "engine/ui/Panel.h"

namespace client {
namespace {

namespace action = engine::action;

// Shorter texts are filled up with empty lines. These have no height, but `layout` still adds
// `lineSpace` for each: one line of 30 with a `lineSpace` of 4 makes a label 38 high.
constexpr std::size_t InitialLines = 3;
constexpr const char* DebugName = "richlabel.debug.drawnodes";

/// Adds an outline of `box` and a dot at `point`.
void addDebugMarks(engine::Node& parent, engine::Rect box, engine::Vec2 point, float dotRadius, engine::Color color) {
    for (const engine::Rect& mark : {engine::Rect{box.x, box.y, box.width, 1},
                                     {box.x, box.top(), box.width, 1},
                                     {box.x, box.y, 1, box.height},
                                     {box.right(), box.y, 1, box.height},
                                     engine::Rect::around(point, engine::Size{2, 2} * dotRadius)}) {
        auto& node = parent.add<engine::Panel>(mark.size(), color);
        // The shared name is how `debugDraw` finds the marks again to remove them.
        node.setName(DebugName);
        node.setPosition({mark.x, mark.y});
    }
}

} // namespace

RichLabel::RichLabel(RichLabelParams params) : _default(std::move(params)) {
    setAnchorPoint({0, 1});
}

// The text is remembered before it is parsed, so a text with an unsupported tag is not tried again
// when set twice.
void RichLabel::setString(const std::string& text) {
    if (text == _currentText) return;
    _currentText = text;
    _containerNode.removeAllChildren();
    _allnodelist.clear();
    _alllines.clear();
    // The count otherwise drops only as fades finish, and a leftover would make `playAnimation`
    // refuse the new text.
    _animationCounter = 0;
    if (makeNodes()) return layout();
    _allnodelist.clear();
}

bool RichLabel::makeNodes() {
    const engine::TextStyle style{_default.fontName, _default.fontSize, _default.fontColor};
    std::size_t group = 0;
    for (const labelparser::Element& element : labelparser::parse(_currentText)) {
        const labels::Handler handler = labels::findHandler(element.labelname);
        if (!handler) {
            labels::report("not support label " + element.labelname);
            return false;
        }
        // Counts elements, not nodes: an element that yields no node still uses up its number.
        ++group;
        for (labels::Piece& piece : handler(element, style)) {
            // Reaching the limit counts as success, so the nodes made so far are laid out.
            if (_allnodelist.size() == MaxNodes) return true;
            _allnodelist.push_back({&_containerNode.addChild(std::move(piece.node)), std::move(piece.letter), group});
        }
    }
    return true;
}

// Breaks the existing nodes into lines anew without parsing. With no nodes there is nothing to
// arrange.
void RichLabel::setMaxWidth(float width) {
    _default.maxWidth = width;
    if (!_allnodelist.empty()) layout();
}

// `pen` is where the next node would start, `charSpace` included. With a limit of 100, nodes 40
// wide and a `charSpace` of 5, it goes 0, 45, 90; the third node would end at 130 and so opens a
// new line.
void RichLabel::adjustLineBreak_() {
    _alllines.assign(1, {});
    float pen = 0;
    for (const Entry& entry : _allnodelist) {
        const float width = entry.node->boundingBox().width;
        const bool overflows = _default.maxWidth > 0 && pen + width > _default.maxWidth;
        if (overflows) _alllines.emplace_back();
        _alllines.back().push_back(entry.node);
        pen = (overflows ? 0 : pen) + width + _default.charSpace;
        // A newline that overflowed has already opened a line; breaking again would leave an extra
        // blank one.
        if (!overflows && entry.letter == "\n") {
            _alllines.emplace_back();
            pen = 0;
        }
    }
    _alllines.resize(std::max(_alllines.size(), InitialLines));
}

void RichLabel::layout() {
    adjustLineBreak_();
    engine::Size size;
    for (std::size_t line = 1; line <= _alllines.size(); ++line) {
        const float lineHeight = getLineHeight(line);
        float advance = 0;
        for (Node* node : _alllines[line - 1]) {
            const float width = node->boundingBox().width;
            // Lines grow downwards from 0 in the container, so y is negative; the position is the
            // middle of the node's place in its line.
            node->setPosition({advance + width / 2, -size.height - lineHeight / 2});
            advance += width + _default.charSpace;
        }
        // `advance` ends with one `charSpace` too many, which is taken off here; the surplus
        // `lineSpace` goes after the loop.
        size = {std::max(size.width, advance - _default.charSpace), size.height + lineHeight + _default.lineSpace};
    }
    size.height -= _default.lineSpace;
    setContentSize(size);
    // Raises the container by the full height, so that its 0 lies at the label's top edge.
    _containerNode.setPosition({0, size.height});
}

float RichLabel::getLineHeight(std::size_t line) const {
    float height = 0;
    for (std::size_t column = 1; const Node* node = getElementWithRowCol(line, column); ++column) {
        height = std::max(height, node->boundingBox().height);
    }
    return height;
}

engine::Node* RichLabel::getElementWithIndex(std::size_t index) const {
    // An index of 0 wraps to the largest value and fails the comparison, so it gives null like one
    // past the end.
    return index - 1 < _allnodelist.size() ? _allnodelist[index - 1].node : nullptr;
}

engine::Node* RichLabel::getElementWithRowCol(std::size_t line, std::size_t column) const {
    const bool exists = line - 1 < _alllines.size() && column - 1 < _alllines[line - 1].size();
    return exists ? _alllines[line - 1][column - 1] : nullptr;
}

template <class Match>
std::vector<engine::Node*> RichLabel::nodesWhere(Match matches) const {
    std::vector<Node*> nodes;
    for (const Entry& entry : _allnodelist) {
        if (matches(entry)) nodes.push_back(entry.node);
    }
    return nodes;
}

std::vector<engine::Node*> RichLabel::getElementsWithLetter(std::string_view letter) const {
    // Pictures have an empty letter, so without the first test an empty search would return them
    // all.
    return nodesWhere([letter](const Entry& entry) { return !letter.empty() && entry.letter == letter; });
}

std::vector<engine::Node*> RichLabel::getElementsWithGroup(std::size_t group) const {
    return nodesWhere([group](const Entry& entry) { return entry.group == group; });
}

void RichLabel::walkElements(const std::function<bool(Node&, std::size_t)>& visitor) const {
    for (std::size_t index = 1; Node* node = getElementWithIndex(index); ++index) {
        if (visitor(*node, index)) return;
    }
}

void RichLabel::walkLineElements(const std::function<bool(Node&, std::size_t, std::size_t)>& visitor) const {
    for (std::size_t line = 1; line <= _alllines.size(); ++line) {
        for (std::size_t column = 1; Node* node = getElementWithRowCol(line, column); ++column) {
            if (visitor(*node, line, column)) return;
        }
    }
}

// Does nothing while an earlier run is still going. The count rises by one a node and so also sets
// the delays: at a rate of 15 the first node starts after 1/15 s and the 30th after 2 s. Each
// finished fade takes one off, so 0 means that all are done.
void RichLabel::playAnimation(double rate, std::function<void(Node&, std::size_t, std::size_t)> callback) {
    if (isAnimationPlaying()) return;
    walkLineElements([&](Node& node, std::size_t line, std::size_t column) {
        // Copies the callback, since the action runs long after this call has returned.
        const auto announce = [callback, &node, line, column] {
            if (callback) callback(node, line, column);
        };
        node.setOpacity(0);
        node.runAction(action::sequence({action::delay(++_animationCounter / rate), action::call(announce),
                                         action::fadeIn(0.2), action::call([this] { --_animationCounter; })}));
        return false;
    });
}

void RichLabel::stopAnimation() {
    // Stopped actions no longer count down, so the count is reset by hand. Nodes still waiting are
    // shown at once, without their callback.
    _animationCounter = 0;
    for (const Entry& entry : _allnodelist) {
        entry.node->stopAllActions();
        entry.node->setOpacity(255);
    }
}

void RichLabel::debugDraw(int level) {
    while (Node* mark = findByName(DebugName)) mark->removeFromParent();
    addDebugMarks(*this, engine::Rect::of(getSize()), getSize().at(anchorPoint()), 5, {255, 0, 0, 128});
    if (level <= 1) return;
    for (const Entry& entry : _allnodelist) {
        // Added to the container, because the nodes' boxes and positions are relative to it.
        addDebugMarks(_containerNode, entry.node->boundingBox(), entry.node->position(), 2, {0, 0, 255, 128});
    }
}

} // namespace client
