#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

/// A picture shown from its left edge up to a percentage of its width.
class LoadingBar : public ImageView {
public:
    using ImageView::ImageView;

    float percent() const { return percent_; }
    /// Clamped to 0..100.
    void setPercent(double percent);

    std::unique_ptr<Node> clone() const override { return std::make_unique<LoadingBar>(*this); }
    NodeDescription describe() const override { return {.image = image(), .percent = percent_}; }

protected:
    void draw(const Canvas& canvas) const override;

private:
    float percent_ = 100;
};

} // namespace engine
