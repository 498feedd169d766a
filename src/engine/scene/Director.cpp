/*
 * Holds scene changes and the destruction of nodes back to the end of the frame, so a handler can
 * ask for either while its own node is still in use.
 */
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene(std::string name) {
    setName(std::move(name));
    setContentSize(director().visibleSize());
}

void Director::runScene(std::unique_ptr<Scene> scene) {
    if (nextScene_) retire(std::move(nextScene_));
    nextScene_ = std::move(scene);
}

// The retired list is swapped out before it is cleared: a destructor that retires more nodes fills
// a fresh list, and the loop goes round again.
void Director::endFrame() {
    // A scene may ask for another as it enters.
    while (nextScene_) replaceScene(std::move(nextScene_));
    while (!retired_.empty()) std::exchange(retired_, {}).clear();
}

void Director::clear() {
    replaceScene(nullptr);
    // Exit handlers have run by now, so a scene they asked for is dropped too.
    nextScene_.reset();
    endFrame();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        scene_->setRunning(false);
        retire(std::move(scene_));
    }
    scene_ = std::move(scene);
    if (scene_) scene_->setRunning(true);
}

DrawList Director::drawList() const {
    DrawList list;
    if (scene_) scene_->visit(Canvas(list, Rect::of(visibleSize_)));
    cullCovered(list, Rect::of(visibleSize_));
    return list;
}

} // namespace engine
