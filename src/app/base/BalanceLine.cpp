#include "app/base/BalanceLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>

#include "domain/Tables.h"

namespace client {

using frameworks::Outcome;

namespace {

/// Between the tries of something that the backend refused, the more often it did.
constexpr std::array<double, 5> RefusalPauses{5, 10, 20, 40, 60};
/// Readings in a row that do not let a price leave, after which it is not paid: the line is too poor to trust.
constexpr int MostUnconfirmed = 4;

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

/// The reading that shows that measure, as the backend levels experience up.
Reading readingOf(Balance balance, std::int64_t measure) {
    if (balance != Balance::Exp) return {measure, 0};
    std::int64_t level = 1;
    for (; level < domain::MaxLevel && measure >= domain::levelRow(level).exp; ++level)
        measure -= domain::levelRow(level).exp;
    return {measure, level};
}

/// The amounts by which the backend may move the measure when it takes the change. Parts of an hour of attempts add
/// up with what earlier ones left over, so a count may rise by one more than the whole hours.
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
    if (effect < 0 && measure + effect < 0) return std::nullopt;
    return measure + effect;
}

/// Part of an hour of attempts, which the backend gathers and shows only with a later whole hour.
bool showsNothing(const Change& change) {
    return domain::isAttempts(change.balance) && change.amount > 0 && change.amount < SecondsPerAttempt;
}

/// Something that no reading could show: the floor reached already, attempts onto a full count.
bool changesNothing(const Change& change, const Reading& confirmed) {
    if (change.balance == Balance::Floor) return confirmed.value >= change.amount;
    return domain::isAttempts(change.balance) && change.amount > 0 && confirmed.value >= domain::AttemptCap;
}

/// Sends that a reading cannot tell apart and that come to the same whichever was made share a kind: something
/// owed of one amount, or prices of one amount whose goods carry nothing of their own.
std::string kindOf(const Journal::Entry& entry) {
    if (isOwed(entry.change)) return fmt::format("owed {}", entry.change.amount);
    std::string kind = fmt::format("price {}", entry.change.amount);
    for (const Goods& goods : entry.goods) {
        if (const auto* items = std::get_if<goods::BagItems>(&goods)) {
            kind += fmt::format(" items {}x{}", items->itemId, items->count);
        } else if (const auto* live = std::get_if<goods::Live>(&goods)) {
            kind += fmt::format(" live {}", static_cast<int>(live->play));
        } else if (std::holds_alternative<goods::Loss>(goods)) {
            kind += " loss";
        } else {
            return fmt::format("entry {}", entry.id);
        }
    }
    return kind;
}

using Kinds = std::multiset<std::string>;

/// Each set of the changes, taken in the order given, with the kinds of its changes and every measure that it may
/// leave from `from`.
template <class Each>
void eachSet(Balance balance, std::int64_t from, const std::vector<const Journal::Entry*>& changes, const Each& each) {
    const std::size_t count = changes.size();
    for (unsigned mask = 0; mask < (1U << count); ++mask) {
        Kinds kinds;
        std::vector<std::int64_t> values{from};
        for (std::size_t i = 0; i < count; ++i) {
            if (!(mask >> i & 1U)) continue;
            kinds.insert(kindOf(*changes[i]));
            std::vector<std::int64_t> next;
            for (const std::int64_t value : values) {
                for (const std::int64_t effect : effectsOf(changes[i]->change)) {
                    if (const auto taken = taking(balance, value, changes[i]->change, effect)) next.push_back(*taken);
                }
            }
            values = std::move(next);
        }
        each(kinds, values);
    }
}

/// Of the sets of kinds that explain a reading, the one that every other holds, when there is one: what it names is
/// made in every account, and what the others add may still land, so it is safe to take.
std::optional<Kinds> leastOf(const std::set<Kinds>& accounts) {
    for (const Kinds& least : accounts) {
        const auto holds = [&least](const Kinds& other) {
            return std::includes(other.begin(), other.end(), least.begin(), least.end());
        };
        if (std::ranges::all_of(accounts, holds)) return least;
    }
    return std::nullopt;
}

} // namespace

