/*
 * Stacks items downwards and scrolls them by moving the child offset, never the items. `scroll_`
 * is 0 at the top and grows towards the end, and each change of it goes through `setScroll`. A
 * touch starts a scheduled `glide`, which measures the finger's speed while it is held and, after
 * release, carries the list on until it rests. Only dragging and gliding may pass the ends;
 * `scrollTo` clamps and stops the motion.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/scene/Canvas.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr float DragThreshold = 12;
constexpr float WheelStep = 90;
constexpr float PullResistance = 0.4F; // of a drag past either end
constexpr float RestSpeed = 20;
constexpr float CatchSpeed = 150; // a touch on a list gliding faster only stops it

// Rates of exponential decay, a second.
constexpr float VelocityMemory = 25;
// After a second about 1% of the speed is left, and a fling at 900 units a second runs about 900 /
// 4.5 = 200 units.
constexpr float Friction = 4.5F;
constexpr float EdgeFriction = 35;
constexpr float Spring = 14;

} // namespace

ListView::ListView(Size size) : Panel(size) {
    setTouchEnabled(true);
    setClipsChildren(true);
    // While `Panel` is being constructed, a virtual call does not reach this class's `onResize`,
    // so the offset is set here.
    setScroll(0);
}

ListView::ListView(const ListView& other) : Panel(other), margin_(other.margin_), contentHeight_(other.contentHeight_) {
    // The copy starts at rest at the top. `motion_` is left out because its callback captures the
    // original's `this`.
    setScroll(0);
}

// Items hang from y = 0 downwards, and the child offset lifts them into view.
void ListView::placeAtEnd(Node& item) {
    // Counts the items before the new one is added, so this must run ahead of `addChild`. The
    // first item gets no margin.
    if (itemCount() > 0) contentHeight_ += margin_;
    const Rect box = item.boundingBox();
    const Vec2 centre{contentSize().width / 2, -contentHeight_ - box.height / 2};
    // Shifts by the distance between centres, so any anchor works. With 100 filled, a margin of 10
    // and an item 40 high, the centre goes to -130 and the height becomes 150.
    item.setPosition(item.position() + centre - box.centre());
    contentHeight_ += box.height;
}

void ListView::pushBackRow(std::vector<std::unique_ptr<Node>> cells, float gap) {
    auto row = std::make_unique<Node>();
    // Starting at -gap puts the first cell at 0. With a gap of 10, cells 50 and 30 wide start at 0
    // and 60 and make a row 90 wide.
    Size size{-gap, 0};
    for (auto& cell : cells) {
        const Rect box = cell->boundingBox();
        cell->setPosition(cell->position() + Vec2{size.width + gap - box.x, -box.y});
        size = {size.width + gap + box.width, std::max(size.height, box.height)};
        row->addChild(std::move(cell));
    }
    row->setContentSize(size);
    pushBackItem(std::move(row));
}

void ListView::removeAllItems() {
    removeAllChildren();
    contentHeight_ = 0;
    scrollTo(0);
}

float ListView::maxScroll() const {
    return std::max(contentHeight_ - contentSize().height, 0.0F);
}

float ListView::overshoot() const {
    // Signed: with a maximum of 200, a scroll of 230 gives 30 and one of -15 gives -15.
    return scroll_ - std::clamp(scroll_, 0.0F, maxScroll());
}

// Does not clamp, since a drag and the bounce have to pass the ends.
void ListView::setScroll(float offset) {
    scroll_ = offset;
    setChildOffset({0, contentSize().height + scroll_});
}

void ListView::scrollTo(float offset) {
    velocity_ = 0;
    setScroll(std::clamp(offset, 0.0F, maxScroll()));
}

void ListView::scrollToShow(const Node& piece) {
    const Rect box = piece.worldBox();
    const float top = convertToNodeSpace({box.x, box.top()}).y;
    const float bottom = convertToNodeSpace({box.x, box.y}).y;
    // The view spans 0 to its height. A top at 430 in a view 400 high scrolls back by 30.
    if (top > contentSize().height) {
        scrollTo(scroll_ - (top - contentSize().height));
    } else if (bottom < 0) {
        scrollTo(scroll_ - bottom);
    }
}

void ListView::scrollByWheel(float notches) {
    scrollTo(scroll_ - notches * WheelStep);
}

bool ListView::isGliding() const {
    return std::abs(velocity_) > CatchSpeed && overshoot() == 0;
}

void ListView::handleTouch(const Touch& touch) {
    Panel::handleTouch(touch);
    // Any other phase lets go, which switches `glide` from measuring to moving.
    held_ = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
    if (touch.phase == TouchPhase::Moved) drag(touch);
    if (touch.phase != TouchPhase::Began) return;

    dragging_ = false;
    velocity_ = draggedThisFrame_ = 0;
    lastTouchY_ = convertToNodeSpace(touch.location).y;
    // Scheduled at the touch rather than the release, because the speed is measured during the
    // drag.
    motion_ = scheduler().schedule(0, [this](double dt) { glide(static_cast<float>(dt)); });
}

void ListView::drag(const Touch& touch) {
    if (!dragging_ && (touch.location - touch.start).length() < DragThreshold) return;
    // The exchange makes the cancelling happen once per drag.
    if (!std::exchange(dragging_, true)) input().cancelTouch(this);

    const float y = convertToNodeSpace(touch.location).y;
    const float moved = (y - std::exchange(lastTouchY_, y)) * (overshoot() == 0 ? 1 : PullResistance);
    // Adds up, as several moves may arrive between two calls of `glide`.
    draggedThisFrame_ += moved;
    setScroll(scroll_ + moved);
}

void ListView::glide(float dt) {
    if (dt <= 0) return;
    if (held_) {
        const float speed = std::exchange(draggedThisFrame_, 0) / dt;
        // Smooths the speed: at 60 frames a second about 66% of the old value stays. A finger that
        // rests before release thus brings it towards 0.
        velocity_ = std::lerp(speed, velocity_, std::exp(-VelocityMemory * dt));
        return;
    }

    const float past = overshoot();
    velocity_ *= std::exp(-(past == 0 ? Friction : EdgeFriction) * dt);
    // The spring takes back about 21% of the overshoot in each sixtieth of a second.
    setScroll(scroll_ + velocity_ * dt - past * (1 - std::exp(-Spring * dt)));
    if (std::abs(velocity_) < RestSpeed && std::abs(overshoot()) < 0.5F) {
        // Clamps away the last half unit before the motion ends.
        scrollTo(scroll_);
        motion_.reset();
    }
}

void ListView::draw(const Canvas& canvas) const {
    Panel::draw(canvas);
    // Also keeps the divisions below from dividing by zero.
    if (maxScroll() <= 0) return;

    // A thin mark at the right edge shows that there is more, and where the view is.
    constexpr float Width = 4, ShortestMark = 40;
    constexpr Color MarkColor{128, 104, 96, 130};
    const Size size = contentSize();
    const float length = std::max(size.height * size.height / contentHeight_, ShortestMark);
    // 1 at the top and 0 at the end. Taking the overshoot off keeps the mark inside the view
    // during a bounce.
    const float below = 1 - (scroll_ - overshoot()) / maxScroll();
    canvas.fill({size.width - Width, (size.height - length) * below, Width, length}, MarkColor);
}

} // namespace engine
