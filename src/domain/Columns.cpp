/*
 * Describes each record type once, as a list of named columns that can read and write its fields.
 * `column` wraps one field in a getter and a setter, `ColumnList` strings such columns together,
 * and each `columnsOf` builds its record's list on the first call and hands out the same one from
 * then on. `describe` walks a list to print a record, and needs no knowledge of the fields.
 */
#include "domain/Columns.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace domain {
namespace {

/// A column over the field that `reach` finds in a record: a member pointer, or a function.
template <class Record, class Reach>
Column<Record> column(std::string name, Reach reach, Sharing sharing = Sharing::None) {
    using Field = std::remove_reference_t<std::invoke_result_t<Reach, Record&>>;
    // Outside the record there are just two kinds of value: text stays a string, and every other
    // field type travels as a double.
    constexpr bool IsText = std::is_same_v<Field, std::string>;
    using Outside = std::conditional_t<IsText, std::string, double>;

    const auto get = [reach](const Record& record) -> Value {
        return static_cast<Outside>(std::invoke(reach, record));
    };
    const auto set = [reach](Record& record, const Value& value) {
        const auto* given = std::get_if<Outside>(&value);
        if (!given) return;
        if constexpr (IsText) {
            std::invoke(reach, record) = *given;
        } else if (!std::isnan(*given)) {
            // NaN has been kept out, because `std::clamp` would let it through and its cast to an
            // integer is undefined. Clamping has to come before the cast for the same reason. An
            // `int` field given 1e12 ends at 2^29 = 536870912, and one given 3.7 becomes 3.
            constexpr auto Limit = static_cast<double>(FieldLimit<Field>);
            std::invoke(reach, record) = static_cast<Field>(std::clamp(*given, -Limit, Limit));
        }
    };
    double highest = 0;
    // An `int` field gets 2^29. A 64-bit field gets `MaxNumber`, which is smaller than its own
    // limit of 2^53. The setter is therefore more lenient than `holds`: it also takes negative
    // numbers, and larger ones in 64-bit fields.
    if constexpr (!IsText) highest = std::fmin(static_cast<double>(FieldLimit<Field>), static_cast<double>(MaxNumber));
    return {std::move(name), IsText, !IsText, sharing, get, set, highest, std::is_integral_v<Field>};
}

template <class Record>
class ColumnList {
public:
    // Puts `id` first in every list, which is why the lists below do not name it.
    ColumnList() { required("id", &Record::id); }

    template <class Field>
    ColumnList& add(std::string name, Field Record::*field, Sharing sharing = Sharing::None) {
        columns_.push_back(column<Record>(std::move(name), field, sharing));
        return *this;
    }

    template <class Field>
    ColumnList& required(std::string name, Field Record::*field) {
        // `add` has just appended the column, so `back()` is the one to mark.
        add(std::move(name), field).columns_.back().hasDefault = false;
        return *this;
    }

    /// One column for each element of an array, or for a part of each, numbered from 1 within `pattern`.
    template <class Element, std::size_t Count, class Part = std::identity>
    ColumnList& numbered(std::string_view pattern, std::array<Element, Count> Record::*array,
                         Sharing sharing = Sharing::None, Part part = {}) {
        for (std::size_t i = 0; i < Count; ++i) {
            // Captures copies, because the column outlives this loop and its arguments. The
            // reference it returns lets the setter write into the record, and the generic
            // parameter lets the getter pass a const one.
            const auto reach = [=](auto& record) -> auto& {
                return std::invoke(part, (record.*array)[i]);
            };
            columns_.push_back(column<Record>(fmt::format(fmt::runtime(pattern), i + 1), reach, sharing));
        }
        return *this;
    }

    // Empties the list, so it must be the last call of the chain. The temporary list lives until
    // the end of that statement, which is long enough for the move.
    std::vector<Column<Record>> done() { return std::move(columns_); }

private:
    std::vector<Column<Record>> columns_;
};

using enum Sharing;

} // namespace

template <>
const std::vector<Column<LoginRecord>>& columnsOf() {
    // The static is initialised once, even when threads race for it, and stays const. Pointers to
    // its columns, such as those in a `Patch`, thus remain valid. The other lists work the same
    // way.
    static const auto columns = ColumnList<LoginRecord>().numbered("player{}", &LoginRecord::players).done();
    return columns;
}

