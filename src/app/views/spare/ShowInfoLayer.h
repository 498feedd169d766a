#pragma once

#include "app/base/GridItem.h"
#include "app/views/ModalLayer.h"

namespace client {

/// An item's card, with the choice between buying off and attacking. Either raises `FightOk` and closes it.
class ShowInfoLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/ShowInfoView.csb";
    static constexpr engine::Topic<> FightOk{"Fight_ok"};

    struct Info {
        GridItemInfo item;
        std::string name;
        std::string note;
    };

    explicit ShowInfoLayer(const Info& info);

private:
    void offer(std::string_view button, const std::string& text);
    void onChoice();
};

} // namespace client
