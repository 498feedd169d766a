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

std::int64_t integer(const Json& object, const char* key, std::optional<std::int64_t> otherwise = std::nullopt) {
    const auto found = object.find(key);
    if (found == object.end() && otherwise) return *otherwise;
    if (found == object.end() || !found->is_number_integer()) throw Unreadable{};
    return found->get<std::int64_t>();
}

int smallInteger(const Json& object, const char* key, std::optional<std::int64_t> otherwise = std::nullopt) {
    const std::int64_t value = integer(object, key, otherwise);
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
    throw Unreadable{};
}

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

// "leftAt", which earlier games wrote, was the device's time, which may have been set wrong: it is not read.
Journal::Entry entryFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    Journal::Entry entry{.id = integer(json, "id"),
                         .group = integer(json, "group", 0),
                         .change = {balanceNamed(text(json, "balance")), integer(json, "amount")},
                         .shortage = text(json, "shortage"),
                         .told = text(json, "told"),
                         .sent = flag(json, "sent"),
                         .sentAt = optionalInteger(json, "sentAt"),
                         .watched = flag(json, "watched"),
                         .refusals = smallInteger(json, "refusals", 0),
                         .playing = flag(json, "playing")};
    if (entry.id <= 0 || entry.refusals < 0) throw Unreadable{};
    if (entry.group == 0) entry.group = entry.id;
    if (const auto goods = json.find("goods"); goods != json.end()) {
        if (!goods->is_array()) throw Unreadable{};
        for (const Json& item : *goods) entry.goods.push_back(goodsFrom(item));
    }
    if (const auto before = json.find("before"); before != json.end()) {
        if (!before->is_array() || before->size() != 2 || !(*before)[0].is_number_integer() ||
            !(*before)[1].is_number_integer()) {
            throw Unreadable{};
        }
        entry.before = Reading{(*before)[0].get<std::int64_t>(), (*before)[1].get<std::int64_t>()};
    }
    if (!isReal(entry.change, entry.goods)) throw Unreadable{};
    return entry;
}

Journal::News newsFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    Journal::News news{.text = text(json, "text")};
    if (const auto moved = json.find("moved"); moved != json.end()) {
        if (!moved->is_object()) throw Unreadable{};
        for (const auto& [name, amount] : moved->items()) {
            if (!amount.is_number_integer()) throw Unreadable{};
            news.moved[balanceNamed(name)] = amount.get<std::int64_t>();
        }
    }
    return news;
}

Json toJson(const Journal::News& news) {
    Json moved = Json::object();
    for (const auto& [balance, amount] : news.moved) moved[std::string(nameOf(balance))] = amount;
    return {{"text", news.text}, {"moved", std::move(moved)}};
}

Json toJson(const Journal::Entry& entry) {
    Json goods = Json::array();
    for (const Goods& item : entry.goods) goods.push_back(toJson(item));
    Json json{{"id", entry.id},
              {"group", entry.group},
              {"balance", nameOf(entry.change.balance)},
              {"amount", entry.change.amount},
              {"goods", std::move(goods)},
              {"shortage", entry.shortage},
              {"told", entry.told},
              {"sent", entry.sent}};
    if (entry.before) json["before"] = {entry.before->value, entry.before->level};
    if (entry.sentAt) json["sentAt"] = *entry.sentAt;
    if (entry.watched) json["watched"] = true;
    if (entry.playing) json["playing"] = true;
    if (entry.refusals != 0) json["refusals"] = entry.refusals;
    return json;
}

} // namespace

namespace {

/// The column's members other than the list and the news, as a JSON object; nothing when it cannot be read or its
/// list is not a list.
std::optional<std::string> othersOf(const std::string& expand) {
    Json column = expand.empty() ? Json::object() : Json::parse(expand, nullptr, false);
    if (!column.is_object()) return std::nullopt;
    // A list that is not a list is never written over; the start refuses such a save.
    if (column.contains(OwedKey) && !column[OwedKey].is_array()) return std::nullopt;
    column.erase(OwedKey);
    column.erase(NewsKey);
    return column.dump();
}

} // namespace

Journal Journal::read(const std::string& expand) {
    Journal journal;
    const Json column = Json::parse(expand, nullptr, false);
    if (!column.is_object()) return journal;
    if (const auto list = column.find(OwedKey); list != column.end() && list->is_array()) {
        for (const Json& item : *list) {
            // A new entry must not take the id of one that waits, or of one that cannot be read.
            if (item.is_object() && item.contains("id") && item.at("id").is_number_integer())
                journal.highestId = std::max(journal.highestId, item.at("id").get<std::int64_t>());
            if (journal.entries.size() == TakenUp) {
                journal.waiting.push_back(item.dump());
                continue;
            }
            try {
                Entry entry = entryFrom(item);
                (entry.playing ? journal.playing : journal.entries).push_back(std::move(entry));
            } catch (const Unreadable&) {
                journal.unreadable.push_back(item.dump());
            }
        }
    }
    // News that cannot be read is only not told.
    if (const auto list = column.find(NewsKey); list != column.end() && list->is_array()) {
        for (const Json& item : *list) {
            try {
                journal.news.push_back(newsFrom(item));
            } catch (const Unreadable&) {
            }
        }
    }
    if (const auto others = othersOf(expand)) {
        journal.source_ = expand;
        journal.others_ = *others;
    }
    return journal;
}

std::optional<std::string> Journal::writeInto(const std::string& expand) {
    if (source_.empty() || expand != source_) {
        const auto others = othersOf(expand);
        if (!others) return std::nullopt;
        others_ = *others;
    }
    // What waits, and what cannot be read, is written back as it was read, without being read again.
    std::string list;
    const auto append = [&list](const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    for (const Entry& entry : entries) append(toJson(entry).dump());
    for (const Entry& entry : playing) append(toJson(entry).dump());
    for (const std::string& raw : waiting) append(raw);
    for (const std::string& raw : unreadable) append(raw);
    Json told = Json::array();
    for (const News& item : news) told.push_back(toJson(item));

    // The two members go first, as a JSON object's keys are written in order.
    std::string members;
    if (!told.empty()) members = fmt::format(R"("{}":{})", NewsKey, told.dump());
    if (!list.empty()) members += fmt::format(R"({}"{}":[{}])", members.empty() ? "" : ",", OwedKey, list);
    const std::string_view rest = std::string_view(others_).substr(1); // past the brace
    source_ = "{" + members + (members.empty() || rest == "}" ? "" : ",") + std::string(rest);
    return source_;
}

} // namespace client
