/*
 * Answers the requests that read or change one player's record, heroes, bag and purchases, mostly
 * with a single SQL statement apiece. Changes to the `player` row mostly pass through
 * `updateAsker`, which turns whether a row changed into the reply's code, so an unknown id gives a
 * failed code and needs no lookup first. Nothing is remembered between calls. The methods that
 * read and then write, such as `addExp` and `pushHero`, count on the caller to run the whole call
 * in one transaction.
 */
#include "backend/Players.h"

#include <fmt/format.h>

#include <array>
#include <span>

#include "backend/Secrets.h"
#include "domain/Tables.h"

namespace backend::players {
namespace {

constexpr int MaxAttempts = 8;
/// Ten tenths of an hour add up to a hair under 1.
constexpr double RoundingSlack = 1e-6;

constexpr std::array ClientOwned{"role1",        "role2",        "role3",        "role4",
                                 "role5",        "role1_heroId", "role2_heroId", "role3_heroId",
                                 "role4_heroId", "role5_heroId", "mapid"};
// Reading and writing a hero share this list, so a name added here must be a column of `role` and
// a whole-number field of the push.
constexpr std::array HeroColumns{
    "type",    "hero_order", "level",  "hp",     "hurt",          "start_hp",         "start_hurt",
    "attr_hp", "attr_hurt",  "equip1", "equip2", "addition_time", "addition_time_hp", "addition_time_hurt"};

// The text of a SET clause with the values for its placeholders, which must stand in the same
// order.
struct Assignments {
    std::string sql;
    Database::Values values;
};

/// Sets each of the columns that the request has a field for, and leaves the others as they are.
Assignments sentColumns(const Fields& fields, std::span<const char* const> columns) {
    Assignments sent;
    // A field that was not sent binds null, and `coalesce(NULL, role1)` gives `role1` its old
    // value back. So the clause names the same columns whatever was sent, and is not empty even
    // when nothing was.
    for (const char* column : columns) {
        sent.sql += fmt::format("{0}{1} = coalesce(?, {1})", sent.sql.empty() ? "" : ", ", column);
        sent.values.push_back(fields.has(column) ? Json(fields.whole(column)) : Json());
    }
    return sent;
}

Json updateAsker(Call& call, Assignments set) {
    // The id goes last because the placeholder in WHERE follows those of the SET clause.
    set.values.push_back(call.fields.playerid());
    return withCode(call.db.change(fmt::format("UPDATE player SET {} WHERE playerid = ?", set.sql), set.values));
}

Json selectAsker(Call& call, const std::string& columns) {
    return call.db.row(fmt::format("SELECT {} FROM player WHERE playerid = ?", columns), {call.fields.playerid()});
}

// Adds within the range from 0 to `limit`: 3 plus 10 under a limit of 8 gives 8. What goes over is
// dropped, and the call still succeeds.
Json shift(Call& call, const char* column, const Json& amount, std::int64_t limit) {
    return updateAsker(call, {fmt::format("{0} = max(0, min({0} + ?, ?))", column), {amount, limit}});
}

} // namespace

bool exists(Database& db, std::int64_t playerid) {
    return !db.row("SELECT 1 FROM player WHERE playerid = ?", {playerid}).is_null();
}

// The reply is the one place where the password appears in clear, since the table gets its digest.
Json create(Call& call) {
    const std::string name = call.fields.name();
    const std::string password = secrets::password();
    std::int64_t playerid = secrets::playerid();
    while (exists(call.db, playerid)) playerid = secrets::playerid();

    call.db.change("INSERT INTO player (playerid, name, pwd_digest) VALUES (?, ?, ?)",
                   {playerid, name, secrets::digest(password)});
    return withCode(true, {{"playerid", playerid}, {"pwd", password}});
}

// The last three fields are constants, not columns; the rest come from the row.
Json pull(Call& call) {
    return rowReply(selectAsker(call, fmt::format("name, level, exp, gold, coin, powerValue, layer_num, {}, "
                                                  "0 AS vipLevel, 0 AS fightValue, 0 AS recharge",
                                                  fmt::join(ClientOwned, ", "))));
}

Json push(Call& call) {
    return updateAsker(call, sentColumns(call.fields, ClientOwned));
}

Json balance(Call& call, const char* column) {
    return rowReply(selectAsker(call, column));
}

Json add(Call& call, const char* column) {
    return shift(call, column, call.fields.whole(column), MaxNumber);
}

Json reduce(Call& call, const char* column) {
    // A spend larger than the balance is refused and changes nothing.
    const Json amount = call.fields.whole(column);
    // The balance is tested in the same statement that lowers it. With 5 in hand and 7 to pay,
    // WHERE matches no row, which gives the same failed code as an unknown player.
    return withCode(
        call.db.change(fmt::format("UPDATE player SET {0} = {0} - ? WHERE playerid = ? AND {0} >= ?", column),
                       {amount, call.fields.playerid(), amount}));
}

Json addExp(Call& call) {
    // The posted `levelUpNeedExp` is of the level that the client last saw, so the table decides instead.
    shift(call, "exp", call.fields.whole("addExp"), MaxNumber);
    const Json player = selectAsker(call, "level, exp");
    if (player.is_null()) return withCode(false);

    // The loop pays for one level after another. If levels 1 and 2 cost 100 and 200, a player of
    // level 1 with 350 would end on level 3 with 50 left. At the top level nothing more is taken
    // off, and the experience just gathers.
    int level = domain::levelRow(player.at("level")).level;
    std::int64_t exp = player.at("exp");
    for (; level < domain::MaxLevel && exp >= domain::levelRow(level).exp; ++level) exp -= domain::levelRow(level).exp;
    return updateAsker(call, {"level = ?, exp = ?", {level, exp}});
}

Json setFloor(Call& call) {
    return updateAsker(call, {"layer_num = ?", {call.fields.whole("layer_num")}});
}

// Takes fractions, so half an hour adds half an attempt. At 7.5, two more hours fill it to 8 and
// the rest is lost.
Json addAttempts(Call& call, const char* column) {
    return shift(call, column, call.fields.real(column), MaxAttempts);
}

// Ten additions of 0.1 give 0.9999999999999999, which the slack lets pass as one attempt; `max`
// then keeps the tiny shortfall from going below 0. From 2.5 it leaves 1.5.
Json spendAttempt(Call& call, const char* column) {
    // With no whole attempt left it is refused, and the part of an hour that has gathered stays.
    return withCode(call.db.change(
        fmt::format("UPDATE player SET {0} = max(0, {0} - 1) WHERE playerid = ? AND {0} + ? >= 1", column),
        {call.fields.playerid(), RoundingSlack}));
}

Json attempts(Call& call, const char* column) {
    // The cast cuts off the fraction, so 1.9 shows as 1. The slack must be the one in
    // `spendAttempt`, or the lobby could show an attempt that cannot be spent.
    const Json player = selectAsker(call, fmt::format("CAST({0} + {1} AS INT) AS {0}", column, RoundingSlack));
    return player.is_null() ? withCode(false, {{column, 0}}) : withCode(true, player);
}

Json pullHero(Call& call) {
    return rowReply(call.db.row(
        fmt::format("SELECT roleid, {} FROM role WHERE playerid = ? AND roleid = ?", fmt::join(HeroColumns, ", ")),
        {call.fields.playerid(), call.fields.whole("roleid")}));
}

Json pushHero(Call& call) {
    const Database::Values key{call.fields.playerid(), call.fields.whole("roleid")};
    Assignments set = sentColumns(call.fields, HeroColumns);
    // Must come before the insert, so that an unknown player is not given a hero.
    if (!exists(call.db, call.fields.playerid())) return withCode(false);

    // The first push of a hero makes its row, and for a later one this does nothing. Either way
    // the update below finds a row to fill.
    call.db.change("INSERT OR IGNORE INTO role (playerid, roleid) VALUES (?, ?)", key);
    set.values.insert(set.values.end(), key.begin(), key.end());
    return withCode(
        call.db.change(fmt::format("UPDATE role SET {} WHERE playerid = ? AND roleid = ?", set.sql), set.values));
}

Json pushBag(Call& call) {
    return updateAsker(call, {"items = ?", {call.fields.nested("items")}});
}

// Selecting from `player` yields no row for an unknown id, so nothing is inserted and the code
// says failed.
Json recordPurchase(Call& call) {
    return withCode(call.db.change("INSERT INTO purchase SELECT playerid, ?, ? FROM player WHERE playerid = ?",
                                   {call.fields.whole("payid"), call.now, call.fields.playerid()}));
}

} // namespace backend::players
