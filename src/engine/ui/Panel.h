#pragma once

#include "engine/ui/Skin.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A rectangle that holds other nodes, with an optional colour and picture behind them. With a colour alone it is a
/// colour layer.
class Panel : public Widget {
public:
    explicit Panel(Size size = {}, Color fill = Transparent);

    Color fill() const { return fill_; }
    void setFill(Color fill) { fill_ = fill; }
    Skin& skin() { return skin_; }
    const Skin& skin() const { return skin_; }
    void setClipsChildren(bool clips) { clips_ = clips; }

    bool clipsChildren() const override { return clips_; }
    std::unique_ptr<Node> clone() const override { return std::make_unique<Panel>(*this); }
    NodeDescription describe() const override;

protected:
    void draw(const Canvas& canvas) const override;

private:
    Color fill_;
    Skin skin_;
    bool clips_ = false;
};

} // namespace engine
