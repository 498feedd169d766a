/*
 * Keeps the tree of nodes: ownership, running state, layout, actions and drawing. A parent owns
 * its children in zOrder, and that order is also the drawing order. Positions stay in the design's
 * coordinates; the parent's spread is applied only when a transform is built, so a new screen
 * height needs no rewriting of positions. Entering, leaving and resizing pass down the tree and
 * call handlers that may change it, so the order of steps in these methods matters.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/scene/Action.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

// Takes the state and clones of the children. Parent, actions, touch listener and the enter and
// exit callbacks are not copied.
Node::Node(const Node& other) : state_(other.state_) {
    ++liveCount_;
    for (const auto& child : other.children_) children_.emplace_back(child->clone())->parent_ = this;
}

Node::~Node() {
    --liveCount_;
}

std::unique_ptr<Node> Node::clone() const {
    return std::unique_ptr<Node>(new Node(*this));
}

void Node::adopt(std::unique_ptr<Node> child, int zOrder) {
    Node& added = *child;
    added.parent_ = this;
    added.state_.zOrder = zOrder;
    // Goes behind the last sibling of the same zOrder, so equals keep the order of adding: into 0,
    // 0, 5 another 0 is put third.
    const auto place = std::ranges::upper_bound(children_, zOrder, {}, [](const auto& node) { return node->zOrder(); });
    children_.insert(place, std::move(child));
    // Needs the parent set above, and comes before setRunning so that enter handlers find the node
    // already laid out.
    added.applyPlacement();
    if (running_) added.setRunning(true);
}

std::unique_ptr<Node> Node::detach() {
    // Exit handlers run while the node is still in the tree.
    if (parent_) setRunning(false);
    if (!parent_) return nullptr; // also when an exit handler has removed it just now

    auto& siblings = std::exchange(parent_, nullptr)->children_;
    // Searched from the back, where removeAllChildren takes its nodes.
    const auto place = std::find_if(siblings.rbegin(), siblings.rend(), [this](auto& n) { return n.get() == this; });
    std::unique_ptr<Node> self = std::move(*place);
    // The base of a reverse iterator points one past its element, hence the step back.
    siblings.erase(std::prev(place.base()));
    return self;
}

void Node::removeFromParent() {
    // The node may be removing itself from its own handler, so it must outlive this call.
    if (auto self = detach()) director().retire(std::move(self));
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setRunning(bool running) {
    if (running_ == running) return;
    // Set before any handler runs: a nested call with the same value returns at once, and children
    // adopted meanwhile follow the new state.
    running_ = running;
    if (!running) stopAllActions();

    // The handlers may add and remove nodes, this one included.
    std::vector<NodeRef<>> present;
    for (const auto& child : children_) present.emplace_back(*child);
    for (const NodeRef<>& child : present) {
        // Skips children that a handler has destroyed or moved elsewhere. It passes on running_
        // and not the argument, as a handler may have turned the state round.
        if (child && child->parent_ == this) child->setRunning(running_);
    }
    // Children are told before their parent. Both lines check again, so that a node whose state
    // was reversed on the way does not get a stale call.
    if (running_ == running) console::guarded([&] { running ? onEnter() : onExit(); });
    if (running_ == running) console::guarded([&] { running ? onEnterCallback_() : onExitCallback_(); });
}

Node* Node::childByName(std::string_view name) const {
    const auto it = std::ranges::find(
        children_, name, [](const auto& child) -> auto& { return child->name(); });
    return it == children_.end() ? nullptr : it->get();
}

// Searches level by level, so the match nearest to this node wins; the node itself is not tested.
Node* Node::findByName(std::string_view name) const {
    std::vector<const Node*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        if (Node* found = queue[next]->childByName(name)) return found;
        for (const auto& child : queue[next]->children_) queue.push_back(child.get());
    }
    return nullptr;
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

bool Node::isShown() const {
    return running_ && state_.visible && (!parent_ || parent_->isShown());
}

void Node::setPosition(Vec2 position) {
    setPositionX(position.x);
    setPositionY(position.y);
}

void Node::setPositionX(float x) {
    state_.position.x = x;
    // Drops the placement on this axis, or the next resize of the parent would move the node back.
    state_.placement.x.reset();
}

void Node::setPositionY(float y) {
    state_.position.y = y;
    state_.placement.y.reset();
}

void Node::setContentSize(Size size) {
    state_.placement.width = state_.placement.height = std::nullopt;
    state_.fixedSize = true;
    resize(size);
}

void Node::setNaturalSize(Size size) {
    // A size set by hand or by a placement wins over the natural one.
    if (!state_.fixedSize) resize(size);
}

void Node::resize(Size size) {
    state_.contentSize = size;
    // Comes before the children are placed, so a spread that onResize changes already counts for
    // them.
    onResize();
    for (const auto& child : children_) child->applyPlacement();
}

void Node::setSpread(const Spread& spread) {
    state_.spread = spread;
    for (const auto& child : children_) child->applyPlacement();
}

// Finds the two factors that fit the designed height into a smaller one: one for the bands that
// children cover, one for the gaps between them. It reads the children's unspread positions, so it
// does not depend on its own result, and caches nothing, so a moved child counts at once.
Node::Squeeze Node::squeeze() const {
    const float designed = state_.spread.designHeight;
    const float height = state_.contentSize.height;
    Squeeze squeeze;
    // The bands of the height that the children cover, in the design's places, joined where they meet.
    std::vector<std::pair<float, float>> covered;
    for (const auto& child : children_) {
        const Size size = child->contentSize();
        const Rect box =
            Transform::placing(size.at(child->anchorPoint()), child->position(), child->scale(), child->rotation())
                .apply(Rect::of(size));
        const float from = std::clamp(box.y, 0.0F, designed);
        const float to = std::clamp(box.top(), 0.0F, designed);
        if (to > from) covered.emplace_back(from, to);
    }
    std::ranges::sort(covered);
    for (const auto& band : covered) {
        // Sorted by their lower ends, bands can only meet the last one kept: 0 to 10, 5 to 20 and
        // 30 to 40 become 0 to 20 and 30 to 40.
        if (!squeeze.bands.empty() && band.first <= squeeze.bands.back().second) {
            squeeze.bands.back().second = std::max(squeeze.bands.back().second, band.second);
        } else {
            squeeze.bands.push_back(band);
        }
    }
    float pieces = 0;
    for (const auto& [from, to] : squeeze.bands) pieces += to - from;
    const float gaps = designed - pieces;

    // The gaps give way first, down to an eighth of their height; then the pieces shrink, and the gaps with them.
    constexpr float LeastGap = 0.125F;
    // With 100 designed, 60 in pieces and 40 in gaps, the limit is 65. A height of 80 keeps the
    // pieces and halves the gaps; 52 gives 0.8 for pieces and 0.1 for gaps, and 48 + 4 is 52
    // again.
    if (height >= pieces + LeastGap * gaps) {
        squeeze.pieces = 1;
        squeeze.gaps = gaps > 0 ? (height - pieces) / gaps : 1;
    } else {
        squeeze.pieces = height / (pieces + LeastGap * gaps);
        squeeze.gaps = LeastGap * squeeze.pieces;
    }
    return squeeze;
}

bool Node::isSqueezed() const {
    return state_.spread.squeezesGaps && state_.contentSize.height < state_.spread.designHeight;
}

Vec2 Node::spreadPoint(Vec2 placed) const {
    const float designed = state_.spread.designHeight;
    const float height = state_.contentSize.height;
    if (designed <= 0) return placed;
    if (!isSqueezed()) {
        // Extra height is shared out as a shift: 100 designed, a height of 120 and keepAt 0.5
        // raise everything by 10. Without keepAt, y grows in proportion, from 50 to 60.
        if (height >= designed && state_.spread.keepAt)
            return {placed.x, placed.y + (height - designed) * *state_.spread.keepAt};
        return {placed.x, placed.y * height / designed};
    }
    // Walks up the bands and adds each stretch at its own factor. With 100 designed, a height of
    // 80 and one band from 20 to 80, the gaps get 0.5, so y 50 becomes 20 * 0.5 + 30 = 40.
    const Squeeze squeeze = this->squeeze();
    // Points below 0, and those above the design at the end, go on at the pieces' factor.
    float y = std::min(placed.y, 0.0F) * squeeze.pieces;
    float done = 0;
    for (const auto& [from, to] : squeeze.bands) {
        if (placed.y <= done) break;
        y += (std::min(placed.y, from) - done) * squeeze.gaps;
        if (placed.y <= from) return {placed.x, y};
        y += (std::min(placed.y, to) - from) * squeeze.pieces;
        done = to;
    }
    if (placed.y > done) y += (std::min(placed.y, designed) - done) * squeeze.gaps;
    if (placed.y > designed) y += (placed.y - designed) * squeeze.pieces;
    return {placed.x, y};
}

float Node::spreadScale() const {
    const float designed = state_.spread.designHeight;
    if (designed <= 0) return 1;
    // Children shrink with a low screen but do not grow on a tall one.
    return isSqueezed() ? squeeze().pieces : std::min(state_.contentSize.height / designed, 1.0F);
}

Size Node::layoutSize() const {
    const float designed = state_.spread.designHeight;
    // Placements are worked out against the designed height; spreadPoint later maps the result to
    // the real one.
    return designed > 0 ? Size{state_.contentSize.width, designed} : state_.contentSize;
}

void Node::setPlacement(const Placement& placement) {
    state_.placement = placement;
    applyPlacement();
}

void Node::applyPlacement() {
    const auto& [x, y, width, height] = state_.placement;
    // Without a parent there is nothing to measure against; adopt applies the placement again.
    const Size whole = parent_ ? parent_->layoutSize() : Size{};
    if (x) state_.position.x = x->of(whole.width);
    if (y) state_.position.y = y->of(whole.height);
    if (!width || !height) return;

    const Size size{width->of(whole.width), height->of(whole.height)};
    // Resizes only when the size is new or was not fixed before, which keeps an unchanged layout
    // from running down the whole subtree again.
    if (!std::exchange(state_.fixedSize, true) || size != state_.contentSize) resize(size);
}

Transform Node::localTransform() const {
    const Vec2 position = parent_ ? parent_->spreadPoint(state_.position) : state_.position;
    const float scale = parent_ ? state_.scale * parent_->spreadScale() : state_.scale;
    return Transform::placing(contentSize().at(state_.anchorPoint), position, scale, state_.rotation);
}

Transform Node::worldTransform() const {
    if (!parent_) return localTransform();
    // The child offset lies between the two transforms, so it moves all children together and
    // leaves the parent's own box in place.
    return parent_->worldTransform() * Transform::translation(parent_->childOffset()) * localTransform();
}

Rect Node::boundingBox() const {
    return localTransform().apply(Rect::of(contentSize()));
}

Rect Node::worldBox() const {
    return worldTransform().apply(Rect::of(contentSize()));
}

void Node::runAction(const Action& action) {
    const int id = ++lastActionId_;
    // The action starts now and sees the node as it is, but its time only runs while the node
    // does: one given before the node enters waits for that.
    actions_[id] = scheduler().schedule(0, [this, id, run = action.start(*this)](double dt) {
        if (running_ && run(dt)) actions_.erase(id);
    });
}

void Node::stopAllActions() {
    actions_.clear();
    blinkedOut_ = false;
}

bool Node::claimsTouch(Vec2 location) const {
    return touchListener_.claims && touchListener_.claims(location);
}

void Node::handleTouch(const Touch& touch) {
    if (const auto handle = touchListener_.handle) handle(touch); // a copy, as it may replace itself
}

void Node::visit(const Canvas& parentCanvas) const {
    // Leaves out the whole subtree, not just this node.
    if (!isDrawn()) return;
    const Canvas canvas = parentCanvas.transformed(localTransform(), state_.tint);
    draw(canvas);
    if (children_.empty()) return;

    const bool clips = clipsChildren();
    // Clipped before the offset is applied, so the window stands still while the children scroll
    // behind it.
    const Canvas inner =
        (clips ? canvas.clipped(Rect::of(contentSize())) : canvas).transformed(Transform::translation(childOffset()));
    for (const auto& child : children_) {
        // A child without a size is visited all the same, since its own children may still show.
        const bool scrolledAway = clips && !child->contentSize().empty() && !inner.shows(child->boundingBox());
        if (!scrolledAway) child->visit(inner);
    }
}

} // namespace engine
