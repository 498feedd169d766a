/*
 * Turns the ledger's rows into JSON text and back, and splits an earlier game's column into such
 * rows. Reading is strict: small field readers throw `Unreadable` at a wrong type or range,
 * `entryFrom` and `newsFrom` build on them, and `parsed` turns the throw into an empty result, so
 * one bad field fails its row. Confirmed balances are checked without that exception. Writing runs
 * through the `toJson` overloads. `fromColumn` copies the entries as they are and reads them just
 * to find balances.
 */
#include "app/base/Journal.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include <limits>

namespace client {

using Json = nlohmann::json;

namespace {

const std::string OwedKey{domain::OwedKey};
const std::string NewsKey{domain::NewsKey};

/// Thrown for an entry that is not as this game writes them.
struct Unreadable {};

// `otherwise` stands in for a missing key only: a key that holds a string or 3.5 throws, default
// or not. Without a default the key is required.
std::int64_t integer(const Json& object, const char* key, std::optional<std::int64_t> otherwise = std::nullopt) {
    const auto found = object.find(key);
    if (found == object.end() && otherwise) return *otherwise;
    if (found == object.end() || !found->is_number_integer()) throw Unreadable{};
    return found->get<std::int64_t>();
}

int smallInteger(const Json& object, const char* key, std::optional<std::int64_t> otherwise = std::nullopt) {
    const std::int64_t value = integer(object, key, otherwise);
    // Checked before the cast, which would otherwise change the number: 2147483648 fits 64 bits
    // but makes the entry unreadable.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) throw Unreadable{};
    return static_cast<int>(value);
}

std::string text(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_string()) throw Unreadable{};
    return found->get<std::string>();
}

bool flag(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if (!found->is_boolean()) throw Unreadable{};
    return found->get<bool>();
}

Balance balanceNamed(const std::string& name) {
    const auto found = std::ranges::find(domain::Balances, name, &domain::BalanceFacts::name);
    if (found == domain::Balances.end()) throw Unreadable{};
    return found->balance;
}

/// By `goods::Play`; earlier saves wrote none.
constexpr std::array<std::string_view, 4> PlayNames{"", "walk", "boss", "arena"};

// The place in `PlayNames` is the enum's value, so the array's order must follow `goods::Play`:
// "boss" at index 2 becomes the value 2. A missing "play" arrives as empty text and yields index
// 0.
goods::Play playNamed(const std::string& name) {
    const auto found = std::ranges::find(PlayNames, name);
    if (found == PlayNames.end()) throw Unreadable{};
    return static_cast<goods::Play>(found - PlayNames.begin());
}

// The kinds of goods keep the names that earlier saves wrote.
Goods goodsFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    const std::string kind = text(json, "kind");
    if (kind == "live") return goods::Live{playNamed(text(json, "play"))};
    if (kind == "loss") return goods::Loss{};
    if (kind == "items") return goods::BagItems{smallInteger(json, "id"), smallInteger(json, "count")};
    if (kind == "grant") return goods::Grant{balanceNamed(text(json, "balance")), integer(json, "count")};
    if (kind == "level") return goods::HeroLevel{smallInteger(json, "id"), smallInteger(json, "count")};
    if (kind == "strengthening") {
        return goods::Strengthening{smallInteger(json, "id"), smallInteger(json, "count"),
                                    smallInteger(json, "stones", 0)};
    }
    // One unknown kind makes the entire entry unreadable, so that no change is acted on with part
    // of its goods.
    throw Unreadable{};
}

// Each kind writes the same three keys, and some add their own. `goodsFrom` must know each name
// written here, or the entry cannot be read back. Live and loss have no id or count: zeros fill
// the keys, and the reader skips them.
Json toJson(const Goods& goods) {
    const auto item = [](std::string_view kind, std::int64_t id, std::int64_t count) {
        return Json{{"kind", kind}, {"id", id}, {"count", count}};
    };
    return std::visit(
        [&]<class Kind>(const Kind& g) -> Json {
            if constexpr (std::is_same_v<Kind, goods::Live>) {
                Json json = item("live", 0, 0);
                if (g.play != goods::Play::Unknown) json["play"] = PlayNames.at(static_cast<std::size_t>(g.play));
                return json;
            }
            if constexpr (std::is_same_v<Kind, goods::Loss>) return item("loss", 0, 0);
            if constexpr (std::is_same_v<Kind, goods::BagItems>) return item("items", g.itemId, g.count);
            if constexpr (std::is_same_v<Kind, goods::Grant>) {
                // The amount goes under "count", which `goodsFrom` reads as 64 bits for this kind
                // alone.
                Json json = item("grant", 0, g.amount);
                json["balance"] = nameOf(g.balance);
                return json;
            }
            if constexpr (std::is_same_v<Kind, goods::HeroLevel>) return item("level", g.hero, g.level);
            if constexpr (std::is_same_v<Kind, goods::Strengthening>) {
                Json json = item("strengthening", g.hero, g.stage);
                json["stones"] = g.stones;
                return json;
            }
        },
        goods);
}

