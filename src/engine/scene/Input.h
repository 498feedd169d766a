#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// A node that scrolls. It follows the touches that its descendants take, and the mouse wheel.
class Scrollable {
public:
    /// Positive notches show what lies above.
    virtual void scrollByWheel(float notches) = 0;
    /// Whether it moves so fast that a touch is only meant to stop it, and is kept from its descendants.
    virtual bool isGliding() const = 0;

protected:
    ~Scrollable() = default;
};

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

/// A node that takes typed text while it has the focus.
class TextReceiver {
public:
    virtual void insertText(std::string_view text) = 0;
    /// What the input method is composing; empty when it has finished or given up.
    virtual void setComposition(std::string_view text) = 0;
    virtual void pressKey(EditKey key) = 0;
    virtual void onFocusChanged(bool focused) = 0;
    /// On the screen; the input method's candidates are shown next to it.
    virtual Rect caretBox() const = 0;

protected:
    ~TextReceiver() = default;
};

/// Takes the player's touches, wheel and typing to the nodes of the running scene. Touches go from the front to the
/// back, and never to a hidden node or to a part that is clipped away.
class Input {
public:
    void press(Vec2 location);
    void move(Vec2 location);
    void release(Vec2 location);
    /// Cancels the touch for all that hold it but `keeper`.
    void cancelTouch(const Node* keeper = nullptr);
    void wheel(Vec2 location, float notches);

    /// The nodes that a press there would reach, front first.
    std::vector<Node*> nodesTaking(Vec2 location) const;

    /// `node` must be a `TextReceiver`, or null.
    void setFocus(Node* node);
    /// Null when no shown node has the focus.
    TextReceiver* focus() const;

private:
    void deliver(TouchPhase phase, Vec2 location);

    Touch touch_;
    std::vector<NodeRef<>> holders_;
    NodeRef<> focus_;
};

/// The running engine's input.
Input& input();

} // namespace engine
