#pragma once

#include "app/views/ViewCore.h"

namespace client {

/// The base of every screen, dialog and overlay: an empty node that holds its layout as a child.
class ViewBase : public engine::Node, public ViewCore {
public:
    ViewBase() = default;
    /// `resourceFilename` is such as "UINode/TipView.csb".
    explicit ViewBase(const std::string& resourceFilename) { createResoueceNode(resourceFilename); }

    /// The concrete class, such as "ShopLayer".
    std::string className() const { return nameOf(typeid(*this)); }
    engine::NodeDescription describe() const override { return {.className = className()}; }

protected:
    /// Loads the layout in place of an earlier one. Throws when it cannot be loaded.
    void createResoueceNode(const std::string& file);

    Node* resourceNode_ = nullptr;

private:
    void onEnterCallback_() final { enterStep(); }
    void onExitCallback_() final { exitStep(); }
};

} // namespace client
