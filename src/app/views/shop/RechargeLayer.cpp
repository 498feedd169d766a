/*
 * Fills one row for each purchase pack, numbered from 1, out of the pack table and the prop table.
 * A tap opens the wait view first and then asks the store bridge for that pack's product.
 */
#include "app/views/shop/RechargeLayer.h"

#include <fmt/core.h>

#include "app/base/GridItem.h"
#include "app/base/IOSiAP_Bridge.h"
#include "app/data/ResMng.h"
#include "app/views/WaitView.h"
#include "domain/Shop.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {

RechargeLayer::RechargeLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    bind("gridNode").add<GridItem>();
    for (int number = 1; number <= domain::PurchasePacks; ++number) initPack(number);
}

// The number picks both the pack and its nodes: pack 2 fills the row Image_2, whose button is
// btn_2. The pack's itemId must have a row in the prop table.
void RechargeLayer::initPack(int number) {
    const domain::PurchasePack& pack = domain::purchasePack(number);
    const domain::PropRow& shard = *ResMng::ConfigProp().find(pack.itemId);
    const std::string row = fmt::format("Image_{}", number);
    const BindingOptions inRow{.root = {row}};

    bind<engine::ImageView>("picture", inRow).setImage(shard.path);
    bind<engine::Label>("shards", inRow).setText(fmt::format("{} ×{}", shard.name, pack.itemCount));
    bind<engine::Label>("gold", inRow).setNumber(pack.gold);
    bind<engine::Label>("coin", inRow).setNumber(pack.coin);
    bind<engine::Widget>(fmt::format("btn_{}", number), inRow).onClick([number] {
        openLayer<WaitView>();
        IOSiAP_Bridge().requestProducts(number);
    });
}

} // namespace client
