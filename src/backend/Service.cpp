/*
 * Finds the handler for a request's path in a fixed table, runs it under a lock inside a database
 * transaction, and encodes what it returns. Handlers report a refusal through the `code` in their
 * JSON; exceptions are for requests that cannot be understood and for failures, and become 400 and
 * 500. The database and the dice are shared by all requests, and the lock is what keeps the
 * calling threads apart.
 */
#include "backend/Service.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "backend/Opponents.h"
#include "backend/Players.h"
#include "backend/Rankings.h"

namespace backend {
namespace {

// The hub's line holds 22 characters; the notice board 11 lines of 13.
constexpr const char* Announcement = "欢迎来到妖兽行！带上妖兽，一起去冒险吧。";
constexpr const char* NoticeBoard =
    "<div fontcolor=#A3341F>欢迎来到妖兽行！\n</div>"
    "<div fontcolor=#4A3320>山高路远，妖兽相伴。\n愿你一路都有好收获。\n</div>"
    "<div fontcolor=#1F6B55>【新手指南】\n</div>"
    "<div fontcolor=#4A3320>"
    "冒险可得经验和碎片；\n"
    "碎片在背包里合成妖兽；\n"
    "到队伍中让它上阵、升级；\n"
    "再去爬塔、竞技赢钻石。\n"
    "离线也有收益，记得回来。"
    "</div>";
constexpr const char* ChatGroup = "暂无";

/// Gives the reply's JSON object, or a text that is sent plain.
using Handler = std::function<Json(Call&)>;

// The path alone picks the route, so it must be unique in the table: of two entries with one path,
// the second would not be reached even if its method differed.
struct Route {
    std::string_view method;
    std::string_view path;
    Handler handler;
};

/// A handler that serves several paths, told which column or board this one is about.
template <class Function, class Subject>
Handler about(Function function, Subject subject) {
    // Captures copies, because the handler stays in the table long after the arguments of this
    // call are gone.
    return [=](Call& call) { return function(call, subject); };
}

// Has no use for the call, but takes it so that `about` can bind the text like any other subject.
Json fixedText(Call&, const char* text) {
    return withCode(true, {{"data", text}});
}

// A JSON string rather than an object, so `encode` sends the bare digits. Smaller values are
// filled up with zeros to ten digits: 5 becomes `0000000005`.
Json serverTime(Call& call) {
    return fmt::format("{:010}", call.now);
}

// The flag is 0 for everyone; just the code depends on whether the player exists.
Json blacklist(Call& call) {
    return withCode(players::exists(call.db, call.fields.playerid()), {{"blacklist", 0}});
}

/// These name no player, and the rankings list real players only: the entry is checked and not kept.
Json testEntry(Call& call) {
    return withCode(true, {{"fight_value", call.fields.whole("fight_value")}});
}

// Built on the first call and not changed afterwards. The language lets one thread build it while
// others wait, so it can be read without the lock.
const std::vector<Route>& routes() {
    static const std::vector<Route> table{
        {"POST", "/v2/creatplayer.php", players::create},
        {"POST", "/v2/getplayerdata.php", players::pull},
        {"POST", "/v2/updateplayerdata.php", players::push},
        {"POST", "/v2/getroledata.php", players::pullHero},
        {"POST", "/v2/updateroledata.php", players::pushHero},
        {"POST", "/v2/updateitemdata.php", players::pushBag},
        {"POST", "/v2/updatepay.php", players::recordPurchase},

        {"POST", "/v2/AddExp.php", players::addExp},
        {"POST", "/v2/updatelayernum.php", players::setFloor},
        {"POST", "/v2/getgolddata.php", about(players::balance, "gold")},
        {"POST", "/v2/addgold.php", about(players::add, "gold")},
        {"POST", "/v2/reducegold.php", about(players::reduce, "gold")},
        {"POST", "/v2/getcoindata.php", about(players::balance, "coin")},
        {"POST", "/v2/addcoin.php", about(players::add, "coin")},
        {"POST", "/v2/reducecoin.php", about(players::reduce, "coin")},
        {"POST", "/v2/addpowervalue.php", about(players::add, "powerValue")},
        {"POST", "/v2/reducepowervalue.php", about(players::reduce, "powerValue")},

        {"GET", "/v2/getbossdata.php", opponents::boss},
        {"POST", "/v2/addbosstimes.php", about(players::addAttempts, "boss_times")},
        {"POST", "/v2/reducebosstimes.php", about(players::spendAttempt, "boss_times")},
        {"GET", "/v2/getsportdata.php", opponents::arena},
        {"POST", "/v2/addsporttimes.php", about(players::addAttempts, "sport_times")},
        {"POST", "/v2/reducesporttimes.php", about(players::spendAttempt, "sport_times")},

        {"POST", "/v2/updatefightrank.php", about(rankings::upload, rankings::Fight)},
        {"POST", "/v2/updatetowerrank.php", about(rankings::upload, rankings::Tower)},
        {"POST", "/v2/updatebossrank.php", about(rankings::upload, rankings::Boss)},
        {"GET", "/v2/getfightranklist.php", about(rankings::standings, rankings::Fight)},
        {"GET", "/v2/gettowerranklist.php", about(rankings::standings, rankings::Tower)},
        {"GET", "/v2/getbosshurtranklist.php", about(rankings::standings, rankings::Boss)},
        {"GET", "/v2/getranklist.php", about(rankings::top, rankings::Fight)},
        {"POST", "/v2/saveuserdata.php", testEntry},
        {"GET", "/v2/save_rank_value.php", testEntry},

        {"GET", "/v2/getnowtime.php", serverTime},
        {"GET", "/v2/getblacklist.php", blacklist},
        {"GET", "/v2/getmaingonggao.php", about(fixedText, Announcement)},
        {"GET", "/v2/getgonggao.php", about(fixedText, NoticeBoard)},
        {"GET", "/v2/getqq.php", about(fixedText, ChatGroup)},
    };
    return table;
}

Reply encode(const Json& answer) {
    if (answer.is_string()) return {.body = answer};
    // By default `dump` throws on text that is not valid UTF-8. Replacing the bad bytes lets one
    // broken name show oddly instead of failing a whole ranking list.
    return {.body = answer.dump(-1, ' ', false, Json::error_handler_t::replace), .contentType = "application/json"};
}

} // namespace

// Members are set up in the order of their declaration, so `clock_` must stay declared before
// `dice_`, which calls it for a seed. The parameter itself has been moved from by then.
Service::Service(const std::filesystem::path& file, std::function<std::int64_t()> clock)
    : clock_(std::move(clock)), db_(file), dice_(clock_()) {}

Reply Service::answer(const Request& request) {
    const auto route = std::ranges::find(routes(), request.path, &Route::path);
    if (route == routes().end()) return {404, "unknown path"};
    // A known path with the wrong method gets 405 and the method it takes, while an unknown path
    // has already got 404.
    if (route->method != request.method) return {405, fmt::format("this path takes {}", route->method)};

    try {
        // The time is read once, so all that a handler stamps within one request agrees. It is
        // read before the lock is taken, which means that the clock itself must bear calls from
        // several threads at once.
        Call call{db_, Fields(request), clock_(), dice_};
        Reply reply;
        const std::scoped_lock lock(mutex_);
        // Encoding belongs inside the transaction: if it throws, the change is undone along with
        // it, and the client is not told of a failure whose effects were kept. The reply is
        // returned after the transaction has ended.
        db_.transaction([&] { reply = encode(route->handler(call)); });
        return reply;
    } catch (const BadRequest& mistake) {
        // A mistake of the client's goes back to it without a line in the log, unlike the failures
        // below.
        return {400, mistake.what()};
    } catch (const std::exception& error) {
        std::cerr << fmt::format("backend: {} failed: {}\n", route->path, error.what());
        return {500, error.what()};
    }
}

} // namespace backend