template <>
const std::vector<Column<PlayerRecord>>& columnsOf() {
    using R = PlayerRecord;
    // The order of the calls is the order of the table's columns. The team makes two runs, first
    // `role1`, `role2` and so on, then `role1_heroId` and its followers, since each `numbered`
    // call walks the whole array for one part of a slot. Only `id` and `playerid` have no default.
    static const auto columns = ColumnList<R>()
                                    .required("playerid", &R::playerid)
                                    .add("uuid", &R::uuid)
                                    .add("pwd", &R::pwd)
                                    .add("name", &R::name, BackendOwned)
                                    .add("createTime", &R::createTime)
                                    .add("updateTime", &R::updateTime)
                                    .add("loginTime", &R::loginTime)
                                    .add("logoutTime", &R::logoutTime)
                                    .add("level", &R::level, BackendOwned)
                                    .add("exp", &R::exp, BackendOwned)
                                    .add("gold", &R::gold, BackendOwned)
                                    .add("coin", &R::coin, BackendOwned)
                                    .add("recharge", &R::recharge, BackendOwned)
                                    .add("vipLevel", &R::vipLevel, BackendOwned)
                                    .add("fightValue", &R::fightValue, BackendOwned)
                                    .add("powerValue", &R::powerValue, BackendOwned)
                                    .numbered("role{}", &R::team, ClientOwned, &TeamSlot::role)
                                    .numbered("role{}_heroId", &R::team, ClientOwned, &TeamSlot::heroId)
                                    .add("layer_num", &R::layer_num, BackendOwned)
                                    .add("mapid", &R::mapid, ClientOwned)
                                    .add("PlayerExpand", &R::PlayerExpand)
                                    .add("invalid", &R::invalid)
                                    .done();
    return columns;
}

template <>
const std::vector<Column<RoleRecord>>& columnsOf() {
    using R = RoleRecord;
    // `hurt` is marked to be pushed but never taken from a pull, unlike `hp` beside it. The skills
    // carry no mark, unlike the equipment.
    static const auto columns = ColumnList<R>()
                                    .add("playerid", &R::playerid)
                                    .add("type", &R::type, ClientOwned)
                                    .add("hero_order", &R::hero_order, ClientOwned)
                                    .add("start_hp", &R::start_hp, ClientOwned)
                                    .add("start_hurt", &R::start_hurt, ClientOwned)
                                    .add("attr_hp", &R::attr_hp, ClientOwned)
                                    .add("attr_hurt", &R::attr_hurt, ClientOwned)
                                    .add("addition_time", &R::addition_time, ClientOwned)
                                    .add("addition_time_hp", &R::addition_time_hp, ClientOwned)
                                    .add("addition_time_hurt", &R::addition_time_hurt, ClientOwned)
                                    .add("createTime", &R::createTime)
                                    .add("updateTime", &R::updateTime)
                                    .add("level", &R::level, ClientOwned)
                                    .add("hp", &R::hp, ClientOwned)
                                    .add("hurt", &R::hurt, PushedOnly)
                                    .numbered("equip{}", &R::equips, ClientOwned)
                                    .numbered("skill{}", &R::skills)
                                    .add("status", &R::status)
                                    .add("RoleExpand", &R::RoleExpand)
                                    .add("invalid", &R::invalid)
                                    .done();
    return columns;
}

template <>
const std::vector<Column<ItemRecord>>& columnsOf() {
    using R = ItemRecord;
    // No column here is marked as shared, so the marks let nothing of an item be pushed or pulled.
    static const auto columns = ColumnList<R>()
                                    .add("playerId", &R::playerId)
                                    .add("itemId", &R::itemId)
                                    .add("type", &R::type)
                                    .add("itemCount", &R::itemCount)
                                    .add("status", &R::status)
                                    .add("createTime", &R::createTime)
                                    .add("updateTime", &R::updateTime)
                                    .add("ItemExpand", &R::ItemExpand)
                                    .add("invalid", &R::invalid)
                                    .done();
    return columns;
}

template <class Record>
std::string describe(const Record& record) {
    std::vector<std::string> fields;
    for (const auto& column : columnsOf<Record>()) {
        if (column.name == "pwd") continue;
        std::visit([&](const auto& value) { fields.push_back(fmt::format("{} = {}", column.name, value)); },
                   column.get(record));
    }
    // Doubled braces print as single ones, and the pair inside them takes the joined fields.
    return fmt::format("{{{}}}", fmt::join(fields, ", "));
}

// The template's body is visible in this file alone, so each record type described elsewhere needs
// its line here, or the program will not link. These lines must follow the `columnsOf`
// specialisations that they use.
template std::string describe(const PlayerRecord&);
template std::string describe(const RoleRecord&);
template std::string describe(const ItemRecord&);

} // namespace domain
