#pragma once

#include <array>

#include "engine/ui/Panel.h"

namespace client {

struct GridItemParams {
    float width = 120;
    float height = 120;
    float interWidth = 100; ///< of the icon box, which is centred in the cell
    float interHeight = 100;
    std::string upRes; ///< the picture of the upgrade badge
};

/// What an icon cell shows.
struct GridItemInfo {
    std::optional<std::string> path;
    std::optional<int> bind; ///< shows the lock, unless there is `up`
    std::optional<int> up;
    std::optional<std::int64_t> num;

    bool operator==(const GridItemInfo&) const = default;
};

/// The square cell of the item grids: a background, an icon, badges and a count, each made when it is first needed.
/// It is anchored at its bottom left corner.
class GridItem : public engine::Panel {
public:
    /// In drawing order.
    enum class Layer { bg = 1, icon, selBox, lock, up, num };

    explicit GridItem(GridItemParams params = {});

    /// Does nothing for the record already shown. An empty record clears the cell.
    void setData(const GridItemInfo& data);
    const GridItemInfo& info() const { return info_; }

    void setBackGroud(const std::string& frameName);
    void setSelBox(const std::string& frameName);
    /// Turns touch on. When `dragTolerant`, a touch during which a list has scrolled the cell is no tap.
    void setCallback(std::function<void(GridItem&)> callback, bool dragTolerant = false);

    /// Redraws from the record: every layer, or one.
    void reset();
    void resetIcon();
    void resetLock();
    void resetUp();
    void resetNum();

    /// Hides every layer but the background and the selection frame.
    void hideAllUI() { hideUIs({Layer::icon, Layer::lock, Layer::up, Layer::num}); }
    void hideUIs(std::initializer_list<Layer> layers) { setShown(layers, false); }
    void showUIs(std::initializer_list<Layer> layers) { setShown(layers, true); }

    engine::NodeDescription describe() const override { return {.className = "GridItem"}; }

    std::string lockRes; ///< the picture of the lock badge

private:
    template <class T>
    T& addLayer(Layer layer, engine::Vec2 position);
    /// The layer's node, made if need be, and shown.
    template <class T>
    T& showLayer(Layer layer, engine::Vec2 position);
    void setShown(std::initializer_list<Layer> layers, bool shown);
    engine::Vec2 iconBoxOrigin() const;
    /// Between the cell's edge and its count's badge.
    float countMargin() const;
    Node*& ui(Layer layer) { return ui_[static_cast<std::size_t>(layer) - 1]; }

    GridItemParams params_;
    GridItemInfo info_;
    std::array<Node*, 6> ui_{};
    engine::Panel* badge_ = nullptr; ///< behind the count
};

} // namespace client
