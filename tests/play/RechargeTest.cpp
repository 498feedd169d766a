/*
 * Buys packs in the recharge dialog through a store that the test controls, and checks the grants,
 * the prompts and the payment record sent to the backend. A purchase hands the store a callback,
 * which `FakeStore` keeps until `finish` calls it with a result. That lets a test look at the
 * waiting overlay, close the dialog or fail the backend between the tap and the payment. The last
 * test checks the layout on several screens and buys nothing.
 */
#include "engine/scene/Director.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Keeps each purchase open until the test ends it.
struct FakeStore : Store {
    // One callback is kept for each pack number; a second purchase of the same pack would replace
    // the first.
    void purchase(int pack, std::function<void(Result)> done) override { open[pack] = std::move(done); }
    // The pack must have a purchase open. `extract` takes the entry out of the map before the
    // callback runs, so the callback may itself start another purchase of that pack.
    void finish(int pack, Result result) { open.extract(pack).mapped()(result); }

    std::map<int, std::function<void(Result)>> open;
};

// The hub's button is shown by hand before it is tapped, so each test starts with the dialog open.
class Recharge : public support::PlayTest {
protected:
    Recharge() {
        startWithPlayer();
        node("MainView").findByName("btn_Recharge")->show();
        tap("btn_Recharge");
    }

    // Replaces the app's store, so it has to come before the tap whose purchase the test wants to
    // hold. The cast is valid because the object was created just above; the reference lasts until
    // the store is replaced again.
    static FakeStore& useFakeStore() {
        app().store = std::make_unique<FakeStore>();
        return static_cast<FakeStore&>(*app().store);
    }
};

TEST_F(Recharge, EachPackGrantsWhatItShowsAndIsRecorded) {
    struct Pack {
        int number, gold, shard, count;
    };
    FakeStore& store = useFakeStore();
    // A reference to the live model, so it shows the balances after each grant, while `before` in
    // the loop is a copy taken ahead of it.
    const PlayerModel& player = app().playerModel;
    shot("recharge");

    // Each row gives the pack, its gold, the item and the item's count. Coins are ten times the
    // gold: pack 1 adds 60 gold, 600 coins and 12 of item 50004.
    for (const Pack& pack : {Pack{1, 60, 50004, 12},
                             {2, 300, 50004, 60},
                             {3, 680, 50005, 30},
                             {4, 1280, 50006, 12},
                             {5, 3280, 50006, 32},
                             {6, 6480, 50006, 64}}) {
        SCOPED_TRACE(pack.number);
        const domain::PlayerRecord before = player;
        const int shards = app().bagModel.getItemAmount(pack.shard);
        EXPECT_EQ(text(fmt::format("Image_{}/gold", pack.number)), std::to_string(pack.gold));

        tap(fmt::format("Image_{0}/btn_{0}", pack.number));
        EXPECT_TRUE(shows("WaitView"));
        store.finish(pack.number, Store::Result::Paid);
        // The announcement waits for the backend's answers, so time must pass before the overlay
        // and the prompts are checked.
        wait(0.7);

        EXPECT_FALSE(shows("WaitView"));
        EXPECT_THAT(prompts(), ElementsAre("支付成功"));
        EXPECT_EQ(player.gold, before.gold + pack.gold);
        EXPECT_EQ(player.coin, before.coin + 10 * pack.gold);
        EXPECT_EQ(app().bagModel.getItemAmount(pack.shard), shards + pack.count);
        // `back()` is the request of this pack, as those of the earlier packs stay in the list.
        EXPECT_EQ(sentTo("updatepay").back(), fmt::format(R"({{"playerid":{},"name":"{}","level":1,"payid":{}}})",
                                                          player.playerid, player.name, pack.number));
    }
}