BalanceLine::BalanceLine(Balance balance, Port& port, Ledger& ledger)
    : balance_(balance), port_(port), ledger_(ledger) {}

void BalanceLine::move(Event event) {
    const auto found = std::ranges::find_if(
        Transitions, [this, event](const Transition& t) { return t.from == state_ && t.event == event; });
    if (found == Transitions.end()) {
        throw std::logic_error(fmt::format("the line of {} cannot take event {} in state {}", nameOf(balance_),
                                           static_cast<int>(event), static_cast<int>(state_)));
    }
    state_ = found->to;
}

void BalanceLine::reset() {
    ++epoch_;
    last_.reset();
    fresh_ = false;
}

bool BalanceLine::hasOpen() {
    return std::ranges::any_of(ledger_.entriesOf(balance_), [](const Entry* e) { return !e->sends.empty(); });
}

std::vector<BalanceLine::OpenSend> BalanceLine::openSends() {
    std::vector<OpenSend> open;
    for (Entry* entry : ledger_.entriesOf(balance_)) {
        for (const Send& send : entry->sends) open.push_back({entry, &send});
    }
    // In the order in which they left, as the backend takes them.
    std::ranges::stable_sort(open, {}, [](const OpenSend& o) { return o.send->leftSteady.value_or(0); });
    return open;
}

double BalanceLine::age(const Send& send) const {
    const double steady = port_.steady();
    double seconds = steady - send.leftSteady.value_or(steady);
    // Across runs, the backend's own clock tells; the device's could have been set anywhere meanwhile.
    const auto now = port_.backendTime();
    if (now && send.sentAt) seconds = std::max(seconds, static_cast<double>(*now - *send.sentAt));
    return seconds;
}

int BalanceLine::refillsSince(const Confirmed& confirmed) const {
    if (!domain::isAttempts(balance_)) return 0;
    const auto now = port_.backendTime();
    if (now && confirmed.at)
        return static_cast<int>(std::max<std::int64_t>(0, *now / RefillHour - *confirmed.at / RefillHour));
    // Without the backend's clock, as many as the hours since could hold, when this run confirmed it; else any.
    if (!confirmedSteady_) return static_cast<int>(domain::AttemptCap);
    return static_cast<int>(std::ceil((port_.steady() - *confirmedSteady_) / static_cast<double>(RefillHour)));
}

bool BalanceLine::isStale(const Confirmed& confirmed) const {
    if (!domain::isAttempts(balance_)) return false;
    const auto now = port_.backendTime();
    if (now && confirmed.at) return refillsSince(confirmed) > 0;
    return !confirmedSteady_ || port_.steady() - *confirmedSteady_ > Minute;
}

std::vector<std::pair<BalanceLine::Entry*, int>> BalanceLine::candidates() {
    std::vector<std::pair<Entry*, int>> due;
    if (openSends().size() >= MostOpen) return due;
    const double now = port_.steady();
    for (Entry* entry : ledger_.entriesOf(balance_)) {
        if (entry->given || entry->playing) continue;
        if (const auto parked = parkedUntil_.find(entry->id); parked != parkedUntil_.end() && parked->second > now)
            continue;
        if (entry->sends.empty()) {
            due.emplace_back(entry, 1);
            continue;
        }
        // Something owed is sent a second time once a judgement past its minute left the first out, and never a
        // third while either may still land.
        const Send& first = entry->sends.front();
        const bool secondDue = isOwed(entry->change) && entry->sends.size() == 1 && first.attempt == 1 &&
                               age(first) >= Minute && judgedAt_ && *judgedAt_ >= now - age(first) + Minute;
        if (secondDue) due.emplace_back(entry, 2);
    }
    return due;
}

std::optional<std::pair<BalanceLine::Entry*, int>> BalanceLine::next() {
    const auto due = candidates();
    return due.empty() ? std::nullopt : std::optional(due.front());
}