std::optional<std::int64_t> optionalInteger(const Json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    return integer(object, key);
}

/// What balances moved by, under "moved"; none when it is left out.
std::map<Balance, std::int64_t> movedFrom(const Json& json) {
    std::map<Balance, std::int64_t> moved;
    const auto found = json.find("moved");
    if (found == json.end()) return moved;
    if (!found->is_object()) throw Unreadable{};
    for (const auto& [name, amount] : found->items()) {
        if (!amount.is_number_integer()) throw Unreadable{};
        moved[balanceNamed(name)] = amount.get<std::int64_t>();
    }
    return moved;
}

Json toJson(const std::map<Balance, std::int64_t>& moved) {
    Json json = Json::object();
    for (const auto& [balance, amount] : moved) json[std::string(nameOf(balance))] = amount;
    return json;
}

// `leftSteady` stays out, since a steady clock's reading means nothing to another run.
Json sendJson(const Journal::Send& send) {
    Json json{{"attempt", send.attempt}};
    if (send.sentAt) json["sentAt"] = *send.sentAt;
    return json;
}

Journal::Send sendFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    Journal::Send send{.attempt = smallInteger(json, "attempt", 1), .sentAt = optionalInteger(json, "sentAt")};
    // An attempt of 3 spoils the entry, while a send without the key counts as the first.
    if (send.attempt != 1 && send.attempt != 2) throw Unreadable{};
    return send;
}

// Earlier games wrote one send as "sent" with "sentAt", and a change judged not made as "watched". "leftAt", the
// device's time, which may have been set anywhere, is not read.
Journal::Entry entryFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    Journal::Entry entry{.id = integer(json, "id"),
                         .group = integer(json, "group", 0),
                         .change = {balanceNamed(text(json, "balance")), integer(json, "amount")},
                         .shortage = text(json, "shortage"),
                         .told = text(json, "told"),
                         .refusals = smallInteger(json, "refusals", 0),
                         .given = flag(json, "given"),
                         .playing = flag(json, "playing"),
                         .moved = movedFrom(json)};
    if (entry.id <= 0 || entry.refusals < 0) throw Unreadable{};
    // An entry without a group stands alone under its own number: id 7 gives group 7.
    if (entry.group == 0) entry.group = entry.id;
    if (const auto goods = json.find("goods"); goods != json.end()) {
        if (!goods->is_array()) throw Unreadable{};
        for (const Json& item : *goods) entry.goods.push_back(goodsFrom(item));
    }
    // A present "sends" wins over the old flags, even when it is empty. They are consulted only
    // for an entry without the key.
    if (const auto sends = json.find("sends"); sends != json.end()) {
        if (!sends->is_array() || sends->size() > 2) throw Unreadable{};
        for (const Json& send : *sends) entry.sends.push_back(sendFrom(send));
    } else if (flag(json, "sent") || flag(json, "watched")) {
        entry.sends.push_back({.sentAt = optionalInteger(json, "sentAt")});
        // Something owed that was judged not made was sent again under another entry: should this one land too,
        // the second making is taken back.
        if (flag(json, "watched") && isOwed(entry.change)) entry.given = true;
    }
    // Last, since the check weighs the change and its goods together and needs both read.
    if (!isReal(entry.change, entry.goods)) throw Unreadable{};
    return entry;
}

Journal::News newsFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    return {.text = text(json, "text"), .moved = movedFrom(json)};
}

Json toJson(const Journal::News& news) {
    return {{"text", news.text}, {"moved", toJson(news.moved)}};
}

// False flags, zero refusals and an empty `moved` are left out, as the reader takes a missing key
// for just that. "sends" is written even when empty, which keeps the reader off the old flags.
Json toJson(const Journal::Entry& entry) {
    Json goods = Json::array();
    for (const Goods& item : entry.goods) goods.push_back(toJson(item));
    Json sends = Json::array();
    for (const Journal::Send& send : entry.sends) sends.push_back(sendJson(send));
    Json json{{"id", entry.id},
              {"group", entry.group},
              {"balance", nameOf(entry.change.balance)},
              {"amount", entry.change.amount},
              {"goods", std::move(goods)},
              {"shortage", entry.shortage},
              {"told", entry.told},
              {"sends", std::move(sends)}};
    if (entry.given) json["given"] = true;
    if (entry.playing) json["playing"] = true;
    if (entry.refusals != 0) json["refusals"] = entry.refusals;
    if (!entry.moved.empty()) json["moved"] = toJson(entry.moved);
    return json;
}

