/*
 * Sells the numbered packs through the device's store. A paid purchase runs its pack's callback,
 * which grants the pack and ends in `paytoserver`; that reports the payment and closes the wait
 * page. Any other result closes the page directly, so each outcome takes it down once.
 */
#include "app/base/IOSiAP_Bridge.h"

#include "app/App.h"
#include "app/views/WaitView.h"
#include "domain/Shop.h"

namespace client {
namespace {

void grantPack(int number) {
    const domain::PurchasePack& pack = domain::purchasePack(number);
    engine::console::print("btn_pay_over_{} is ok", number);
    // The pack is announced once the backend has taken both of its currencies.
    app().treasury.owe({{Balance::Diamonds, pack.gold}, {Balance::Coin, pack.coin}}, {.told = "支付成功"});
    app().bagControl.bagAddReq({.itemId = pack.itemId, .itemCount = pack.itemCount});
    paytoserver(number);
}

} // namespace

void IOSiAP_Bridge::requestProducts(int pack) const {
    static constexpr std::array PaidCallbacks{btn_pay_over_1, btn_pay_over_2, btn_pay_over_3,
                                              btn_pay_over_4, btn_pay_over_5, btn_pay_over_6};

    // `at` runs before the purchase starts, so a pack outside 1 to 6 throws before the store is
    // asked. The callback holds a plain function pointer and not the bridge, which need not
    // outlive the purchase.
    app().store->purchase(pack, [onPaid = PaidCallbacks.at(static_cast<std::size_t>(pack) - 1)](Store::Result result) {
        if (result == Store::Result::Paid) return onPaid();
        if (result == Store::Result::Unavailable) Helper::showProText("这台设备没有可用的应用商店");
        close_wait_page();
    });
}

// clang-format off
void btn_pay_over_1() { grantPack(1); }
void btn_pay_over_2() { grantPack(2); }
void btn_pay_over_3() { grantPack(3); }
void btn_pay_over_4() { grantPack(4); }
void btn_pay_over_5() { grantPack(5); }
void btn_pay_over_6() { grantPack(6); }
// clang-format on

void paytoserver(int payid) {
    // Closed without waiting for the backend, whose answer is only printed.
    close_wait_page();
    const PlayerModel& player = app().playerModel;
    app().backend.post(
        "/v2/updatepay.php",
        {{"playerid", player.playerid}, {"name", player.name}, {"level", player.level}, {"payid", payid}},
        frameworks::BackendClient::printDecoded);
}

void close_wait_page() {
    engine::events().raise(ui::WaitViewShowlist, {.type = 0});
}

} // namespace client