TEST_F(Recharge, APackIsAnnouncedOnlyOnceTheBackendHasTakenItsCurrencies) {
    FakeStore& store = useFakeStore();
    // With the coins refused, the failure is prompted in place of the success, yet the payment
    // itself is still recorded once.
    scripted["addcoin"] = {0};
    tap("btn_1");
    store.finish(1, Store::Result::Paid);
    wait(0.7);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_THAT(sentTo("updatepay"), SizeIs(1));
}

TEST_F(Recharge, APaymentThatCompletesAfterTheScreenClosedIsStillGranted) {
    FakeStore& store = useFakeStore();
    tap("btn_1");
    touch({5, 5});
    touch({5, 5});
    EXPECT_FALSE(shows("RechargeLayer"));

    // The store holds the callback, so it runs although the dialog that started the purchase is
    // gone. The new player had no gold, hence the 60 of pack 1.
    store.finish(1, Store::Result::Paid);
    wait(0.7);
    EXPECT_EQ(text("gold_txt"), "60");
}

TEST_F(Recharge, WithoutAStoreOrAPaymentTheOverlayClosesAndNothingIsGranted) {
    // This tap comes before the fake store is set and must end at once with a single prompt. The
    // cancelled purchase further down ends without one.
    tap("btn_6");
    EXPECT_THAT(prompts(), SizeIs(1));
    EXPECT_FALSE(shows("WaitView"));

    FakeStore& store = useFakeStore();
    tap("btn_6");
    store.finish(6, Store::Result::Cancelled);
    wait(0.7);
    EXPECT_FALSE(shows("WaitView"));
    EXPECT_THAT(prompts(), IsEmpty());
    // No request at all may go out, neither for the gold nor for the record.
    EXPECT_THAT(sentTo("addgold"), IsEmpty());
    EXPECT_THAT(sentTo("updatepay"), IsEmpty());
}

/// On each of `support::PortraitScreens`, with the hub's button shown as a build that sells packs would.
class RechargeOnEveryScreen : public support::PlayTest, public testing::WithParamInterface<engine::Size> {
protected:
    RechargeOnEveryScreen() { startWithPlayer(GetParam()); }
};

TEST_P(RechargeOnEveryScreen, TheButtonHasItsPlateBesideTheGearAndTheDialogShowsWhole) {
    // The width is 720 units on each screen, but the height varies with its shape, so only the
    // height is asked for.
    const float height = engine::director().visibleSize().height;
    const auto onScreen = [height](const engine::Rect& box) {
        return box.x >= 0 && box.right() <= 720 && box.y >= 0 && box.top() <= height;
    };
    const std::string size = fmt::format("{}x{}", GetParam().width, GetParam().height);
    node("MainView").findByName("btn_Recharge")->show();
    const auto button = support::visiblePieces(node("MainView/btn_Recharge"));
    EXPECT_THAT(texts("MainView/btn_Recharge/caption"), ElementsAre("充值"));
    // Each visible piece is checked, not just the button's own box, since its plate and caption
    // may reach beyond it.
    for (const engine::Node* piece : button) {
        EXPECT_TRUE(onScreen(piece->worldBox())) << piece->name();
        EXPECT_TRUE(piece->worldBox().intersection(node("MainView/btn_Setting").worldBox()).empty())
            << piece->name() << " runs into the settings";
    }
    support::expectLegible(button, "btn_Recharge");
    shot("hub-recharge-" + size);

    tap("MainView/btn_Recharge");
    // Only what lies in the panel has to fit.
    const auto pieces = support::visiblePieces(node("RechargeLayer/panel"));
    for (const engine::Node* piece : pieces)
        EXPECT_TRUE(onScreen(piece->worldBox())) << piece->name() << " leaves the screen";
    support::expectLegible(pieces, "RechargeLayer");
    shot("recharge-" + size);
}

INSTANTIATE_TEST_SUITE_P(Portrait, RechargeOnEveryScreen, testing::ValuesIn(support::PortraitScreens),
                         support::screenName);

} // namespace
} // namespace client
