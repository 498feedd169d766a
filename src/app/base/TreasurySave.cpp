#include "app/base/Treasury.h"

#include <algorithm>

#include "app/App.h"
#include "server/ServerApp.h"
#include "server/db/LedgerDb.h"

namespace client {

using frameworks::Outcome;

namespace {

/// Entries that cannot be read, told one by one on the console; more are only counted.
constexpr std::size_t MostToldUnreadable = 5;

} // namespace

void Treasury::pumpSoon() {
    if (std::exchange(pumpDue_, true)) return;
    timer_.runOnce([this] {
        pumpDue_ = false;
        pumpAll();
    });
}

void Treasury::pumpAll() {
    if (!load() || app().playerModel.playerid == 0) return;
    // Nothing leaves before the outermost step that wrote it down has been kept.
    if (server::sapp().isWriting()) return pumpSoon();
    giveBackPlays();
    for (auto& [balance, line] : lines_) line.pump();
}

bool Treasury::keep(const std::function<void()>& writes) {
    if (app().step(writes)) return true;
    // The save holds the ledger as it was: it is read again.
    loaded_ = false;
    load();
    return false;
}

void Treasury::store(const Entry& entry) {
    if (entry.given && entry.sends.empty() && !entry.playing) return erase(entry.id);
    server::sapp().ledgerDb.put(server::LedgerDb::Kind::Change, entry.id, Journal::textOf(entry));
}

void Treasury::erase(std::int64_t id) {
    server::sapp().ledgerDb.erase(server::LedgerDb::Kind::Change, id);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

Journal::Entry* Treasury::find(std::int64_t id) {
    const auto found = std::ranges::find(entries_, id, &Entry::id);
    return found == entries_.end() ? nullptr : &*found;
}

void Treasury::moveFromColumn() {
    server::PlayerDb& table = server::sapp().playerDb;
    const auto player = table.localPlayer();
    if (!player) return;
    const auto column = Journal::fromColumn(player->PlayerExpand);
    if (!column) return;
    server::LedgerDb& ledger = server::sapp().ledgerDb;
    app().step([&] {
        for (const auto& [id, text] : column->entries) ledger.put(server::LedgerDb::Kind::Change, id, text);
        std::int64_t highest = 0;
        for (const auto& row : ledger.all(server::LedgerDb::Kind::Change)) highest = std::max(highest, row.key);
        for (const std::string& text : column->news) ledger.put(server::LedgerDb::Kind::News, ++highest, text);
        for (const auto& [balance, confirmed] : column->confirmed) {
            ledger.put(server::LedgerDb::Kind::Balance, static_cast<std::int64_t>(balance), Journal::textOf(confirmed));
        }
        domain::PlayerRecord moved = *player;
        moved.PlayerExpand = column->rest;
        table.save(moved);
    });
}

bool Treasury::load() {
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return false;
    if (loaded_ && failuresSeen_ == app().saveFailures()) return true;
    const bool first = !loaded_ && failuresSeen_ == 0 && entries_.empty() && groups_.empty();
    loaded_ = true;
    failuresSeen_ = app().saveFailures();
    if (first) moveFromColumn();

    // What this run knows of each send, which the save does not hold.
    std::map<std::pair<std::int64_t, int>, double> leftSteady;
    for (const Entry& entry : entries_) {
        for (const Journal::Send& send : entry.sends) {
            if (send.leftSteady) leftSteady[{entry.id, send.attempt}] = *send.leftSteady;
        }
    }
    const double now = steady();
    server::LedgerDb& ledger = server::sapp().ledgerDb;
    entries_.clear();
    std::size_t unreadable = 0;
    for (const auto& row : ledger.all(server::LedgerDb::Kind::Change)) {
        highestId_ = std::max(highestId_, row.key);
        auto entry = Journal::entryFrom(row.body);
        if (!entry || entry->id != row.key) {
            // Told once each, and a long run of them in one line.
            if (toldUnreadable_.insert(row.key).second && toldUnreadable_.size() <= MostToldUnreadable)
                engine::console::print("owed: an entry that cannot be read stays as it was written: {}", row.body);
            ++unreadable;
            continue;
        }
        for (Journal::Send& send : entry->sends) {
            // What the backend may still be at is counted from the time it left, or else from now.
            const auto known = leftSteady.find({entry->id, send.attempt});
            send.leftSteady = known != leftSteady.end() ? known->second : now;
        }
        // What a restart takes up was told as under way already; what it comes to is told when it ends.
        if (!groups_.contains(entry->group))
            groups_[entry->group] = {.told = entry->told, .since = now, .doubted = true, .moved = entry->moved};
        entries_.push_back(std::move(*entry));
    }
    if (first && unreadable > MostToldUnreadable)
        engine::console::print("owed: {} entries in all cannot be read and stay as they were written", unreadable);
    confirmed_.clear();
    for (const auto& row : ledger.all(server::LedgerDb::Kind::Balance)) {
        const auto confirmed = Journal::confirmedFrom(row.body);
        const auto balance =
            std::ranges::find(domain::Balances, static_cast<Balance>(row.key), &domain::BalanceFacts::balance);
        if (confirmed && balance != domain::Balances.end()) confirmed_[balance->balance] = *confirmed;
    }
    news_.clear();
    for (const auto& row : ledger.all(server::LedgerDb::Kind::News)) {
        highestId_ = std::max(highestId_, row.key);
        // News that cannot be read is only not told.
        if (auto news = Journal::newsFrom(row.body)) news_.emplace_back(row.key, std::move(*news));
    }
    // A group whose entries the save did not keep has ended, as the player was told.
    for (auto group = groups_.begin(); group != groups_.end();) {
        if (hasEntries(group->first)) {
            ++group;
            continue;
        }
        if (group->second.onEnd) std::exchange(group->second.onEnd, {})(Outcome::Unknown);
        group = groups_.erase(group);
    }
    for (auto& [balance, line] : lines_) line.reset();
    // What a settlement had yet to tell when the game closed.
    if (first && !news_.empty()) tellNewsSoon();
    return true;
}

} // namespace client
