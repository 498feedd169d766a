#pragma once

#include "app/views/ModalLayer.h"

namespace client {

/// Offers the packs that are bought with real money, through the device's store.
class RechargeLayer : public ModalLayer {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/RechargeView.csb";

    struct ButtonInfo {
        std::string_view func;
        std::string_view name;
    };
    static constexpr ButtonInfo btnList[] = {{"useGood", "收 买"}, {"putOn", "攻 击"}};

    RechargeLayer();

private:
    void initPack(int number);
};

} // namespace client
