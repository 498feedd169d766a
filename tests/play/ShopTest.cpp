/*
 * Buys through the shop's own buttons against a scriptable backend, then checks the prompts, the
 * requests sent and what the player owns. The fixture's constructor starts a player and opens the
 * shop, so a test begins on the first page. Delays and scripted answers stay set until they are
 * changed or cleared, and reading prompts() also empties the list, so the order of setting up,
 * buying and reading matters.
 */
#include "app/base/BalanceLine.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// What is sold beside the items, and the two currencies.
constexpr int Stamina = -1;
constexpr int Coins = -2;
constexpr int Diamonds = -3;

class Shop : public support::PlayTest {
protected:
    Shop() {
        startWithPlayer();
        tap("btn_Shop");
    }

    // A negative constant picks a field of the player, where the diamonds are kept as gold; other
    // numbers are looked up in the bag as item ids. The figures come from the client's models, not
    // from the backend.
    static std::int64_t owned(int what) {
        const PlayerModel& player = app().playerModel;
        if (what == Stamina) return player.powerValue;
        if (what == Coins) return player.coin;
        return what == Diamonds ? player.gold : app().bagModel.getItemAmount(what);
    }

    // Slot 6 becomes Image_shop_6/btn_6. The wait decides whether the next tap meets the page's
    // click lock: 0.55 is long enough in the tests below, 0.1 is not.
    void buy(int slot, double thenWait = 0.7) {
        tap(fmt::format("Image_shop_{0}/btn_{0}", slot));
        wait(thenWait);
    }
};

TEST_F(Shop, EverySlotSellsWhatItShowsForExactlyItsPrice) {
    struct Slot {
        int number, goods, count, price, currency;
        const char* prompt;
        const char* tip;
    };
    // clang-format off
    const std::vector<Slot> pages[] = {
        {{1, 50001, 10, 100, Diamonds, "10个A级妖兽碎片", "A级妖兽碎片,20个"},
         {2, 50002, 10, 200, Diamonds, "10个AA级妖兽碎片", "AA级妖兽碎片，30个"},
         {3, 50004, 10, 600, Diamonds, "10个S级妖兽碎片", "S级妖兽碎片，45个"},
         {4, 60001, 10, 100, Diamonds, "10个妖石", "妖石,"},
         {5, 60001, 50, 500, Diamonds, "50个妖石", "妖石,"},
         {6, 60001, 100, 1000, Diamonds, "100个妖石", "妖石,"},
         {7, 70001, 1, 200, Diamonds, "1个魔盒", "魔盒,"},
         {8, 70001, 2, 400, Diamonds, "2个魔盒", "魔盒,"},
         {9, 70001, 3, 600, Diamonds, "3个魔盒", "魔盒,"}},
        {{1, 70002, 1, 600, Diamonds, "1个高级魔盒", "高级魔盒,"},
         {2, 70002, 2, 1200, Diamonds, "2个高级魔盒", "高级魔盒,"},
         {3, 70002, 3, 1800, Diamonds, "3个高级魔盒", "高级魔盒,"},
         {4, 60002, 10, 500, Diamonds, "10个血量药剂", "血量药水,"},
         {5, 60002, 20, 1000, Diamonds, "20个血量药剂", "血量药水,"},
         {6, 60002, 10, 5000, Coins, "10个血量药剂", "血量药水,"},
         {7, 60003, 10, 500, Diamonds, "10个攻击药剂", "攻击药水,"},
         {8, 60003, 20, 1000, Diamonds, "20个攻击药剂", "攻击药水,"},
         {9, 60003, 10, 5000, Coins, "10个攻击药剂", "攻击药水,"}},
        {{1, Stamina, 10, 5000, Coins, "10点体力值", "体力值，"},
         {2, Stamina, 10, 500, Diamonds, "10点体力值", "体力值，"},
         {4, Coins, 1000, 100, Diamonds, "1000个金币", "金币"},
         {5, Coins, 2000, 200, Diamonds, "2000个金币", "金币"},
         {6, Coins, 3000, 300, Diamonds, "3000个金币", "金币"}},
    };
    // clang-format on

    for (const std::vector<Slot>& page : pages) {
        // The third page has no slot 3, so its five cards run up to number 6 and are found by
        // number, not by position.
        EXPECT_THAT(playtest::findAll("goods"), SizeIs(page.size()));
        for (const Slot& slot : page) {
            SCOPED_TRACE(slot.prompt);
            const bool forCoins = slot.currency == Coins;
            const auto earn = [&](std::int64_t amount) {
                give(forCoins ? Gift{.coin = amount} : Gift{.gold = amount});
            };
            const std::string card = fmt::format("Image_shop_{}/", slot.number);
            const std::string picture = fmt::format("Image_s{}", slot.number);

            EXPECT_EQ(text(card + "count"), fmt::format("×{}", slot.count));
            EXPECT_EQ(text(fmt::format("btn_{}", slot.number)), std::to_string(slot.price));
            EXPECT_EQ(image(card + "currency"), forCoins ? "icon/coin.png" : "icon/diamond.png");
            EXPECT_EQ(image(picture), slot.goods == Stamina ? "goods/stamina.png"
                                      : slot.goods == Coins ? "goods/coins.png"
                                                            : fmt::format("chip/{}.png", slot.goods));
            tap(picture);
            EXPECT_THAT(text("TipLayer/Text"), StartsWith(slot.tip));
            touch({360, 640});

            const std::int64_t before = owned(slot.goods);
            // Brings the currency to one less than the price: from 0, a price of 100 gives 99. The
            // first purchase is refused, one more unit lets the second through, and the balance
            // must end at exactly 0.
            earn(slot.price - 1 - owned(slot.currency));
            buy(slot.number);
            earn(1);
            buy(slot.number);
            EXPECT_THAT(prompts(),
                        ElementsAre(forCoins ? "金币数量不够" : "钻石数量不够", std::string("成功购买") + slot.prompt));
            EXPECT_EQ(owned(slot.goods), before + slot.count);
            EXPECT_EQ(owned(slot.currency), 0);
        }
        if (shows("Button_next")) tap("Button_next");
    }

    tap("ShopLayer3/Button_last");
    tap("ShopLayer2/Button_last");
    EXPECT_FALSE(shows("Button_last"));
    touch({5, 5});
    EXPECT_FALSE(shows("goods"));
}

