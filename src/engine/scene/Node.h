#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Touch.h"

namespace engine {

class Action;
class Canvas;

/// So many units plus a fraction of the parent's width or height.
struct Length {
    float units = 0;
    float fraction = 0;

    float of(float whole) const { return units + fraction * whole; }
};

/// The parts of a node's position and size that follow its parent's size.
struct Placement {
    std::optional<Length> x, y, width, height;
};

/// How a node lays out its children for another height than its own. On a lower node their heights above its bottom
/// shrink with it, and so do they (or, when it squeezes its gaps, the gaps between them first). On a higher one they
/// either stretch with it, or keep their distances with a share of the extra height below them.
struct Spread {
    float designHeight = 0; ///< what the children are placed for; 0 is no spread
    /// On a higher node: none stretches, 0 keeps the children at the bottom, 0.5 in the middle, 1 at the top.
    std::optional<float> keepAt;
    /// On a lower node, the gaps between the children give way first, and the children shrink only once the gaps are
    /// down to an eighth of their height. Otherwise the children shrink with the node.
    bool squeezesGaps = false;
};

/// What a node shows, for tools that inspect a scene.
struct NodeDescription {
    std::string className;
    std::optional<std::string> text;
    std::optional<std::string> image;
    std::optional<float> percent;
};

/// An element of the scene tree. A node owns its children, draws them over itself by z-order and then by order of
/// adding, and passes its colour and opacity on to them. Their coordinates start at its bottom left corner.
/// A node may remove itself from inside its own handler: destruction waits for the end of the frame.
class Node {
public:
    Node() { ++liveCount_; }
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// How many nodes exist, in the scene or not: a count that keeps growing over a long game is a leak.
    static std::size_t liveCount() { return liveCount_; }

    /// A copy of this node and all below it, without parent, actions and callbacks.
    virtual std::unique_ptr<Node> clone() const;

    template <class T>
    T& addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T& added = *child;
        adopt(std::move(child), zOrder);
        return added;
    }
    /// Makes a `T` from the arguments and adds it at z-order 0.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    void removeFromParent();
    void removeAllChildren();
    /// Takes this node from its parent and hands it over, to be added somewhere again.
    [[nodiscard]] std::unique_ptr<Node> detach();

    Node* parent() const { return parent_; }
    /// In drawing order.
    std::span<const std::unique_ptr<Node>> children() const { return children_; }
    Node* childByName(std::string_view name) const;
    /// The nearest node of that name at any depth below.
    Node* findByName(std::string_view name) const;
    /// Whether this is `ancestor` or lies below it.
    bool isWithin(const Node& ancestor) const;
    /// Whether this node is in the running scene.
    bool isRunning() const { return running_; }

    const std::string& name() const { return state_.name; }
    void setName(std::string name) { state_.name = std::move(name); }
    int zOrder() const { return state_.zOrder; }

    /// Where the anchor point lies in the parent.
    Vec2 position() const { return state_.position; }
    void setPosition(Vec2 position);
    void setPositionX(float x);
    void setPositionY(float y);
    /// As fractions of the content size.
    Vec2 anchorPoint() const { return state_.anchorPoint; }
    void setAnchorPoint(Vec2 anchor) { state_.anchorPoint = anchor; }
    virtual Size contentSize() const { return state_.contentSize; }
    void setContentSize(Size size);
    /// Holds until the position or size is set directly.
    void setPlacement(const Placement& placement);
    /// Lays the children out as if this node had the spread's design height, and then places them in the height it
    /// has.
    void setSpread(const Spread& spread);
    const Spread& spread() const { return state_.spread; }
    /// Where a child placed at that point stands in this node.
    Vec2 spreadPoint(Vec2 placed) const;
    /// What the children are scaled by: below 1 when this node is too low for them even with its gaps squeezed.
    float spreadScale() const;
    float scale() const { return state_.scale; }
    void setScale(float scale) { state_.scale = scale; }
    /// In degrees, clockwise.
    float rotation() const { return state_.rotation; }
    void setRotation(float degrees) { state_.rotation = degrees; }

