#pragma once

#include "app/views/ViewCore.h"
#include "domain/Records.h"
#include "engine/ui/ImageView.h"

namespace client {

/// Shows the head of that kind of beast, or hides the picture when there is no such kind.
void showHead(engine::ImageView& picture, std::int64_t heroId);

/// The buttons `play_hero_1` to `play_hero_3` of a screen's layout, each with the head of the beast in its team slot.
class TeamHeads {
public:
    /// `onTap` gets the slot's number, from 1. The pictures are named "pic" and a number, from `firstPicture` on.
    TeamHeads(ViewCore& screen, const std::function<void(int slot)>& onTap, int firstPicture = 1);

    void refresh();

private:
    std::vector<engine::ImageView*> pictures_;
};

} // namespace client