// The first tap locks page one. Page two answers normally 0.1 s later; back on page one at about
// 0.2 s the lock still holds, and 0.3 s after that it is over. The tap turned away as too quick
// asks for no balance, hence three requests for four taps.
TEST_F(Shop, EachPageHasItsOwnClickLockWhichOutlivesIt) {
    buy(1, 0.1);
    tap("Button_next");
    buy(1, 0.1);
    tap("Button_last");
    buy(2, 0.3);
    buy(2, 0.1);
    EXPECT_THAT(prompts(), ElementsAre("钻石数量不够", "钻石数量不够", "点击过快", "钻石数量不够"));
    EXPECT_THAT(sentTo("getgolddata"), SizeIs(3));
}

TEST_F(Shop, TheCachedBalanceCountsPaymentsAlreadySentAndAsksForNothing) {
    give({.gold = 2500});
    delay("*", 1, 1);
    // Each costs 1000 and takes 2 s to be answered, while the taps are 0.55 s apart. Two payments
    // under way leave 500 of the 2500, so the third is refused before either is confirmed.
    for (int i = 0; i < 3; ++i) buy(6, 0.55);
    wait(5);
    // The third is turned away at once; the first two are announced as their payments are taken.
    EXPECT_THAT(prompts(), ElementsAre("钻石数量不够", "成功购买100个妖石", "成功购买100个妖石"));
    EXPECT_EQ(owned(60001), 200);
    EXPECT_EQ(owned(Diamonds), 500);
    EXPECT_THAT(sentTo("getgolddata"), IsEmpty());
}