    bool isVisible() const { return state_.visible; }
    void setVisible(bool visible) { state_.visible = visible; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /// A blink hides a node apart from its visibility, so its end cannot undo a hide.
    void setBlinkedOut(bool out) { blinkedOut_ = out; }
    bool isDrawn() const { return state_.visible && !blinkedOut_; }
    /// Whether this node is in the running scene and visible, with all its ancestors.
    bool isShown() const;

    Color color() const { return {state_.tint.r, state_.tint.g, state_.tint.b}; }
    void setColor(Color color) { state_.tint = {color.r, color.g, color.b, state_.tint.a}; }
    std::uint8_t opacity() const { return state_.tint.a; }
    void setOpacity(std::uint8_t opacity) { state_.tint.a = opacity; }

    /// The content's rectangle in the parent's coordinates, and on the screen.
    Rect boundingBox() const;
    Rect worldBox() const;
    Vec2 convertToWorldSpace(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldTransform().unapply(world); }
    /// Where the anchor point lies on the screen.
    Vec2 worldPosition() const { return convertToWorldSpace(contentSize().at(anchorPoint())); }
    bool containsWorldPoint(Vec2 world) const { return Rect::of(contentSize()).contains(convertToNodeSpace(world)); }

    /// Actions wait while the node is outside the running scene, and stop when it is removed.
    void runAction(const Action& action);
    void stopAllActions();
    std::size_t runningActionCount() const { return actions_.size(); }

    void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
    virtual bool claimsTouch(Vec2 location) const;
    virtual void handleTouch(const Touch& touch);
    /// Whether a claimed touch is kept from the nodes behind.
    virtual bool swallowsTouches() const { return true; }
    /// Whether children are cut to the content's rectangle, for drawing and for touches.
    virtual bool clipsChildren() const { return false; }

    virtual NodeDescription describe() const { return {}; }
    /// Draws this node and all below it on its parent's canvas.
    virtual void visit(const Canvas& parentCanvas) const;

    /// Ends when the node is destroyed.
    const Lifetime& lifetime() const { return lifetime_; }

protected:
    Node(const Node& other);

    /// Run when the node has entered or left the running scene, after those of its children.
    virtual void onEnter() {}
    virtual void onExit() {}
    /// For base classes: run right after `onEnter` and `onExit`.
    virtual void onEnterCallback_() {}
    virtual void onExitCallback_() {}

    virtual void onResize() {}
    virtual void draw(const Canvas&) const {}

    /// Sets the size that the content asks for, unless one was given from outside.
    void setNaturalSize(Size size);
    bool hasFixedSize() const { return state_.fixedSize; }
    /// Shifts all the children, as scrolling does.
    void setChildOffset(Vec2 offset) { state_.childOffset = offset; }
    Vec2 childOffset() const { return state_.childOffset; }

private:
    friend class Director;

    /// What a clone copies.
    struct State {
        std::string name;
        Vec2 position;
        Vec2 anchorPoint;
        Size contentSize;
        bool fixedSize = false;
        Placement placement;
        Spread spread;
        Vec2 childOffset;
        float scale = 1;
        float rotation = 0;
        int zOrder = 0;
        bool visible = true;
        Color tint;
    };

    void adopt(std::unique_ptr<Node> child, int zOrder);
    void setRunning(bool running);
    void resize(Size size);
    void applyPlacement();
    /// The size by which the children are placed.
    Size layoutSize() const;
    Transform localTransform() const;
    Transform worldTransform() const;

    static inline std::size_t liveCount_ = 0;

    State state_;
    Node* parent_ = nullptr;
    bool running_ = false;
    bool blinkedOut_ = false;
    /// How a spread lower than designed shares its height: the children's bands keep the scale of `pieces`, and the
    /// gaps between them that of `gaps`.
    struct Squeeze {
        float pieces = 1;
        float gaps = 1;
        std::vector<std::pair<float, float>> bands; ///< from the bottom up, in the design's places
    };
    Squeeze squeeze() const;
    bool isSqueezed() const;

    std::vector<std::unique_ptr<Node>> children_;
    std::map<int, Subscription> actions_;
    int lastActionId_ = 0;
    TouchListener touchListener_;
    Lifetime lifetime_;
};

/// A pointer to a node that turns null when the node is destroyed.
template <class T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T& node) : node_(&node), alive_(node.lifetime().watch()) {}

    T* get() const { return alive_.expired() ? nullptr : node_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> alive_;
};

} // namespace engine