void BalanceLine::pump() {
    if (state_ != State::Idle) return;
    if (!keepAnswers()) return;
    const auto due = candidates();
    const auto confirmed = ledger_.confirmed(balance_);
    const bool stale =
        confirmed && (isStale(*confirmed) || !confirmedSteady_ || port_.steady() - *confirmedSteady_ > ConfirmedFor);
    if (!due.empty() && (!fresh_ || !confirmed || stale)) return read();
    for (const auto& [entry, attempt] : due) {
        // What no reading could show is had without a send: the floor reached already, attempts onto a full
        // count, or part of an hour of attempts, which the backend would gather and show only with a later hour.
        const bool nothingToSend = changesNothing(entry->change, confirmed->reading) && openSends().empty();
        if (nothingToSend || showsNothing(entry->change)) {
            if (!apply({.sends = {{.entry = entry->id, .attempt = attempt}}})) return;
            return pump();
        }
        if (!toldApart(*entry)) {
            // It waits for the open sends that a reading could not tell from it; a price that the player is waiting
            // for is not paid at all once it has waited a while.
            if (!isOwed(entry->change) && port_.steady() - waitingSince(*entry) >= MostWaitToLeave) {
                if (!apply({.sends = {{.entry = entry->id, .fate = Fate::Failed}}})) return;
                return pump();
            }
            continue;
        }
        if (!isOwed(entry->change) && !covers(*confirmed, *entry)) {
            if (!apply({.sends = {{.entry = entry->id, .fate = Fate::Short}}})) return;
            return pump();
        }
        waitingSince_.erase(entry->id);
        return send(*entry, attempt);
    }
    if (hasOpen()) lookSoon();
}

bool BalanceLine::covers(const Confirmed& confirmed, const Entry& price) {
    std::int64_t covered = confirmed.reading.value;
    for (const OpenSend& open : openSends()) {
        if (!isOwed(open.entry->change) && !open.entry->given) covered += open.entry->change.amount;
    }
    return covered >= (domain::isAttempts(balance_) ? 1 : -price.change.amount);
}

bool BalanceLine::toldApart(const Entry& candidate) {
    std::vector<const Entry*> changes;
    for (const OpenSend& open : openSends()) changes.push_back(open.entry);
    changes.push_back(&candidate);
    const auto confirmed = ledger_.confirmed(balance_);
    // Each balance that some set of them would leave, with the kinds of the sets: a reading of it must tell what was
    // made, as one set that every other holds.
    std::map<std::int64_t, std::set<Kinds>> leaves;
    eachSet(balance_, confirmed ? measure(balance_, confirmed->reading) : 0, changes,
            [&leaves](const Kinds& kinds, const std::vector<std::int64_t>& values) {
                for (const std::int64_t value : values) leaves[value].insert(kinds);
            });
    return std::ranges::all_of(leaves, [](const auto& leave) { return leastOf(leave.second).has_value(); });
}

double BalanceLine::waitingSince(const Entry& entry) {
    return waitingSince_.try_emplace(entry.id, port_.steady()).first->second;
}

void BalanceLine::read() {
    move(Event::Read);
    const std::uint64_t leftAt = epoch_;
    const double leftSteady = port_.steady();
    port_.read(balance_, [this, leftAt, leftSteady](std::optional<Reading> reading) {
        move(Event::Heard);
        heard(reading, leftAt, leftSteady);
    });
}

void BalanceLine::heard(std::optional<Reading> reading, std::uint64_t leftAt, double leftSteady) {
    const auto priceWaiting = [this]() -> Entry* {
        const auto candidate = next();
        if (!candidate || isOwed(candidate->first->change) || !candidate->first->sends.empty()) return nullptr;
        return candidate->first;
    };
    if (!reading) {
        last_.reset();
        // A price that cannot be paid now is not paid at all; what is owed waits.
        if (Entry* price = priceWaiting()) {
            unconfirmed_ = 0;
            if (!apply({.sends = {{.entry = price->id, .fate = Fate::Failed}}})) return;
            return pump();
        }
        return pauseThenPump(RetryDelay);
    }
    if (leftAt != epoch_) return pump();
    switch (pair(*reading, leftSteady)) {
        case Pairing::More: return read();
        case Pairing::Judged: unconfirmed_ = 0; return pump();
        case Pairing::Undecided: break;
    }
    if (Entry* price = priceWaiting(); price && ++unconfirmed_ >= MostUnconfirmed) {
        unconfirmed_ = 0;
        if (!apply({.sends = {{.entry = price->id, .fate = Fate::Failed}}})) return;
        return pump();
    }
    pauseThenPump(RetryDelay);
}

