#pragma once

#include "app/views/PlayerHeader.h"
#include "app/views/ViewBase.h"
#include "engine/ui/ImageView.h"

namespace client {

/// The adventure: the hero hops along a path of ten tiles, stops before a gift box or a monster until the player has
/// tapped it, and is paid at the far end. Each walk costs a point of stamina, paid before it starts. A walk goes on
/// while the screen is hidden.
class BattleView final : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/BattleView.csb";
    /// Between the tiles of the path, from the top of the road down, in the road's design units.
    static constexpr float TileGap = 77;

    BattleView();

    /// Opens the hero list for a team slot. No button leads here.
    static void onPlay_hero(int slot);
    /// Prints how far the walk has come.
    void SetStep() const;

private:
    void onEnter() override;
    void refresh();
    void onBack() { hide(); }
    static void onHelp();
    static void onMapList();

    engine::ImageView& addImage(const std::string& name, const std::string& image, float scale, int depth);
    /// The point so far above a tile. Tile 1 is the far end.
    engine::Vec2 above(int tile, float height) const;
    void ShowAll();
    void placeEvent(int tile);
    /// Where the hero stops on the tile before the event: beside the event, not under it.
    engine::Vec2 besideEvent() const;
    /// The gift and the monster keep their size, but never shrink with the road below a fingertip.
    void keepTappable(engine::ImageView& target, float scale) const;
    /// How much larger than the road's own shrinking its tiles and figures stay.
    float grown() const;

    /// Starts a walk once its stamina has been paid.
    void onFight();
    void startWalk();
    void jump_next();
    /// Whether the hero stands next to the event. Tells the player when it does not.
    bool requireReach() const;
    void BtnGetGift();
    void BtnFight();
    void endPath();
    void GetValue();

    PlayerHeader head{*this};
    engine::Label& btnTxt = bind<engine::Label>("btnTxt");
    engine::Label& map_name = bind<engine::Label>("map_name");
    engine::Label& power_value = bind<engine::Label>("power_value");
    /// Holds the tiles and the figures, placed as on a screen of the design's height.
    engine::Node& road = bind("road");
    engine::ImageView& Image_my_hero;
    engine::ImageView& Image_gift;
    engine::ImageView& Image_monster;

    std::vector<engine::Node*> pathTiles; ///< empty between two paths
    int pathOffset = 0;                   ///< sideways, of the last tile placed
    int eventTile = 0;
    int stepsWalked = 0;
    bool adventureStarted = false;
};

} // namespace client
