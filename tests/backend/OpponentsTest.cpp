/*
 * Checks the opponents given out by getsportdata and getbossdata. Heroes are pushed over HTTP
 * while domain::heroStats works out their strength locally, and the replies are held against that.
 * A rival comes from the other ranked players with a usable team; when there is none, the reply is
 * a sparring partner fitted to the asker's own team.
 */
#include <fmt/format.h>

#include <cmath>
#include <set>

#include "backend/BackendTest.h"
#include "domain/Stats.h"
#include "domain/Tables.h"

namespace backend {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Opponents : public BackendTest {
protected:
    /// Puts a hero into a team slot, and gives its strength in a fight.
    domain::RoleStats field(std::int64_t player, int slot, int kind, const domain::HeroValues& hero) {
        // The slot number doubles as the roleid, which links the team slot to the hero pushed
        // next.
        post("updateplayerdata", player,
             {{fmt::format("role{}", slot), slot}, {fmt::format("role{}_heroId", slot), kind}});
        post("updateroledata", player,
             {{"roleid", slot},
              {"level", hero.level},
              {"attr_hp", hero.attr_hp},
              {"attr_hurt", hero.attr_hurt},
              {"addition_time", hero.addition_time},
              {"addition_time_hp", hero.addition_time_hp},
              {"equip1", hero.equips[0]},
              {"equip2", hero.equips[1]}});
        return domain::heroStats(hero, domain::Training::Ignored);
    }

    // Joining, fielding a hero and uploading a fight value are all needed to be drawn as a rival.
    // The hero's own values are not pushed, so it stays as it hatched.
    std::int64_t rankedRival(const std::string& name) {
        const std::int64_t rival = join(name);
        post("updateplayerdata", rival, {{"role1", 1}, {"role1_heroId", 1}});
        post("updatefightrank", rival, {{"fight_value", 168}});
        return rival;
    }

    std::vector<Json> draws(std::int64_t player, int count) {
        std::vector<Json> drawn;
        while (count-- > 0) drawn.push_back(get("getsportdata", player));
        return drawn;
    }

