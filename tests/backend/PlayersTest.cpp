/*
 * Follows player records through the requests that create and change them: accounts, balances,
 * experience, attempts, heroes and bags. The fixture joins one player before each test; a test
 * then posts changes and reads the result back. A change that is declined still comes with status
 * 200, and its code is 0 where a change that was made gives 1.
 */
#include <fmt/format.h>

#include "backend/BackendTest.h"

namespace backend {
namespace {

class Players : public BackendTest {
protected:
    const std::int64_t me = join();
};

TEST_F(Players, ANewPlayerStartsWithStaminaAndAttemptsOnly) {
    // Pasted into SQL text, this name would end the string and start a command. It has to come
    // back unchanged.
    const std::string name = "兽兽'); DROP TABLE player; --";
    const std::int64_t id = join(name);
    Json expected{{"code", 1}, {"name", name}, {"level", 1}, {"powerValue", 80}, {"layer_num", 1}, {"mapid", 1}};
    for (const char* zero : {"exp", "gold", "coin", "vipLevel", "fightValue", "recharge"}) expected[zero] = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        expected[fmt::format("role{}", slot)] = expected[fmt::format("role{}_heroId", slot)] = 0;
    }
    // Whole objects are compared, so an extra member in the reply fails as much as a missing one.
    EXPECT_EQ(record(id), expected);
    EXPECT_EQ(get("getbossdata", id)["boss_times"], 8);
    EXPECT_EQ(get("getsportdata", id)["sport_times"], 8);
}

TEST_F(Players, IdsAndPasswordsDoNotFollowFromTheClockAndPasswordsAreNotKept) {
    std::vector<Json> accounts;
    // Both runs have the same clock, name and empty database, so ids or passwords drawn from those
    // alone would repeat.
    for (int run = 0; run < 2; ++run) {
        standIn.reset();
        std::filesystem::remove(file());
        start();
        accounts.push_back(post("creatplayer", 0, {{"name", "阿青"}}));
        EXPECT_EQ(contentsOf(file()).find(accounts.back().at("pwd").get<std::string>()), std::string::npos);
    }
    EXPECT_NE(accounts[0]["playerid"], accounts[1]["playerid"]);
    EXPECT_NE(accounts[0]["pwd"], accounts[1]["pwd"]);
}

TEST_F(Players, BalancesChangeByTheirOwnPathsWithinBounds) {
    const std::int64_t other = join();
    const Json untouched = record(other);
    for (const auto& [suffix, field] : {std::pair{"gold", "gold"}, {"coin", "coin"}, {"powervalue", "powerValue"}}) {
        const std::string add = fmt::format("add{}", suffix);
        const std::string reduce = fmt::format("reduce{}", suffix);
        const Json before = record(me)[field];
        EXPECT_EQ(post(reduce, me, {{field, 1000}})["code"], 0) << "a spend larger than the balance";
        EXPECT_EQ(record(me)[field], before);
        // Amounts may come as a string of digits or as a float with a whole value; both forms are
        // taken here.
        post(add, me, {{field, "500"}});
        EXPECT_EQ(post(reduce, me, {{field, 120.0}})["code"], 1);
        // The balance is now before + 500 - 120, or before + 380, so this asks for one too many.
        // Power starts at 80: it stands at 460, and 461 is declined.
        EXPECT_EQ(post(reduce, me, {{field, before.get<std::int64_t>() + 381}})["code"], 0);
        EXPECT_EQ(record(me)[field], before.get<std::int64_t>() + 380);
    }
    // The second addition would nearly double the balance, but it stays at 999,999,999,999,999.
    for (int time = 0; time < 2; ++time) post("addcoin", me, {{"coin", 999'999'999'999'999}});

    EXPECT_THAT(post("getgolddata", me), Has({{"code", 1}, {"gold", 380}}));
    EXPECT_THAT(post("getcoindata", me), Has({{"code", 1}, {"coin", 999'999'999'999'999}}));
    EXPECT_EQ(record(other), untouched);
}

TEST_F(Players, AStalePushSetsOnlyTheTeamAndTheMap) {
    Json stale = record(me);
    post("addgold", me, {{"gold", 60}});
    post("AddExp", me, {{"addExp", 40}});
    post("updatelayernum", me, {{"layer_num", 4}});
    // The tower's layer_num is a separate score: the 9 sent here must not replace the 4 in the
    // player record.
    post("updatetowerrank", me, {{"layer_num", 9}});
    Json expected = record(me);
    EXPECT_THAT(expected, Has({{"gold", 60}, {"level", 2}, {"layer_num", 4}}));

    const Json owned{{"role2", 7}, {"role2_heroId", 14}, {"role5", 3}, {"mapid", 6}};
    stale.update(owned);
    // The push now carries outdated balances and level as well as made-up values. None of these
    // may reach the record.
    stale.update({{"name", "别人"}, {"coin", 5}, {"powerValue", 1}, {"version", "3.2"}});
    post("updateplayerdata", me, stale);
    post("updateplayerdata", me); // what a push leaves out stays
    expected.update(owned);
    EXPECT_EQ(record(me), expected);
}

TEST_F(Players, ExperienceRaisesTheLevelAsOftenAsItCovers) {
    const auto gain = [&](std::int64_t exp) {
        // The posted levelUpNeedExp of 1 has to be ignored; if it counted, 29 experience would
        // already raise the level.
        post("AddExp", me, {{"addExp", exp}, {"levelUpNeedExp", 1}});
        return record(me);
    };
    EXPECT_THAT(gain(29), Has({{"level", 1}, {"exp", 29}}));
    EXPECT_THAT(gain(1), Has({{"level", 2}, {"exp", 0}}));
    // Level 2 takes 50 and level 3 takes 300, so one gain climbs two levels and leaves 7. Further
    // gains stop at level 90.
    EXPECT_THAT(gain(50 + 300 + 7), Has({{"level", 4}, {"exp", 7}}));
    EXPECT_THAT(gain(999'999'999'999'999), Has({{"level", 90}}));
    EXPECT_THAT(gain(999'999'999'999'999), Has({{"level", 90}}));
}

TEST_F(Players, AttemptsGrowByTheHoursPostedAndAreReportedWhole) {
    for (const std::string mode : {"boss", "sport"}) {
        // Comparing the dumped text also tells 7 from 7.0, so a fraction or a float in the reply
        // fails.
        const auto left = [&] { return get("get" + mode + "data", me).at(mode + "_times").dump(); };
        const auto spend = [&] { return post("reduce" + mode + "times", me)["code"]; };
        const auto rest = [&](double hours) { post("add" + mode + "times", me, {{mode + "_times", hours}}); };

        // A new player already has 8 attempts and these hours add none on top, so one fight leaves
        // 7.
        rest(3);
        EXPECT_EQ(spend(), 1);
        EXPECT_EQ(left(), "7");
        for (int fight = 0; fight < 7; ++fight) EXPECT_EQ(spend(), 1);
        EXPECT_EQ(spend(), 0) << "none left";
        for (int tenth = 0; tenth < 9; ++tenth) rest(0.1);
        EXPECT_EQ(spend(), 0) << "only nine tenths of one";
        EXPECT_EQ(left(), "0");
        // Ten additions of 0.1 in binary floating point come to slightly less than 1, yet they
        // must count as a whole attempt.
        rest(0.1);
        EXPECT_EQ(left(), "1");
        EXPECT_EQ(spend(), 1);
        EXPECT_EQ(left(), "0");
        rest(2.5);
        EXPECT_EQ(left(), "2");
    }
}

TEST_F(Players, AHeroComesBackAsItWasLastPushed) {
    Json hero{{"roleid", 3}};
    // Each field gets a different number, so two fields swapped in storage would show.
    for (int value = 1; const char* field :
                        {"level", "type", "hero_order", "hp", "hurt", "start_hp", "start_hurt", "attr_hp", "attr_hurt",
                         "equip1", "equip2", "addition_time", "addition_time_hp", "addition_time_hurt"}) {
        hero[field] = value++;
    }
    post("updateroledata", me, hero);
    // A pushed zero is a value to store, not a sign that the member was left out.
    hero["equip1"] = 0;
    post("updateroledata", me, hero);

    hero["code"] = 1;
    EXPECT_EQ(post("getroledata", me, {{"roleid", 3}}), hero);
    EXPECT_EQ(post("getroledata", me, {{"roleid", 0}})["code"], 0);
    EXPECT_EQ(post("getroledata", join(), {{"roleid", 3}})["code"], 0);
}

TEST_F(Players, BagsAndPurchasesAreTakenAndGrantNothing) {
    const Json before = record(me);
    EXPECT_EQ(post("updateitemdata", me, {{"items", {{"5", {{"itemId", 60001}, {"itemCount", 30}}}}}})["code"], 1);
    EXPECT_EQ(post("updateitemdata", me, {{"items", Json::array()}})["code"], 1);
    EXPECT_EQ(post("updatepay", me, {{"name", "阿青"}, {"level", 1}, {"payid", 4}})["code"], 1);
    EXPECT_EQ(record(me), before);
}

} // namespace
} // namespace backend