void BalanceLine::offer(const Reading& reading, std::uint64_t epoch) {
    // A reading that left before a change or an answer tells of an account that no longer stands.
    if (epoch != epoch_ || state_ == State::Sending) return;
    if (pair(reading, std::nullopt) == Pairing::Judged && state_ == State::Idle) pump();
}

BalanceLine::Pairing BalanceLine::pair(const Reading& reading, std::optional<double> leftSteady) {
    // A balance other than the confirmed one may have moved by something the line does not know: nothing leaves
    // before two readings have judged it.
    if (const auto confirmed = ledger_.confirmed(balance_); confirmed && confirmed->reading != reading) fresh_ = false;
    if (!last_ || last_->epoch != epoch_ || last_->reading != reading) last_ = {reading, epoch_, 0};
    if (++last_->agreeing < ReadingsThatAgree) return Pairing::More;
    last_.reset();
    return judge(reading, leftSteady) ? Pairing::Judged : Pairing::Undecided;
}

bool BalanceLine::judge(const Reading& reading, std::optional<double> leftSteady) {
    // The backend's own word on a send goes first.
    if (!unkept_.empty()) return false;
    const std::vector<OpenSend> open = openSends();
    const auto confirmed = ledger_.confirmed(balance_);
    Verdict verdict{.confirmed = Confirmed{reading, port_.backendTime()}};
    // Whether a send can no longer land: the reading left past its horizon.
    const auto pastHorizon = [&](const Send& send) {
        return leftSteady && age(send) - (port_.steady() - *leftSteady) >= Horizon;
    };
    std::vector<OpenSend> made;
    std::vector<std::int64_t> notYet;
    if (confirmed) {
        const auto accounts = accountsOf(reading, open);
        if (accounts.size() == 1) {
            made = accounts.front();
        } else if (!accounts.empty() ||
                   !std::ranges::all_of(open, [&](const OpenSend& o) { return pastHorizon(*o.send); })) {
            // Nothing is decided; once every open send is past its horizon, the balance is what two readings say.
            return false;
        }
    }
    for (const OpenSend& o : open) {
        const bool isMade = std::ranges::any_of(made, [&o](const OpenSend& m) { return m.send == o.send; });
        const bool late = age(*o.send) >= Minute;
        if (isMade) {
            verdict.sends.push_back({.entry = o.entry->id, .attempt = o.send->attempt, .late = late});
        } else if (pastHorizon(*o.send)) {
            verdict.sends.push_back({.entry = o.entry->id, .attempt = o.send->attempt, .fate = Fate::Expired});
        } else if (late && !isOwed(o.entry->change) && !o.entry->given) {
            notYet.push_back(o.entry->id);
        }
    }
    if (!apply(std::move(verdict))) return false;
    fresh_ = true;
    if (leftSteady) judgedAt_ = leftSteady;
    // Told once the verdict is kept, as the telling may start other changes.
    for (const std::int64_t id : notYet) {
        if (!toldNotYet_.insert(id).second) continue;
        for (Entry* entry : ledger_.entriesOf(balance_)) {
            if (entry->id == id) ledger_.notYet(*entry);
        }
    }
    return true;
}

