/*
 * Loads a view's layout and makes it the place where bindings are looked up.
 */
#include "app/views/ViewBase.h"

#include "engine/ui/LayoutLoader.h"

namespace client {

void ViewBase::createResoueceNode(const std::string& file) {
    auto layout = engine::layouts().load(file);
    if (!layout) {
        throw std::runtime_error("ViewBase:createResoueceNode() - load resouce node from file \"" + file + "\" failed");
    }
    // The old layout goes only after the new one has loaded, so a failed load leaves the view as
    // it was.
    if (resourceNode_) resourceNode_->removeFromParent();
    resourceNode_ = &addChild(std::move(layout));
    setSearchStart(*resourceNode_, file);
}

} // namespace client
