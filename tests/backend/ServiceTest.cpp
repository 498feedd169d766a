/*
 * Covers the general replies of the service: time and notices, unknown players, and requests it
 * refuses. Where nothing may change, a test keeps the bytes of the database file and compares them
 * after the last request. An unknown player is answered with status 200 and code 0, whereas a
 * malformed request gets an HTTP error status.
 */
#include <fmt/format.h>

#include <regex>

#include "backend/BackendTest.h"
#include "engine/core/Utf8.h"

namespace backend {
namespace {

using Service = BackendTest;

TEST_F(Service, TellsTheTimeAndTheNotices) {
    now += 5;
    EXPECT_EQ(ask(port, "/v2/getnowtime.php").body, "1700000005");
    EXPECT_EQ(get("getqq", 0)["data"], "暂无");
    EXPECT_EQ(get("getblacklist", join())["blacklist"], 0);
    // Lengths are counted in characters, since a Chinese character takes three bytes in UTF-8.
    EXPECT_LE(engine::utf8::length(get("getmaingonggao", 0).at("data").get<std::string>()), 22u);

    // Markup is stripped first, so only the text between the tags counts towards the length of a
    // line.
    std::istringstream board(
        std::regex_replace(get("getgonggao", 0).at("data").get<std::string>(), std::regex("<[^>]*>"), ""));
    int lines = 0;
    for (std::string line; std::getline(board, line); ++lines) EXPECT_LE(engine::utf8::length(line), 12u) << line;
    EXPECT_THAT(lines, testing::AllOf(testing::Gt(0), testing::Le(11)));
}

TEST_F(Service, AnUnknownPlayerGetsCodeZeroAndLeavesNoTrace) {
    // The database holds a single player, so the next number belongs to nobody.
    const std::int64_t stranger = join() + 1;
    const std::string before = contentsOf(file());
    // One body carries the members that the different paths ask for, so a code of 0 is due to the
    // player and not to a missing field.
    Json fields{{"items", Json::object()}};
    for (const char* field : {"roleid", "payid", "addExp", "gold", "coin", "powerValue", "layer_num", "boss_times",
                              "sport_times", "fight_value", "hurt_value"}) {
        fields[field] = 1;
    }

    for (const char* path :
         {"getplayerdata",    "updateplayerdata", "getroledata",     "updateroledata", "updateitemdata",
          "updatepay",        "AddExp",           "updatelayernum",  "getgolddata",    "addgold",
          "reducegold",       "getcoindata",      "addcoin",         "reducecoin",     "addpowervalue",
          "reducepowervalue", "addbosstimes",     "reducebosstimes", "addsporttimes",  "reducesporttimes",
          "updatefightrank",  "updatetowerrank",  "updatebossrank"}) {
        EXPECT_EQ(post(path, stranger, fields)["code"], 0) << path;
    }
    // The screens that ask with GET do not look at `code`, so they get their members all the same.
    EXPECT_THAT(get("getblacklist", 0), Has({{"code", 0}, {"blacklist", 0}}));
    EXPECT_THAT(get("getbossdata", 0), Has({{"code", 0}, {"boss_times", 0}}));
    EXPECT_THAT(get("getsportdata", 0), Has({{"code", 0}, {"sport_times", 0}}));
    EXPECT_THAT(get("gettowerranklist", 0), Has({{"code", 0}, {"data", Json::array()}}));
    EXPECT_TRUE(contentsOf(file()) == before);
}

TEST_F(Service, ABadRequestIsRefusedAndChangesNothing) {
    const std::int64_t me = join();
    const std::string before = contentsOf(file());
    // Doubled braces stand for single ones in the format, so a gold member of 5 gives an object
    // with the playerid followed by "gold":5.
    const auto mine = [&](const std::string& members) { return fmt::format(R"({{"playerid":{},{}}})", me, members); };
    struct Case {
        std::string target;
        std::optional<std::string> body;
        int status = 400;
    };
    // A case without a body is sent as GET, and 400 is expected unless another status is given.
    // Some bodies mix a good member with a bad one, such as role1 with a negative mapid: the good
    // half must not be stored either.
    std::vector<Case> cases{
        {"addgold.php", ""},
        {"addgold.php", "[1]"},
        {"addgold.php", R"({"gold":5})"},
        {"addgold.php", mine(R"("coin":5)")},
        {"reducecoin.php", mine(R"("coin":-5)")},
        {"AddExp.php", mine(R"("addExp":-5)")},
        {"addbosstimes.php", mine(R"("boss_times":-0.5)")},
        {"updatebossrank.php", mine(R"("hurt_value":"inf")")},
        {"updateplayerdata.php", mine(R"("role1":2,"mapid":-1)")},
        {"updateroledata.php", mine(R"("roleid":1,"level":2,"equip2":"x")")},
        {"updateitemdata.php", mine(R"("items":7)")},
        {"updateitemdata.php", mine(R"("items":)" + std::string(20'000, '[') + std::string(20'000, ']'))},
        {"creatplayer.php", R"({"name":""})"},
        {"creatplayer.php", "{\"name\":\"\xff\"}"},
        {"creatplayer.php", fmt::format(R"({{"name":"{:x<1100}"}})", "")},
        {"getbossdata.php"},
        {"getbossdata.php?playerid=1%20OR%201"},
        {"addgold.php", mine(R"("gold":5)") + std::string(2'000'000, ' '), 413},
        {fmt::format("addgold.php?playerid={}&gold=5", me), std::nullopt, 405},
        {"nothing.php", mine(R"("gold":5)"), 404},
        {"../backend.db", std::nullopt, 404},
    };
    // 1e15 is one more than the largest balance, and 1e999 does not fit a double. The last entry
    // leaves a trailing comma, which breaks the JSON itself.
    for (const char* amount :
         {"-5", "1.5", "1e15", "1e999", "null", "true", "[5]", R"("")", R"("5x")", R"("nan")", "5,"}) {
        cases.push_back({"addgold.php", mine(fmt::format(R"("gold":{})", amount))});
    }

    for (const Case& bad : cases) {
        EXPECT_EQ(ask(port, "/v2/" + bad.target, bad.body).status, bad.status)
            << bad.target << ' ' << bad.body.value_or("").substr(0, 60);
    }
    EXPECT_TRUE(contentsOf(file()) == before);
    // The same path takes a proper amount afterwards, so the refusals came from the requests and
    // the service still works.
    EXPECT_EQ(post("addgold", me, {{"gold", 5}})["code"], 1);
}

} // namespace
} // namespace backend
