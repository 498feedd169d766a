#pragma once

#include <functional>
#include <map>

#include "app/base/Ledger.h"
#include "domain/Records.h"

namespace client {

/// Tells what the player can really spend: a payment already sent counts as spent, and is never counted twice,
/// however requests and replies are delayed. It hears of every payment and every pull by itself.
///
///     if (app().wallet.spendable(Currency::Coin) < price) return Helper::showProText("金币数量不够");
///     app().playerControl.ReduceCoin(price);
class Wallet {
public:
    /// Going by the player model's balance, without a request.
    std::int64_t spendable(domain::Currency currency) const;

    /// Asks the backend for the balance and calls `then` with what can be spent of it; pay inside that call. It is not
    /// called when the request fails, which the player is told, or when its `code` is not 1; it may be called after the
    /// asking screen has closed.
    void askSpendable(domain::Currency currency, std::function<void(std::int64_t spendable)> then);

    /// Call this as a request for a balance leaves, and hand the result to `reported` with its reply.
    Ledger::Moment now() { return ++clock_; }
    void reported(Ledger::Moment asked, const frameworks::JsonReader& reply);

    /// Returns what to call when the request has ended.
    std::function<void(frameworks::Outcome)> changeSent(domain::Currency currency, std::int64_t amount);

private:
    std::map<domain::Currency, Ledger> ledgers_{{domain::Currency::Gold, {}}, {domain::Currency::Coin, {}}};
    Ledger::Moment clock_ = 0;
    engine::Lifetime lifetime_;
};

} // namespace client
