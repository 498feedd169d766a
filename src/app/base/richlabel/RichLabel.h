#pragma once

#include "engine/scene/Node.h"

namespace client {

struct RichLabelParams {
    std::string fontName = "Arial";
    float fontSize = 30;
    engine::Color fontColor = engine::White;
    float maxWidth = 0; ///< 0 or less: no limit
    float lineSpace = 0;
    float charSpace = 0;
};

/// Shows a text written with `div` and `img` tags, one node a character or picture, broken into lines. It hangs from
/// its top left corner. The markup may come from outside: its pictures and fonts are found only among the resources,
/// and its sizes and its length are bounded. Indexes, lines and columns count from 1.
class RichLabel : public engine::Node {
public:
    static constexpr std::size_t MaxNodes = 2000;

    /// The game's violet text for light grounds.
    static RichLabelParams noteStyle(float fontSize, float maxWidth) {
        return {
            .fontName = "res/fonts/msyh.ttf", .fontSize = fontSize, .fontColor = {106, 67, 195}, .maxWidth = maxWidth};
    }

    explicit RichLabel(RichLabelParams params = {});

    /// Does nothing for the text already shown.
    void setString(const std::string& text);
    const std::string& getString() const { return _currentText; }
    void setMaxWidth(float width);
    engine::Size getSize() const { return contentSize(); }
    float getLineHeight(std::size_t line) const;

    Node* getElementWithIndex(std::size_t index) const;
    Node* getElementWithRowCol(std::size_t line, std::size_t column) const;
    std::vector<Node*> getElementsWithLetter(std::string_view letter) const;
    /// The nodes made from that element of the markup.
    std::vector<Node*> getElementsWithGroup(std::size_t group) const;
    /// Both stop at the first call that gives true.
    void walkElements(const std::function<bool(Node&, std::size_t index)>& visitor) const;
    void walkLineElements(const std::function<bool(Node&, std::size_t line, std::size_t column)>& visitor) const;

    /// Fades the nodes in one after another, `rate` a second, calling `callback` as each starts.
    void playAnimation(double rate = 15,
                       std::function<void(Node&, std::size_t line, std::size_t column)> callback = {});
    bool isAnimationPlaying() const { return _animationCounter > 0; }
    void stopAnimation();

    /// Outlines the label and, above level 1, each of its nodes.
    void debugDraw(int level = 2);

    engine::NodeDescription describe() const override { return {.className = "RichLabel", .text = _currentText}; }

private:
    struct Entry {
        Node* node;
        std::string letter;
        std::size_t group;
    };

    bool makeNodes();
    void adjustLineBreak_();
    void layout();
    template <class Match>
    std::vector<Node*> nodesWhere(Match matches) const;

    RichLabelParams _default;
    Node& _containerNode = add<Node>();
    std::string _currentText;
    std::vector<Entry> _allnodelist;
    std::vector<std::vector<Node*>> _alllines;
    int _animationCounter = 0;
};

} // namespace client
