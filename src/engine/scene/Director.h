#pragma once

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

/// The root of a scene tree, as large as the screen.
class Scene : public Node {
public:
    explicit Scene(std::string name = {});
};

/// Runs one scene at a time, and keeps removed nodes until the end of the frame.
class Director {
public:
    Director(Size visibleSize, Size designSize) : visibleSize_(visibleSize), designSize_(designSize) {}

    /// The screen in design units.
    Size visibleSize() const { return visibleSize_; }
    /// The screen that the layouts are written for.
    Size designSize() const { return designSize_; }
    Vec2 centre() const { return visibleSize_.centre(); }

    /// Null until the first scene has begun.
    Scene* runningScene() const { return scene_.get(); }
    /// Makes `scene` the running one at the end of the frame.
    void runScene(std::unique_ptr<Scene> scene);
    /// Changes to the scene that is waiting, if any, and destroys the removed nodes. Never call it from a handler.
    void endFrame();
    /// Ends the running scene and destroys every node now. Never call it from a handler.
    void clear();

    /// Destroys `node` at the end of the frame.
    void retire(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }

    /// What the running scene shows now.
    DrawList drawList() const;

private:
    void replaceScene(std::unique_ptr<Scene> scene);

    Size visibleSize_;
    Size designSize_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> nextScene_;
    std::vector<std::unique_ptr<Node>> retired_;
};

/// The running engine's director.
Director& director();

} // namespace engine
