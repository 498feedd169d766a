/*
 * Keeps one score for a player on a board and works out the places whenever a list is asked for,
 * so no stored place can go stale. `upload` writes the rows; `top` and `standings` both read them
 * through the `Places` query, which keeps a player's own place in step with the list.
 */
#include "backend/Rankings.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/Players.h"

namespace backend::rankings {
namespace {

constexpr int ListLength = 50;
constexpr std::array Titles{"初出茅庐", "小有名气", "御兽好手", "威震一方", "一代宗师", "万妖之王"};
constexpr const char* Unranked = "未上榜";

// Its one placeholder is the board, so that value comes first wherever this is embedded. Scores
// are rounded before the cast, which alone would turn 99.6 into 99.
constexpr const char* Places = R"(
    SELECT playerid, name, CAST(round(score) AS INT) AS score,
           row_number() OVER (ORDER BY score DESC, since, serial) AS place
    FROM ranking JOIN player USING (playerid) WHERE board = ?)";

// Counts the steps that the score has reached. On the fight board 499 reaches none and gets the
// first title, 500 gets the second, and 60000 the last. There must be one title more than there
// are steps.
const char* titleFor(const Board& board, std::int64_t score) {
    return Titles.at(std::ranges::upper_bound(board.titleSteps, score) - board.titleSteps.begin());
}

} // namespace

Json upload(Call& call, const Board& board) {
    const std::int64_t playerid = call.fields.playerid();
    double score = call.fields.real(board.field);
    if (!players::exists(call.db, playerid)) return withCode(false);

    const Json before =
        call.db.row("SELECT score FROM ranking WHERE board = ? AND playerid = ?", {board.field, playerid});
    if (!before.is_null()) {
        const double old = before.at("score");
        if (board.cumulative) score = std::min<double>(old + score, MaxNumber);
        if (score == old) return withCode(true); // looking at the list again must not cost a tied place
    }
    // A changed score takes the place of the old one, even a higher one, and its time starts anew,
    // so among equals the player now stands behind those who were there before.
    return withCode(
        call.db.change("REPLACE INTO ranking VALUES (?, ?, ?, ?)", {board.field, playerid, score, call.now}));
}

Json top(Call& call, const Board& board) {
    const std::string sql =
        fmt::format("SELECT name, score AS {} FROM ({}) ORDER BY place LIMIT ?", board.field, Places);
    return withCode(true, {{"data", call.db.rows(sql, {board.field, ListLength})}});
}

Json standings(Call& call, const Board& board) {
    const std::int64_t playerid = call.fields.playerid();
    // The id is filtered outside the numbered query; inside it, the player would be the sole row
    // and come first.
    Json own =
        call.db.row(fmt::format("SELECT place, score FROM ({}) WHERE playerid = ?", Places), {board.field, playerid});
    if (own.is_null()) own = {{"place", Unranked}, {"score", 0}};

    Json reply = top(call, board);
    reply["rank_num"] = own.at("place");
    reply["level_name"] = titleFor(board, own.at("score"));
    reply[fmt::format("my_{}", board.field)] = own.at("score");
    // An unknown player still gets the list, under a failed code.
    return withCode(players::exists(call.db, playerid), reply);
}

} // namespace backend::rankings
