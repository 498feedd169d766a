/*
 * Works out what can be spent of gold and coin from a balance, a ledger per currency and the
 * treasury's waiting spend. Requests, replies and payments take their moments from one rising
 * counter, which gives the ledgers a single order for them all.
 */
#include "app/base/Wallet.h"

#include "app/App.h"
#include "app/base/Helper.h"

namespace client {

using domain::Currency;
using frameworks::JsonReader;

namespace {

std::string_view fieldOf(Currency currency) {
    return currency == Currency::Gold ? "gold" : "coin";
}

} // namespace

// Held at zero: if the ledger leaves 80 and 90 is waiting, the result is 0, not -10.
std::int64_t Wallet::spendable(Currency currency) const {
    return std::max<std::int64_t>(0, ledgers_.at(currency).spendable(app().playerModel.balance(currency)) -
                                         app().treasury.waitingSpend(currency));
}

void Wallet::askSpendable(Currency currency, std::function<void(std::int64_t)> then) {
    // `asked` is stamped as the lambda is built, before the request leaves, so a payment sent
    // while it is out gets a later moment.
    const auto onReply = [this, currency, asked = now(), then = std::move(then)](const JsonReader& reply) {
        if (!reply.succeeded()) return;
        const std::int64_t balance = frameworks::required(reply.integer(fieldOf(currency)));
        Ledger& ledger = ledgers_.at(currency);
        ledger.reported(asked, now(), balance);
        then(std::max<std::int64_t>(0, ledger.spendable(balance) - app().treasury.waitingSpend(currency)));
    };
    const auto onEnd = [](frameworks::Outcome outcome) {
        if (outcome == frameworks::Outcome::Failed || outcome == frameworks::Outcome::Unknown) {
            Helper::showNetworkError();
        }
    };
    app().backend.post(currency == Currency::Gold ? "/v2/getgolddata.php" : "/v2/getcoindata.php",
                       {{"playerid", app().playerModel.playerid}}, onReply, {.owner = &lifetime_, .onEnd = onEnd});
}

void Wallet::reported(Ledger::Moment asked, const JsonReader& reply) {
    for (auto& [currency, ledger] : ledgers_) {
        // A reply may carry either field or neither; a currency it does not name keeps its ledger
        // unchanged.
        if (const auto balance = reply.integer(fieldOf(currency))) ledger.reported(asked, now(), *balance);
    }
}

std::function<void(frameworks::Outcome)> Wallet::changeSent(Currency currency, std::int64_t amount) {
    const Ledger::Moment sent = now();
    ledgers_.at(currency).changeSent(sent, amount);
    // The same `sent` moment goes back with the outcome, which ties the ending to this change.
    return lifetime_.guard([this, currency, sent](frameworks::Outcome outcome) {
        ledgers_.at(currency).changeEnded(sent, now(), outcome);
    });
}

} // namespace client