TEST_F(Shop, OnASlowLineQuickPurchasesSpendAllTheMoneyAndNoMore) {
    // With a slow reply the backend has already taken the money while the client waits; with a
    // slow request it has not yet. Either way 200 diamonds must buy two lots at 100 and no third.
    for (const auto& [out, back] : {std::pair{0.0, 2.0}, {2.0, 0.0}, {0.3, 0.4}}) {
        SCOPED_TRACE(testing::Message() << out << " s out, " << back << " s back");
        // Lifts the delay of the round before, so that only the purchases run on the slow line.
        delay("*", 0, 0);
        give({.gold = 200});
        const std::int64_t before = owned(50001);
        delay("*", out, back);
        for (int i = 0; i < 3; ++i) buy(1, 0.55);
        wait(8);
        EXPECT_THAT(prompts(),
                    UnorderedElementsAre("成功购买10个A级妖兽碎片", "成功购买10个A级妖兽碎片", "钻石数量不够"));
        EXPECT_EQ(owned(50001), before + 20);
        EXPECT_EQ(owned(Diamonds), 0);
    }
}

TEST_F(Shop, ABadBalanceReplySellsNothingAndALateOneCompletesThePurchase) {
    give({.gold = 100});
    // The fourth answer names a balance of 900, more than the price of 100, but under a code of 0,
    // and must sell nothing either.
    for (const engine::HttpResponse& answer : std::vector<engine::HttpResponse>{
             {0}, {200, ""}, {200, "<html>"}, {200, R"({"code":0,"gold":900})"}, {200, R"({"code":1})"}}) {
        scripted["getgolddata"] = answer;
        buy(1);
    }
    // A backend that could not be asked, or did not say, is told; one that says nothing of use is not.
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "网络连接失败", "网络连接失败"));
    EXPECT_EQ(owned(50001), 0);

    scripted.clear();
    delay("getgolddata", 0, 1);
    buy(1, 0);
    // Closes the shop while the balance is still on its way; the purchase must finish without its
    // page.
    touch({5, 5});
    wait(2);
    EXPECT_EQ(owned(50001), 10);
    EXPECT_EQ(owned(Diamonds), 0);
}

TEST_F(Shop, NothingIsGivenOrAnnouncedBeforeThePaymentIsTaken) {
    give({.gold = 1000});
    struct Answer {
        engine::HttpResponse answer;
        std::vector<std::string> told; ///< at once, and then once the backend can no longer be making it
    };
    const Answer answers[] = {{{0}, {"网络连接失败"}},
                              {{500, R"({"code":1})"}, {"网络连接失败", "未完成，暂未扣除{}钻石"}},
                              {{200, "<html>"}, {"网络连接失败", "未完成，暂未扣除{}钻石"}},
                              {{200, R"({"code":0})"}, {"钻石数量不够"}}};
    for (const auto& [slot, price] : {std::pair{1, 100}, {6, 1000}}) { // one asks for the balance, the other does not
        for (const auto& [answer, told] : answers) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", status " << answer.status << " " << answer.body);
            scripted["reducegold"] = answer;
            buy(slot);
            // This read empties the list, so the comparison after the wait sees the later prompts
            // alone, and a row with a single text expects none.
            EXPECT_EQ(prompts().at(0), told.at(0));
            scripted.clear();
            wait(65);
            std::vector<std::string> later;
            for (std::size_t next = 1; next < told.size(); ++next)
                later.push_back(fmt::format(fmt::runtime(told[next]), price));
            EXPECT_EQ(prompts(), later);
            EXPECT_EQ(owned(50001), 0);
            EXPECT_EQ(owned(60001), 0);
            EXPECT_EQ(owned(Diamonds), 1000);
            // Spent until the backend can no longer take it.
            if (told.size() > 1) wait(BalanceLine::Horizon);
        }
    }

    // After eight failed attempts the whole 1000 can still be spent, so none of them has left
    // money set aside.
    buy(6, 2);
    EXPECT_THAT(prompts(), ElementsAre("成功购买100个妖石"));
    EXPECT_EQ(owned(60001), 100);
    EXPECT_EQ(owned(Diamonds), 0);
}

TEST_F(Shop, GoodsThatTheBackendDidNotTakeAreNotAnnounced) {
    give({.gold = 100});
    tap("Button_next");
    tap("Button_next");
    const std::int64_t coins = owned(Coins);
    // The payment succeeds here and the delivery fails: the diamonds are gone, the coins stay as
    // they were, and the failure is the only prompt.
    scripted["addcoin"] = {0};
    buy(4, 2);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_EQ(owned(Coins), coins);
    EXPECT_EQ(owned(Diamonds), 0);
}

} // namespace
} // namespace client
