#include "app/ClientTest.h"
#include "app/base/BalanceLine.h"

namespace client {
namespace {

using domain::Currency;

/// What the treasury lets the player spend, however the payments and the readings of the balance are delayed.
class SpendableTest : public ClientTest {
protected:
    SpendableTest() {
        createPlayer();
        pull();
    }

    void give(int gold) {
        app().treasury.owe({{Balance::Diamonds, gold}}, {});
        wait(2);
    }

    static std::int64_t spendable() { return app().treasury.spendable(Currency::Diamonds); }

    void payIfCovered(std::int64_t available) {
        if (available < Price) return;
        app().treasury.buy({Balance::Diamonds, -Price}, {goods::Loss{}}, {});
        ++bought;
    }

    void buyByRequest() {
        app().treasury.askSpendable(Currency::Diamonds, [this](std::int64_t available) { payIfCovered(available); });
    }

    static constexpr int Price = 100;
    int bought = 0;
};

TEST_F(SpendableTest, MoneyForThreeBuysExactlyThreeUnderAnyDelays) {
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
                ASSERT_EQ(spendable(), (3 - bought) * Price);
                frames();
            }
        }
        wait(8);
        ASSERT_EQ(bought, 3);
        network.setDelay("*", 0, 0);
    }
}

TEST_F(SpendableTest, AnEarningCountsOnceTheBackendHasItAndNotBefore) {
    give(Price);
    network.setDelay("reducegold", 0, 10);
    payIfCovered(spendable());
    // It waits for the payment's answer, as the changes of one balance leave one at a time.
    give(Price);
    EXPECT_EQ(spendable(), 0);
    wait(10);
    EXPECT_EQ(spendable(), Price);
    EXPECT_EQ(app().treasury.spendable(Currency::Coin), 0);
}

TEST_F(SpendableTest, AFailedPaymentCountsUntilTheBackendCanNoLongerBeMakingIt) {
    give(Price);
    // An error status does not tell that nothing was done, however late it comes: the price counts as spent until the
    // backend can no longer be making it, as readings past that show.
    const struct {
        int status;
        bool pullsFail;
        double late;
    } cases[] = {{500, true, 0}, {500, false, 3}, {504, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.late << " s late");
        scripted = {{"reducegold", {c.status, ""}}};
        if (c.pullsFail) scripted["getplayerdata"] = {c.status, ""};
        network.setDelay("reducegold", 0, c.late);
        payIfCovered(spendable());
        wait(c.late + 30);
        EXPECT_EQ(spendable(), 0);

        scripted.clear();
        wait(BalanceLine::Minute);
        EXPECT_EQ(spendable(), 0) << "still spent past the minute";
        wait(BalanceLine::Horizon);
        EXPECT_EQ(spendable(), Price);
    }
    // A payment that could not reach the backend at all was not made.
    scripted = {{"reducegold", {0, ""}}};
    payIfCovered(spendable());
    wait(0.5);
    EXPECT_EQ(spendable(), Price);
}

TEST_F(SpendableTest, ARequestSeesMoneyThatTheModelLacksAndAReplyThatSaysNoOrNothingIsNoReading) {
    pull();
    ask("addgold", {{"gold", 5 * Price}});
    EXPECT_EQ(spendable(), 0);
    buyByRequest();
    wait(0.1);
    EXPECT_EQ(bought, 1);
    // Once two readings confirm the balance and the price has left.
    wait(1);
    EXPECT_EQ(spendable(), 4 * Price);

    for (const char* body : {R"({"code":0,"gold":900})", R"({"code":1})", R"({"code":1,"gold":0.5})",
                             R"({"code":1,"gold":1e15})", R"({"code":1,"gold":"many"})"}) {
        scripted["getgolddata"] = {200, body};
        app().treasury.askSpendable(Currency::Diamonds, [body](std::int64_t) { ADD_FAILURE() << body; });
        wait(0.1);
    }
    // A balance below nothing is a reading, which covers nothing.
    scripted["getgolddata"] = {200, R"({"code":1,"gold":-1})"};
    std::optional<std::int64_t> below;
    app().treasury.askSpendable(Currency::Diamonds, [&below](std::int64_t available) { below = available; });
    wait(0.1);
    EXPECT_EQ(below, 0);
}

} // namespace
} // namespace client
