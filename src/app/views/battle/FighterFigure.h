#pragma once

#include "app/fight/Fight.h"
#include "app/views/ViewCore.h"
#include "engine/ui/LoadingBar.h"

namespace client {

/// The picture, the hit point bar and the bar's frame of one fighter on a fight screen.
class FighterFigure {
public:
    FighterFigure(ViewCore& screen, Side side, int place);

    /// Shows all three, with a full bar. An empty `image` shows no picture.
    void show(const std::string& image);
    /// The same for a kind of beast, which need not exist.
    void showBeast(std::int64_t heroId);
    void hide();
    void hideBar();

    /// Blinks, and shows what is left of the bar.
    void flinch(double percent);

private:
    engine::ImageView& picture_;
    engine::LoadingBar& bar_;
    engine::Node& frame_;
};

} // namespace client