std::vector<std::vector<BalanceLine::OpenSend>> BalanceLine::accountsOf(const Reading& reading,
                                                                        const std::vector<OpenSend>& open) {
    const auto confirmed = ledger_.confirmed(balance_);
    const std::int64_t seen = measure(balance_, reading);
    if (balance_ == Balance::Floor) {
        // A floor is set, not added to: every floor that the reading reaches is made.
        std::vector<OpenSend> made;
        for (const OpenSend& o : open) {
            if (o.entry->change.amount <= seen) made.push_back(o);
        }
        return {made};
    }

    const int refills = refillsSince(*confirmed);
    std::vector<const Entry*> changes;
    for (const OpenSend& o : open) changes.push_back(o.entry);
    // Each set that explains the reading, as the kinds of its sends: sets of the same kinds come to the same.
    std::set<Kinds> kinds;
    eachSet(balance_, measure(balance_, confirmed->reading), changes,
            [&](const Kinds& chosen, const std::vector<std::int64_t>& values) {
                const bool explains = std::ranges::any_of(values, [&](std::int64_t value) {
                    for (int refill = 0; refill <= refills; ++refill) {
                        const std::int64_t shown =
                            domain::isAttempts(balance_) ? std::min(domain::AttemptCap, value + refill) : value;
                        if (shown == seen) return true;
                    }
                    return false;
                });
                if (explains) kinds.insert(chosen);
            });
    if (const auto least = leastOf(kinds)) kinds = {*least};

    std::vector<std::vector<OpenSend>> accounts;
    for (const auto& chosen : kinds) {
        // Of each kind, the sends that give most and take back least: one of each entry not yet given, oldest first,
        // then those of entries given already, then the second sends of entries not yet given.
        std::vector<OpenSend> made;
        for (const std::string& kind : std::set(chosen.begin(), chosen.end())) {
            std::vector<OpenSend> firsts, seconds, givens;
            std::set<std::int64_t> seen;
            for (const OpenSend& o : open) {
                if (kindOf(*o.entry) != kind) continue;
                if (o.entry->given) {
                    givens.push_back(o);
                } else if (seen.insert(o.entry->id).second) {
                    firsts.push_back(o);
                } else {
                    seconds.push_back(o);
                }
            }
            firsts.insert(firsts.end(), givens.begin(), givens.end());
            firsts.insert(firsts.end(), seconds.begin(), seconds.end());
            firsts.resize(chosen.count(kind));
            made.insert(made.end(), firsts.begin(), firsts.end());
        }
        accounts.push_back(std::move(made));
    }
    return accounts;
}

void BalanceLine::send(Entry& entry, int attempt) {
    const Send send{.attempt = attempt, .sentAt = port_.backendTime(), .leftSteady = port_.steady()};
    if (!ledger_.leaving(entry, send)) return pauseThenPump(RetryDelay);
    ++epoch_;
    last_.reset();
    // A floor is set, not added to: the next leaves only from a reading of its own, lest it lower a higher floor
    // that another device set meanwhile.
    if (balance_ == Balance::Floor) fresh_ = false;
    move(Event::Send);
    const std::int64_t id = entry.id;
    const double left = *send.leftSteady;
    port_.send(entry.change, [this, id, left](Outcome outcome) { answered(id, left, outcome); });
}

void BalanceLine::answered(std::int64_t id, double leftSteady, Outcome outcome) {
    move(Event::Answered);
    ++epoch_;
    last_.reset();
    if (outcome == Outcome::Unknown) {
        for (Entry* entry : ledger_.entriesOf(balance_)) {
            if (entry->id == id) ledger_.doubted(*entry);
        }
        // Most land at once: the balance is read at once.
        lookNow_ = true;
        return pump();
    }
    // A clear answer is the backend's word: should the save not keep what it comes to, it is kept again, not
    // forgotten for readings to find out.
    unkept_.push_back({id, leftSteady, outcome});
    pump();
}

bool BalanceLine::keepAnswers() {
    while (!unkept_.empty()) {
        const Answer answer = unkept_.front();
        Entry* entry = nullptr;
        const Send* sent = nullptr;
        for (Entry* e : ledger_.entriesOf(balance_)) {
            if (e->id != answer.entry) continue;
            for (const Send& s : e->sends) {
                if (s.leftSteady == answer.leftSteady) std::tie(entry, sent) = std::pair{e, &s};
            }
        }
        // Settled already by a reading.
        if (!entry) {
            unkept_.pop_front();
            continue;
        }
        if (!apply(verdictOf(*entry, *sent, answer.outcome))) return false;
        unkept_.pop_front();
    }
    return true;
}

