#pragma once

#include "app/views/ModalLayer.h"
#include "domain/Shop.h"

namespace client {

/// One page of the shop. It shows and sells its rows of the shop's table, and leads to the pages beside it. A purchase
/// that is under way goes on when the page has closed.
class ShopPage : public ModalLayer {
public:
    void onBack() { hide(); }

protected:
    /// `page` counts from 1.
    ShopPage(int page, const std::string& resourceFilename);

private:
    void initSlot(const domain::ShopSlot& slot);
    void buy(const domain::ShopSlot& slot) const;
    void onNext() { turnTo(page_ + 1); }
    void onLast() { turnTo(page_ - 1); }
    void turnTo(int page);

    int page_;
};

class ShopLayer : public ShopPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/ShopView.csb";

    ShopLayer() : ShopPage(1, RESOURCE_FILENAME) {}
};

class ShopLayer2 : public ShopPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/ShopView2.csb";

    ShopLayer2() : ShopPage(2, RESOURCE_FILENAME) {}
};

class ShopLayer3 : public ShopPage {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/ShopView3.csb";

    ShopLayer3() : ShopPage(3, RESOURCE_FILENAME) {}
};

} // namespace client
