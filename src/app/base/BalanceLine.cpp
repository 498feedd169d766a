#include "app/base/BalanceLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>

#include "domain/Tables.h"

namespace client {

using frameworks::Outcome;

namespace {

/// Between the tries of something that the backend refused, the more often it did.
constexpr std::array<double, 5> RefusalPauses{5, 10, 20, 40, 60};
/// Readings in a row that do not agree, after which a price is not paid: the line is too poor to trust.
constexpr int MostUnconfirmed = 4;

bool isOwed(const Change& change) {
    return change.balance == Balance::Floor || change.amount > 0;
}

/// The experience that leads up to the reading's level, and the experience within it: what an addition of experience
/// adds to, whatever levels it crosses.
std::int64_t totalExp(const Reading& reading) {
    std::int64_t total = reading.value;
    for (std::int64_t level = 1; level < std::min<std::int64_t>(reading.level, domain::MaxLevel); ++level)
        total += domain::levelRow(level).exp;
    return total;
}

/// The number by which readings of that balance are compared.
std::int64_t measure(Balance balance, const Reading& reading) {
    return balance == Balance::Exp ? totalExp(reading) : reading.value;
}

/// An addition of attempts that may show nothing: part of an hour, or onto a full count.
bool mayShowNothing(const Change& change, const std::optional<Reading>& base) {
    return domain::isAttempts(change.balance) && change.amount > 0 &&
           (change.amount < SecondsPerAttempt || (base && base->value >= domain::AttemptCap));
}

/// The amounts by which the backend may move the measure when it takes the change. Hours of attempts add up with
/// what earlier ones left over, so a count may rise by one more than the whole hours.
std::vector<std::int64_t> effectsOf(const Change& change) {
    if (!domain::isAttempts(change.balance)) return {change.amount};
    if (change.amount < 0) return {-1};
    const std::int64_t hours = change.amount / SecondsPerAttempt;
    if (change.amount % SecondsPerAttempt == 0) return {hours};
    return {hours, hours + 1};
}

/// The measure once the backend has taken a change with that effect; nothing when it would have refused it.
std::optional<std::int64_t> taking(Balance balance, std::int64_t measure, const Change& change, std::int64_t effect) {
    if (balance == Balance::Floor) return std::max(measure, change.amount);
    if (domain::isAttempts(balance)) {
        if (effect < 0) return measure >= 1 ? std::optional(measure - 1) : std::nullopt;
        return std::min(domain::AttemptCap, measure + effect);
    }
    if (measure + effect < 0) return std::nullopt;
    return measure + effect;
}

/// What the backend holds once it has taken `change` from `before`; nothing where its own rules decide.
std::optional<Reading> afterTaking(const Reading& before, const Change& change) {
    if (change.balance == Balance::Exp || (domain::isAttempts(change.balance) && change.amount > 0))
        return std::nullopt;
    const auto value = taking(change.balance, before.value, change, effectsOf(change).front());
    if (!value) return std::nullopt;
    return Reading{*value, before.level};
}

/// Two changes that a reading cannot tell apart, and which come to the same when either was made.
bool interchangeable(const Journal::Entry& a, const Journal::Entry& b) {
    if (a.change.amount != b.change.amount || a.goods.size() != b.goods.size()) return false;
    for (std::size_t i = 0; i < a.goods.size(); ++i) {
        if (a.goods[i].index() != b.goods[i].index()) return false;
    }
    // Goods of one kind may still differ: only those that carry nothing, or the same items, are alike.
    for (std::size_t i = 0; i < a.goods.size(); ++i) {
        const auto* x = std::get_if<goods::BagItems>(&a.goods[i]);
        const auto* y = std::get_if<goods::BagItems>(&b.goods[i]);
        if (x && (x->itemId != y->itemId || x->count != y->count)) return false;
        if (std::holds_alternative<goods::HeroLevel>(a.goods[i]) ||
            std::holds_alternative<goods::Strengthening>(a.goods[i]))
            return false;
    }
    return true;
}

} // namespace

BalanceLine::BalanceLine(Balance balance, Port& port, Ledger& ledger)
    : balance_(balance), port_(port), ledger_(ledger) {}

void BalanceLine::reset() {
    ++epoch_;
    if (base_) return;
    // The base as the newest change left, which every verdict since has kept up to date.
    for (const Entry* entry : ledger_.entriesOf(balance_)) {
        if (!(entry->sent || entry->watched) || !entry->before) continue;
        base_ = entry->before;
        exact_ = true;
        baseTime_ = entry->sentAt;
        baseAt_ = entry->leftSteady.value_or(port_.steady());
    }
}

BalanceLine::Entry* BalanceLine::head() {
    const double now = port_.steady();
    for (Entry* entry : ledger_.entriesOf(balance_)) {
        if (entry->watched) continue;
        // Something that the backend refused lets the others go first until its next try.
        const auto parked = parkedUntil_.find(entry->id);
        if (parked != parkedUntil_.end() && parked->second > now && !entry->sent) continue;
        return entry;
    }
    return nullptr;
}

std::vector<BalanceLine::Entry*> BalanceLine::inView() {
    std::vector<Entry*> watched;
    for (Entry* entry : ledger_.entriesOf(balance_)) {
        if (entry->watched) watched.push_back(entry);
    }
    return watched;
}

bool BalanceLine::isUnsettled() {
    // The change whose answer is awaited is not in doubt yet: a spend after it waits its turn.
    const std::int64_t awaited = state_ == State::Sending ? inFlight_ : 0;
    return std::ranges::any_of(ledger_.entriesOf(balance_),
                               [awaited](const Entry* e) { return e->sent && !e->watched && e->id != awaited; });
}

double BalanceLine::elapsed(const Entry& entry) const {
    const double steady = port_.steady();
    double seconds = steady - entry.leftSteady.value_or(steady);
    // Across runs, the backend's own clock tells; the device's could have been set anywhere meanwhile.
    const auto now = port_.backendTime();
    if (now && entry.sentAt) seconds = std::max(seconds, static_cast<double>(*now - *entry.sentAt));
    return seconds;
}

int BalanceLine::refillsSinceBase() const {
    if (!domain::isAttempts(balance_) || !base_) return 0;
    const auto now = port_.backendTime();
    // The backend gives an attempt back at each hour of its clock.
    if (now && baseTime_) return static_cast<int>(std::max<std::int64_t>(0, *now / 3600 - *baseTime_ / 3600));
    return static_cast<int>((port_.steady() - baseAt_) / 3600);
}

bool BalanceLine::hasExactBase(const Entry& head) {
    if (!base_ || !exact_) return false;
    // A floor is set, not added to, so it leaves only after a reading of its own: one that another device raised
    // meanwhile must not be lowered.
    if (balance_ == Balance::Floor && baseFor_ != head.id) return false;
    return refillsSinceBase() == 0;
}

void BalanceLine::pump() {
    if (state_ != State::Idle) return;
    expireInView();
    Entry* entry = head();
    wakeForParked();
    if (!entry) {
        if (!inView().empty()) lookAgain();
        return;
    }
    if (entry->sent && knownMade_.contains(entry->id)) {
        // Its answer said made, but the save did not keep what it gives: that is tried again.
        if (!ledger_.made(*entry, false)) return pauseThenPump(RetryDelay);
        return pump();
    }
    if (entry->sent) return settle();
    if (!hasExactBase(*entry)) return readBase();
    // A higher floor than the one owed is never lowered: what is owed is made already.
    if (balance_ == Balance::Floor && base_->value >= entry->change.amount) {
        if (!ledger_.made(*entry, false)) return pauseThenPump(RetryDelay);
        return pump();
    }
    send(*entry);
}

void BalanceLine::readBase() {
    state_ = State::Reading;
    const std::uint64_t leftAt = epoch_;
    port_.read(balance_, [this, leftAt](std::optional<Reading> reading) {
        state_ = State::Idle;
        Entry* entry = head();
        if (reading && leftAt == epoch_) {
            if (entry) baseFor_ = entry->id;
            offer(*reading, leftAt);
            if (state_ != State::Idle) return;
            entry = head();
        }
        if (!entry || entry->sent || hasExactBase(*entry)) return pump();
        // When the balance cannot be read now, a change other than a floor leaves from a reading of the last
        // minute: the backend's answer settles it, and only an unclear one leans on that reading.
        if (!reading && base_ && balance_ != Balance::Floor && port_.steady() - baseAt_ < GivenUpAfter)
            return send(*entry);
        // A price that cannot be paid now is not paid at all; what is owed waits.
        const bool priceFails = !isOwed(entry->change) && (!reading || ++unconfirmed_ >= MostUnconfirmed);
        if (priceFails) {
            unconfirmed_ = 0;
            ledger_.notMade(*entry, Outcome::Failed);
            return pump();
        }
        pauseThenPump(reading ? ConfirmDelay : RetryDelay);
    });
}

void BalanceLine::send(Entry& entry) {
    unconfirmed_ = 0;
    entry.sent = true;
    entry.before = base_;
    entry.sentAt = port_.backendTime();
    entry.leftSteady = port_.steady();
    // A floor that is sent again is read again first.
    baseFor_ = 0;
    const std::int64_t id = entry.id;
    const Change change = entry.change;
    if (!ledger_.write()) return pauseThenPump(RetryDelay);
    ++epoch_;
    state_ = State::Sending;
    inFlight_ = id;
    port_.send(change, [this, id](Outcome outcome) { answered(id, outcome); });
}

void BalanceLine::answered(std::int64_t id, Outcome outcome) {
    state_ = State::Idle;
    ++epoch_;
    const auto entries = ledger_.entriesOf(balance_);
    const auto found = std::ranges::find(entries, id, &Entry::id);
    if (found == entries.end() || !(*found)->sent) return pump();
    Entry& entry = **found;

    // An addition that no reading could show is taken as made: the most it can cost is that part of an hour.
    if (outcome == Outcome::Unknown && mayShowNothing(entry.change, entry.before)) {
        ledger_.doubted(entry);
        outcome = Outcome::Accepted;
    }
    switch (outcome) {
        case Outcome::Accepted: {
            const auto after = entry.before ? afterTaking(*entry.before, entry.change) : std::nullopt;
            // Where the backend's own rules decide, only a new reading tells the balance.
            if (after) {
                setBase(*after, true);
            } else {
                base_.reset();
                exact_ = false;
            }
            knownMade_.insert(id);
            if (!ledger_.made(entry, false)) return pauseThenPump(RetryDelay);
            knownMade_.erase(id);
            return pump();
        }
        case Outcome::Refused:
        case Outcome::Failed:
            if (!isOwed(entry.change)) {
                ledger_.notMade(entry, outcome);
                return pump();
            }
            entry.sent = false;
            entry.before.reset();
            entry.sentAt.reset();
            if (outcome == Outcome::Refused) ++entry.refusals;
            if (!ledger_.write()) return pauseThenPump(RetryDelay);
            if (outcome == Outcome::Failed) {
                ledger_.doubted(entry);
                return pauseThenPump(RetryDelay);
            }
            // A no holds up nothing else: it is asked again, less and less often, and at each start.
            parkedUntil_[id] =
                port_.steady() + RefusalPauses[std::min<std::size_t>(entry.refusals, RefusalPauses.size()) - 1];
            ledger_.refused(entry);
            return pump();
        case Outcome::Unknown: ledger_.doubted(entry); return settle();
    }
}

void BalanceLine::settle() {
    state_ = State::Settling;
    const std::uint64_t leftAt = epoch_;
    port_.read(balance_, [this, leftAt](std::optional<Reading> reading) {
        state_ = State::Idle;
        // A reading that failed, or whose number cannot be a balance, settles nothing.
        if (reading) offer(*reading, leftAt);
        if (state_ != State::Idle) return;
        const Entry* entry = head();
        if (entry && entry->sent) return pauseThenPump(RetryDelay);
        pump();
    });
}

void BalanceLine::lookAgain() {
    if (std::exchange(lookDue_, true)) return;
    port_.after(LookAgainAfter, [this] {
        lookDue_ = false;
        if (state_ != State::Idle || inView().empty()) return;
        if (head()) return pump();
        settle();
    });
}

void BalanceLine::offer(const Reading& reading, std::uint64_t epoch) {
    // A reading that left before a change or an answer tells of an account that no longer stands.
    if (epoch != epoch_ || state_ == State::Sending) return;
    judge(reading);
}

void BalanceLine::setBase(const Reading& reading, bool exact) {
    base_ = reading;
    exact_ = exact;
    baseAt_ = port_.steady();
    baseTime_ = port_.backendTime();
}

void BalanceLine::judge(const Reading& reading) {
    Entry* sentHead = head();
    if (sentHead && (!sentHead->sent || knownMade_.contains(sentHead->id))) sentHead = nullptr;
    std::vector<Entry*> open = inView();
    if (sentHead) open.push_back(sentHead);

    const std::int64_t seen = measure(balance_, reading);
    if (open.empty() || !base_) {
        // Nothing is in doubt: two readings that agree make the base exact.
        setBase(reading, base_ && *base_ == reading);
        return;
    }

    // Every account of the open changes that leaves the balance the reading shows: which were made, by how much.
    const std::int64_t from = measure(balance_, *base_);
    const int refills = refillsSinceBase();
    std::set<unsigned> accounts;
    const std::size_t count = open.size();
    for (unsigned made = 0; made < (1U << count); ++made) {
        std::vector<std::int64_t> values{from};
        for (std::size_t i = 0; i < count; ++i) {
            if (!(made >> i & 1U)) continue;
            std::vector<std::int64_t> next;
            for (const std::int64_t value : values) {
                for (const std::int64_t effect : effectsOf(open[i]->change)) {
                    if (const auto taken = taking(balance_, value, open[i]->change, effect)) next.push_back(*taken);
                }
            }
            values = std::move(next);
        }
        for (const std::int64_t value : values) {
            for (int refill = 0; refill <= refills; ++refill) {
                const std::int64_t shown =
                    domain::isAttempts(balance_) ? std::min(domain::AttemptCap, value + refill) : value;
                if (shown == seen) accounts.insert(made);
            }
        }
    }

    if (accounts.empty()) {
        // A reading that fits no account settles nothing. With nothing on its way, two such readings that agree are
        // the balance, changed by something that the account does not know; those in view stay in view.
        if (!sentHead) {
            if (std::exchange(misfit_, reading) == reading) setBase(reading, true);
            return;
        }
        // Readings that never fit leave the change waiting, but not for ever: past the time in view, the account is
        // taken up from the reading, and the change counts as not made.
        if (elapsed(*sentHead) < InViewFor) return;
        accounts = {0};
    }
    misfit_.reset();

    unsigned chosen = *accounts.begin();
    if (accounts.size() > 1) {
        // Changes that the readings cannot tell apart, and that come to the same, count in the order that favours
        // the newest, which is on its way.
        std::vector<std::size_t> unsure;
        for (std::size_t i = 0; i < count; ++i) {
            const bool inAll = std::ranges::all_of(accounts, [i](unsigned a) { return (a >> i & 1U) != 0; });
            const bool inNone = std::ranges::none_of(accounts, [i](unsigned a) { return (a >> i & 1U) != 0; });
            if (!inAll && !inNone) unsure.push_back(i);
        }
        const auto madeAmongUnsure = [&](unsigned account) {
            return std::ranges::count_if(unsure, [account](std::size_t i) { return (account >> i & 1U) != 0; });
        };
        const bool alike =
            std::ranges::all_of(unsure, [&](std::size_t i) { return interchangeable(*open[i], *open[unsure[0]]); }) &&
            std::ranges::all_of(accounts, [&](unsigned a) { return madeAmongUnsure(a) == madeAmongUnsure(chosen); });
        const bool headUnsure = sentHead && std::ranges::find(unsure, count - 1) != unsure.end();
        if (alike) {
            long made = madeAmongUnsure(chosen);
            chosen &= ~std::accumulate(unsure.begin(), unsure.end(), 0U,
                                       [](unsigned bits, std::size_t i) { return bits | 1U << i; });
            for (auto i = unsure.rbegin(); i != unsure.rend() && made > 0; ++i, --made) chosen |= 1U << *i;
        } else if (headUnsure && domain::isAttempts(balance_) && elapsed(*sentHead) >= GivenUpAfter) {
            // An hourly refill may hide a spend of an attempt; past the minute it counts as not made.
            const auto notMade =
                std::ranges::find_if(accounts, [count](unsigned a) { return (a >> (count - 1) & 1U) == 0; });
            if (notMade == accounts.end()) return;
            chosen = *notMade;
        } else {
            return;
        }
    }

    // The account stands: the reading is the base, and each open change is settled by it.
    setBase(reading, true);
    ++epoch_;
    for (Entry* entry : open) {
        if (entry->sent || entry->watched) entry->before = base_;
    }
    const bool headMade = sentHead && (chosen >> (count - 1) & 1U) != 0;
    const bool headGivenUp = sentHead && !headMade && elapsed(*sentHead) >= GivenUpAfter;
    if (sentHead && !headMade && !headGivenUp) {
        // Not yet: the backend may still be at it.
        if (!ledger_.write()) return;
    }
    // Those in view that were made after all, oldest first; the head's verdict last, as they were sent.
    const std::int64_t headId = sentHead ? sentHead->id : 0;
    std::vector<std::int64_t> madeLate;
    for (std::size_t i = 0; i + (sentHead ? 1 : 0) < count; ++i) {
        if (chosen >> i & 1U) madeLate.push_back(open[i]->id);
    }
    const auto find = [this](std::int64_t id) -> Entry* {
        for (Entry* entry : ledger_.entriesOf(balance_)) {
            if (entry->id == id) return entry;
        }
        return nullptr;
    };
    for (const std::int64_t id : madeLate) {
        Entry* entry = find(id);
        if (!entry) continue;
        if (isOwed(entry->change)) {
            ledger_.madeTwice(*entry);
        } else {
            ledger_.made(*entry, true);
        }
    }
    Entry* entry = find(headId);
    if (!entry) return;
    if (headMade) {
        ledger_.made(*entry, false);
    } else if (headGivenUp) {
        if (isOwed(entry->change)) {
            // Sent again; the change that left stays in view, as the backend may still make it.
            Entry twin = *entry;
            twin.watched = true;
            entry->sent = false;
            entry->before.reset();
            entry->sentAt.reset();
            entry->leftSteady.reset();
            if (!ledger_.watch(std::move(twin))) return;
            if (Entry* again = find(headId)) ledger_.givenUp(*again);
        } else {
            entry->watched = true;
            if (!ledger_.write()) return;
            ledger_.givenUp(*entry);
        }
    }
}

void BalanceLine::expireInView() {
    std::vector<Entry*> watched = inView();
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (watched.size() - i > MostInView || elapsed(*watched[i]) >= InViewFor) ledger_.forget(*watched[i]);
    }
}

void BalanceLine::wakeForParked() {
    const double now = port_.steady();
    std::erase_if(parkedUntil_, [this](const auto& parked) {
        return std::ranges::none_of(ledger_.entriesOf(balance_), [&](const Entry* e) { return e->id == parked.first; });
    });
    std::optional<double> next;
    for (const auto& [id, until] : parkedUntil_) {
        if (until > now) next = std::min(next.value_or(until), until);
    }
    if (!next || (wakeAt_ && *wakeAt_ <= *next)) return;
    wakeAt_ = *next;
    port_.after(*next - now + 0.05, [this] {
        wakeAt_.reset();
        pump();
        // A line that was busy then looks again once it is idle.
        if (state_ != State::Idle) wakeForParked();
    });
}

void BalanceLine::pauseThenPump(double seconds) {
    if (state_ == State::Pausing) return;
    state_ = State::Pausing;
    port_.after(seconds, [this] {
        state_ = State::Idle;
        pump();
    });
}

} // namespace client