    static domain::HeroValues plain(int level) { return {.level = level, .attr_hp = 100, .attr_hurt = 100}; }
};

TEST_F(Opponents, ARivalFightsWithTheTeamItFielded) {
    // The hero in slot 1 was never pushed, so it is as it hatched.
    field(rankedRival("对手"), 3, 9,
          {.level = 10,
           .attr_hp = 124,
           .attr_hurt = 92,
           .addition_time = 3,
           .addition_time_hp = 2,
           .equips = {10001, 20004}});
    // The asker is new and only one rival qualifies, so the draw is certain.
    const Json rival = get("getsportdata", join());
    // The value 831 comes from the team as fielded; the uploaded value was 168.
    EXPECT_THAT(rival, Has({{"name", "对手"}, {"fight_value", 831}}));
    EXPECT_THAT(rival, Has({{"role1_heroId", 1}, {"role1_hp", 255}, {"role1_hurt", 70}}));
    EXPECT_THAT(rival, Has({{"role2_heroId", 0}, {"role2_hp", 0}, {"role2_hurt", 0}}));
    EXPECT_THAT(rival, Has({{"role3_heroId", 9}, {"role3_hp", 539}, {"role3_hurt", 386}}));
}

TEST_F(Opponents, RivalsAreOtherRankedPlayersWithATeam) {
    const std::int64_t me = rankedRival("我");
    // Each of these three misses one condition: no uploaded fight value, an empty team, and a hero
    // kind that does not count. The asker qualifies but cannot meet itself, so a sparring partner
    // comes.
    field(join("没上榜"), 1, 1, plain(1));
    post("updateplayerdata", rankedRival("没队伍"), {{"role1", 0}});
    post("updateplayerdata", rankedRival("怪队伍"), {{"role1_heroId", 31}});
    EXPECT_THAT(get("getsportdata", me).at("name").get<std::string>(), StartsWith("陪练"));

    rankedRival("a");
    rankedRival("b");
    std::set<std::string> names;
    for (const Json& rival : draws(me, 30)) names.insert(rival.at("name").get<std::string>());
    EXPECT_THAT(names, ElementsAre("a", "b"));
}

TEST_F(Opponents, TheSameClockAndRequestsDrawTheSameOpponents) {
    const auto play = [&] {
        standIn.reset();
        std::filesystem::remove(file());
        start();
        const std::int64_t me = join();
        const std::vector<Json> sparring = draws(me, 3);
        for (const char* name : {"a", "b", "c", "d"}) rankedRival(name);
        return std::pair(sparring, draws(me, 8));
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
    ++now;
    EXPECT_NE(play(), first);
}

TEST_F(Opponents, ASparringDuelIsCloseAtEveryLevel) {
    const std::int64_t me = join();
    for (const int level : {1, 20, 90}) {
        // Each level is pushed into slot 1 again, so the team stays a single hero.
        const domain::RoleStats hero = field(me, 1, 1, plain(level));
        int wins = 0;
        for (const Json& foe : draws(me, 100)) {
            // Hurt is rounded down and the count of blows up: 255 hp against a hurt of 70.9 takes
            // ceil(255 / 70) = 4 blows.
            const double myBlows = std::ceil(foe.at("role1_hp").get<double>() / std::floor(hero.current_hurt));
            const double itsBlows = std::ceil(hero.current_hp / foe.at("role1_hurt").get<double>());
            ASSERT_GE(std::min(myBlows, itsBlows), 3) << level;
            // A tie counts as a win for the player. The bound below accepts 47 to 87 wins out of
            // 100.
            wins += myBlows <= itsBlows;
        }
        EXPECT_NEAR(wins, 67, 20) << level;
    }
}

TEST_F(Opponents, ASparringTeamMatchesThePlayersInSizeGradeAndValue) {
    const std::int64_t me = join();
    // Slots 2 and 3 are filled and slot 1 is empty, yet the partner's two heroes are expected in
    // slots 1 and 2: the number of heroes is matched, not their places.
    const double value = field(me, 2, 30, plain(40)).current_fightvalue + field(me, 3, 2, plain(25)).current_fightvalue;
    std::set<int> leaders;
    for (const Json& foe : draws(me, 50)) {
        EXPECT_NEAR(foe.at("fight_value").get<double>(), value, value * 0.3);
        EXPECT_EQ(domain::ConfigDragon().find(foe.at("role2_heroId"))->type, domain::Grade::A);
        EXPECT_THAT(foe, Has({{"role3_heroId", 0}, {"role3_hp", 0}}));
        leaders.insert(foe.at("role1_heroId").get<int>());
    }
    // The set is sorted and must hold exactly these six kinds, so 50 draws have to produce each of
    // them.
    EXPECT_THAT(leaders, ElementsAre(25, 26, 27, 28, 29, 30));
}

TEST_F(Opponents, AbsurdHeroesStillGiveSoundNumbers) {
    const std::int64_t me = rankedRival("我");
    field(me, 1, 1, {.level = 1, .attr_hp = 100, .attr_hurt = 100, .addition_time = 1'000'000});
    field(me, 2, 1, {.addition_time = 1'000'000});
    // The two askers take different paths. The first is the only ranked player and gets a partner
    // fitted to the absurd team; the new one draws that team itself as its rival.
    for (const std::int64_t asker : {me, join()}) EXPECT_GT(get("getsportdata", asker).at("fight_value"), 0);
}

TEST_F(Opponents, TheBossOutlastsTenVolleysOfAnyTeam) {
    const domain::HeroValues mighty{.level = 90, .attr_hp = 999, .attr_hurt = 999, .addition_time = 200};
    const std::int64_t me = join();
    double volley = 0;
    for (int slot = 1; slot <= 3; ++slot) volley += field(me, slot, 30, mighty).current_hurt;

    const Json boss = get("getbossdata", me);
    EXPECT_GT(boss.at("boss_hp"), 10 * volley);
    // A volley is one blow from each of the three heroes, so the boss hits about as hard as their
    // average.
    EXPECT_NEAR(boss.at("boss_hurt").get<double>(), volley / 3, 1);
}

} // namespace
} // namespace backend
