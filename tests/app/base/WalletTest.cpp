/*
 * Checks how much gold the wallet reports as spendable while payments are delayed, failed or still
 * unanswered. Tests grant gold, then pay either from the balance at hand or from the answer to a
 * request. Both routes end in payIfCovered(), which compares the amount with the price, starts the
 * payment and counts it in `bought`.
 */
#include "app/ClientTest.h"

namespace client {
namespace {

using domain::Currency;

class WalletTest : public ClientTest {
protected:
    WalletTest() { createPlayer(); }

    void give(int gold) {
        app().playerControl.Addgold(gold);
        wait(1);
    }

    static std::int64_t spendable() { return app().wallet.spendable(Currency::Gold); }

    void payIfCovered(std::int64_t available) {
        if (available < Price) return;
        app().playerControl.Reducegold(Price);
        ++bought;
    }

    void buyByRequest() {
        app().wallet.askSpendable(Currency::Gold, [this](std::int64_t available) { payIfCovered(available); });
    }

    static constexpr int Price = 100;
    int bought = 0;
};

TEST_F(WalletTest, MoneyForThreeBuysExactlyThreeUnderAnyDelays) {
    // Each of the six low bits makes one leg slow. For 5, binary 000101, legs 0 and 2 take 1.7 and
    // 0.8 seconds and the rest none.
    for (int slowLegs = 0; slowLegs < 64; ++slowLegs) {
        SCOPED_TRACE(slowLegs);
        give(3 * Price);
        bought = 0;
        const auto delay = [slowLegs](int leg, double seconds) { return (slowLegs >> leg & 1) * seconds; };
        network.setDelay("reducegold", delay(0, 1.7), delay(1, 2.3));
        network.setDelay("getgolddata", delay(2, 0.8), delay(3, 1.1));
        network.setDelay("getplayerdata", delay(4, 0.4), delay(5, 1.4));

        for (int tap = 0; tap < 5; ++tap) {
            if (tap % 2 == 0) {
                buyByRequest();
            } else {
                payIfCovered(spendable());
            }
            for (int frame = 0; frame < 36; ++frame) {
                // Checked before every group of frames: a payment has to lower the amount at once,
                // not when its answer arrives. After two purchases it must be 100.
                ASSERT_EQ(spendable(), (3 - bought) * Price);
                frames();
            }
        }
        // Outlasts all six slow legs together, 7.7 seconds, so no answer leaks into the next
        // round.
        wait(8);
        ASSERT_EQ(bought, 3);
        network.setDelay("*", 0, 0);
    }
}

TEST_F(WalletTest, EarningsCountWhileAPaymentIsStillUnanswered) {
    give(Price);
    network.setDelay("reducegold", 0, 10);
    payIfCovered(spendable());
    give(Price);
    EXPECT_EQ(spendable(), Price);
    EXPECT_EQ(app().wallet.spendable(Currency::Coin), 0);
}

TEST_F(WalletTest, AFailedPaymentCountsOnlyUntilTheBackendIsHeardFrom) {
    give(Price);
    // An error status does not tell that nothing was done either, however late it comes.
    const struct {
        int status;
        bool pullsFail;
        double late;
    } cases[] = {{0, true, 0}, {500, true, 0}, {500, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.late << " s late");
        scripted = {{"reducegold", {c.status, ""}}};
        if (c.pullsFail) scripted["getplayerdata"] = {c.status, ""};
        network.setDelay("reducegold", 0, c.late);
        payIfCovered(spendable());
        wait(c.late + 1);
        // The failed payment still counts against the balance; the successful pull below releases
        // it.
        EXPECT_EQ(spendable(), 0);

        scripted.clear();
        pull();
        EXPECT_EQ(spendable(), Price);
    }
}

TEST_F(WalletTest, OnlyARequestSeesMoneyThatTheModelLacks) {
    pull();
    // Goes to the backend directly, so the model's gold stays at 0.
    ask("addgold", {{"gold", 5 * Price}});
    buyByRequest();
    wait(0.1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(spendable(), 0);

    for (const char* body : {R"({"code":0,"gold":900})", R"({"code":1})"}) {
        scripted["getgolddata"] = {200, body};
        // Neither a refusal nor a reply without gold may reach the callback.
        app().wallet.askSpendable(Currency::Gold, [body](std::int64_t) { ADD_FAILURE() << body; });
        wait(0.1);
    }
}

} // namespace
} // namespace client
