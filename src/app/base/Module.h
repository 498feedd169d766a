#pragma once

#include <map>
#include <string_view>

#include "engine/scene/Node.h"

namespace client {

class ViewBase;

/// The screen manager, reached as `app().screens`. It shows one full screen at a time over the running scene. A screen
/// is made at its first opening and afterwards only hidden and shown, so its timers and listeners keep running. The
/// screens end with their scene, and are made afresh in the next.
class Module {
public:
    using Factory = std::unique_ptr<ViewBase> (*)(std::string_view id);

    explicit Module(Factory create) : create_(create) {}

    /// Hides the other screens and shows that one. Null, with nothing changed, for an id that cannot be opened.
    ViewBase* open(std::string_view id);
    void hideAll();

    /// Removes a screen, and shows the one of its `rootId` when that has been made.
    void close(std::string_view id);
    void closeAll();

    /// The screen of that id, shown or hidden. Null before its first opening.
    ViewBase* cached(std::string_view id) const;

private:
    Factory create_;
    std::map<std::string_view, engine::NodeRef<ViewBase>> views;
};

} // namespace client