BalanceLine::Verdict BalanceLine::verdictOf(const Entry& entry, const Send& sent, Outcome outcome) {
    Verdict verdict;
    if (outcome == Outcome::Accepted) {
        verdict.sends.push_back({.entry = entry.id, .attempt = sent.attempt});
        // The balance before the other open sends moves by this one, where the backend's own rules do not decide;
        // where they do, a reading must confirm it again.
        const auto confirmed = ledger_.confirmed(balance_);
        const auto effects = effectsOf(entry.change);
        const auto taken = confirmed && effects.size() == 1
                               ? taking(balance_, measure(balance_, confirmed->reading), entry.change, effects.front())
                               : std::nullopt;
        if (taken && !domain::isAttempts(balance_)) {
            verdict.confirmed = Confirmed{readingOf(balance_, *taken), port_.backendTime()};
        } else {
            fresh_ = false;
        }
        return verdict;
    }
    const Fate fate = outcome == Outcome::Refused ? Fate::Refused : Fate::Failed;
    verdict.sends.push_back({.entry = entry.id, .attempt = sent.attempt, .fate = fate});
    if (isOwed(entry.change)) {
        // A no holds up nothing else: it is asked again, less and less often, and at each start.
        const std::size_t refusals = fate == Fate::Refused ? static_cast<std::size_t>(entry.refusals) + 1 : 1;
        parkedUntil_[entry.id] = port_.steady() + RefusalPauses[std::min(refusals, RefusalPauses.size()) - 1];
        wakeForParked();
    }
    return verdict;
}

bool BalanceLine::apply(Verdict verdict) {
    ++epoch_;
    last_.reset();
    // A judgement that moves nothing writes nothing: the balance confirmed again, within the same hour of refills.
    const auto known = ledger_.confirmed(balance_);
    if (verdict.sends.empty() && verdict.confirmed && known && known->reading == verdict.confirmed->reading &&
        refillsSince(*known) == 0) {
        confirmedSteady_ = port_.steady();
        return true;
    }
    if (ledger_.settle(balance_, verdict)) {
        if (verdict.confirmed) confirmedSteady_ = port_.steady();
        return true;
    }
    // The save did not keep it, and holds the account as it stood: it is taken up again.
    fresh_ = false;
    pauseThenPump(RetryDelay);
    return false;
}

void BalanceLine::lookSoon() {
    if (std::exchange(lookDue_, true)) return;
    // Often while a send is young, as most land at once; less often once all are past their minute.
    const auto open = openSends();
    const bool young = std::ranges::any_of(open, [this](const OpenSend& o) { return age(*o.send) < Minute; });
    // What a start takes up, or an answer left unclear, is looked at once.
    port_.after(!fresh_ || std::exchange(lookNow_, false) ? 0
                : young                                   ? RetryDelay
                                                          : LookEvery,
                [this] {
                    lookDue_ = false;
                    if (state_ == State::Idle && hasOpen()) read();
                });
}

void BalanceLine::wakeForParked() {
    const double now = port_.steady();
    std::erase_if(parkedUntil_, [now](const auto& parked) { return parked.second <= now; });
    if (parkedUntil_.empty()) return;
    const double until = std::ranges::min(parkedUntil_ | std::views::values);
    if (wakeAt_ && *wakeAt_ <= until && *wakeAt_ > now) return;
    wakeAt_ = until;
    port_.after(until - now + 0.05, [this] {
        wakeAt_.reset();
        pump();
        // A line that was busy then looks again once it is idle; another may be parked for later.
        wakeForParked();
    });
}

void BalanceLine::pauseThenPump(double seconds) {
    if (state_ != State::Idle) return;
    move(Event::Pause);
    port_.after(seconds, [this] {
        move(Event::Wake);
        pump();
    });
}

} // namespace client
