/*
 * Covers the screen with black at alpha 30 of 255; while the hole reference is empty, every touch
 * is claimed.
 */
#include "frameworks/ui/Block.h"

#include "engine/scene/Director.h"

namespace frameworks {

Block::Block(engine::NodeRef<> hole) : Panel(engine::director().visibleSize(), {0, 0, 0, 30}) {
    setTouchListener(
        {.claims = [hole](engine::Vec2 location) { return !hole || !hole->containsWorldPoint(location); }});
}

} // namespace frameworks
