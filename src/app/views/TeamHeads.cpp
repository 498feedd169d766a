/*
 * Wires the team buttons of a screen and fills their pictures from the player's team. The
 * constructor only binds; heads appear once the owner calls refresh, and again after each team
 * change it wants shown.
 */
#include "app/views/TeamHeads.h"

#include "app/App.h"

namespace client {

void showHead(engine::ImageView& picture, std::int64_t heroId) {
    const domain::DragonRow* kind = domain::ConfigDragon().find(heroId);
    picture.setVisible(kind != nullptr);
    if (kind) picture.setImage(kind->small_path);
}

TeamHeads::TeamHeads(ViewCore& screen, const std::function<void(int)>& onTap, int firstPicture) {
    for (int slot = 1; slot <= domain::TeamSize; ++slot) {
        const std::string button = fmt::format("play_hero_{}", slot);
        screen.bind(button, {.func = [onTap, slot] { onTap(slot); }});
        // With firstPicture 4, slot 2 gets "pic5", looked up inside the button "play_hero_2".
        const std::string picture = fmt::format("pic{}", firstPicture + slot - 1);
        pictures_.push_back(&screen.bind<engine::ImageView>(picture, {.root = {button}}));
    }
}

void TeamHeads::refresh() {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const domain::TeamSlot& slot = app().playerModel.team[i];
        // Slots count from 1 for callers, but the team is indexed from 0. An empty slot is looked
        // up as 0, which hides the picture as long as no row has that id.
        showHead(*pictures_[i], slot.empty() ? 0 : slot.heroId);
    }
}

} // namespace client
