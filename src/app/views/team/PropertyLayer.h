#pragma once

#include "app/views/team/GrowthLayer.h"

namespace client {

namespace ui {
inline constexpr engine::Topic<> PropertyLayerShowlist{"PropertyLayer_showlist"};
}

/// Training: potions raise the selected hero's aptitude for hit points or for attack.
class PropertyLayer : public GrowthLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/PropertyView.csb";

    PropertyLayer();

private:
    void showHero(const domain::RoleRecord& hero) override;
};

} // namespace client