// Reads [value, level] or [value, level, time]: [1200, 5] gives a value of 1200 at level 5 with
// its time unknown. Any other shape gives nothing instead of throwing, because the public
// `confirmedFrom` catches nothing.
std::optional<Journal::Confirmed> confirmedFrom(const Json& json) {
    if (!json.is_array() || json.size() < 2 || json.size() > 3) return std::nullopt;
    for (const Json& number : json) {
        if (!number.is_number_integer()) return std::nullopt;
    }
    Journal::Confirmed confirmed{.reading = {json[0].get<std::int64_t>(), json[1].get<std::int64_t>()}};
    if (json.size() == 3) confirmed.at = json[2].get<std::int64_t>();
    if (std::abs(confirmed.reading.value) > LargestAmount || confirmed.reading.level < 0) return std::nullopt;
    return confirmed;
}

// Two kinds of failure end alike: `Unreadable` from the readers, and the library's own exceptions,
// such as the one for text that is not JSON.
template <class Record>
std::optional<Record> parsed(const std::string& text, Record (*from)(const Json&)) {
    try {
        return from(Json::parse(text));
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Journal::Entry> Journal::entryFrom(const std::string& text) {
    // `client::` is needed, as the bare name would find this class's own function, which takes
    // text.
    return parsed<Entry>(text, &client::entryFrom);
}

std::string Journal::textOf(const Entry& entry) {
    return toJson(entry).dump();
}

std::optional<Journal::Confirmed> Journal::confirmedFrom(const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which is no array and so gives
    // nothing.
    return client::confirmedFrom(Json::parse(text, nullptr, false));
}

std::string Journal::textOf(const Confirmed& confirmed) {
    // Two numbers in braces make a JSON array, and a third is added only for a known time. The
    // reader tells the two forms apart by size.
    Json json{confirmed.reading.value, confirmed.reading.level};
    if (confirmed.at) json.push_back(*confirmed.at);
    return json.dump();
}

std::optional<Journal::News> Journal::newsFrom(const std::string& text) {
    return parsed<News>(text, &client::newsFrom);
}

std::string Journal::textOf(const News& news) {
    return toJson(news).dump();
}

std::optional<Journal::Column> Journal::fromColumn(const std::string& expand) {
    Json column = Json::parse(expand, nullptr, false);
    if (!column.is_object() || !(column.contains(OwedKey) || column.contains(NewsKey))) return std::nullopt;
    const Json owed = column.value(OwedKey, Json::array());
    // A list that is not a list is never written over; the start refuses such a save.
    if (!owed.is_array()) return std::nullopt;
    Column moved;
    std::map<Balance, std::int64_t> newestSent;
    // The highest number is found in a pass of its own, because an unnumbered entry may stand
    // before the largest id. In a list of 4, unnumbered, 9, the middle one becomes 10, and a
    // second such entry would become 11.
    std::int64_t highest = 0;
    for (const Json& item : owed) {
        if (item.is_object() && item.contains("id") && item.at("id").is_number_integer())
            highest = std::max(highest, item.at("id").get<std::int64_t>());
    }
    for (const Json& item : owed) {
        const bool numbered = item.is_object() && item.contains("id") && item.at("id").is_number_integer() &&
                              item.at("id").get<std::int64_t>() > 0;
        // One that cannot be read keeps a number of its own, past every other.
        const std::int64_t id = numbered ? item.at("id").get<std::int64_t>() : ++highest;
        // Stored before the attempt to read it, so an entry that throws below still gets its row.
        moved.entries.emplace_back(id, item.dump());
        // The balance as the newest change that left found it, which every verdict since kept up to date.
        try {
            const Entry entry = client::entryFrom(item);
            const auto before = item.find("before");
            if (entry.sends.empty() || before == item.end()) continue;
            const auto confirmed = client::confirmedFrom(*before);
            // The largest id wins whatever the order of the list: with gold entries 3 and 8 both
            // sent, the balance before 8 stays. A balance not met yet starts at 0, below every
            // readable id.
            if (!confirmed || newestSent[entry.change.balance] > entry.id) continue;
            newestSent[entry.change.balance] = entry.id;
            moved.confirmed[entry.change.balance] = *confirmed;
        } catch (const Unreadable&) {
        }
    }
    if (const auto news = column.find(NewsKey); news != column.end() && news->is_array()) {
        for (const Json& item : *news) moved.news.push_back(item.dump());
    }
    // Only now, as `news` points into `column`. What remains, with any keys unknown here, is
    // handed back as the rest.
    column.erase(OwedKey);
    column.erase(NewsKey);
    moved.rest = column.dump();
    return moved;
}

} // namespace client
