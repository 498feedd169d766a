#include "app/base/Journal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include <limits>

namespace client {

using Json = nlohmann::json;

namespace {

constexpr std::string_view Key = "owed";

constexpr std::array<std::pair<Balance, std::string_view>, 7> Names{{
    {Balance::Gold, "gold"},
    {Balance::Coin, "coin"},
    {Balance::Stamina, "powerValue"},
    {Balance::Exp, "exp"},
    {Balance::Floor, "layer_num"},
    {Balance::BossAttempts, "boss_times"},
    {Balance::SportAttempts, "sport_times"},
}};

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
    const auto found = std::ranges::find(Names, name, &std::pair<Balance, std::string_view>::second);
    if (found == Names.end()) throw Unreadable{};
    return found->first;
}

// The kinds of goods keep the names that earlier saves wrote.
Goods goodsFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    const std::string kind = text(json, "kind");
    if (kind == "live") return goods::Live{};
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
            if constexpr (std::is_same_v<Kind, goods::Live>) return item("live", 0, 0);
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

Journal::Entry entryFrom(const Json& json) {
    if (!json.is_object()) throw Unreadable{};
    Journal::Entry entry{.id = integer(json, "id"),
                         .group = integer(json, "group", 0),
                         .change = {balanceNamed(text(json, "balance")), integer(json, "amount")},
                         .shortage = text(json, "shortage"),
                         .told = text(json, "told"),
                         .sent = flag(json, "sent"),
                         .leftAt = integer(json, "leftAt", 0),
                         .refusals = smallInteger(json, "refusals", 0)};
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
    return entry;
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
    if (entry.leftAt != 0) json["leftAt"] = entry.leftAt;
    if (entry.refusals != 0) json["refusals"] = entry.refusals;
    return json;
}

} // namespace

std::string_view nameOf(Balance balance) {
    return std::ranges::find(Names, balance, &std::pair<Balance, std::string_view>::first)->second;
}

Journal Journal::read(const std::string& expand) {
    Journal journal;
    const Json column = Json::parse(expand, nullptr, false);
    if (!column.is_object()) return journal;
    const auto list = column.find(Key);
    if (list == column.end()) return journal;
    if (!list->is_array()) {
        journal.unreadable.push_back(list->dump());
        return journal;
    }
    for (const Json& item : *list) {
        try {
            journal.entries.push_back(entryFrom(item));
        } catch (const Unreadable&) {
            journal.unreadable.push_back(item.dump());
        }
    }
    return journal;
}

std::optional<std::string> Journal::writeInto(const std::string& expand) const {
    Json column = expand.empty() ? Json::object() : Json::parse(expand, nullptr, false);
    if (!column.is_object()) return std::nullopt;
    Json list = Json::array();
    for (const Entry& entry : entries) list.push_back(toJson(entry));
    for (const std::string& raw : unreadable) list.push_back(Json::parse(raw, nullptr, false));
    // A list that was not a list at all stays as it was, with nothing added.
    const bool listUnreadable = !unreadable.empty() && column.contains(Key) && !column[std::string(Key)].is_array();
    if (listUnreadable) return entries.empty() ? std::optional(expand) : std::nullopt;
    if (list.empty()) {
        column.erase(std::string(Key));
    } else {
        column[std::string(Key)] = std::move(list);
    }
    return column.dump();
}

} // namespace client
