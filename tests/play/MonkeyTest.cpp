/*
 * Plays the game at random through `Monkey` and checks what its report says, then checks the two
 * tools that such a run relies on. One is the replay, which must reach the same report from the
 * log of a run. The other is `brokenRules`, which reads a save directory and must name each kind
 * of damage done to it by hand. Runs write into temporary directories, so no test starts from
 * another's save.
 */
#include "monkey/Monkey.h"

#include <sstream>

#include "server/ServerApp.h"
#include "support/PlayTest.h"

namespace monkey {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// A stretch of random play against a fickle backend. CI runs it under the sanitizers too.
class Stretch : public testing::TestWithParam<std::uint64_t> {
protected:
    // The options and the report count in seconds, hence the factor 3600 at each use: 7200 for
    // each seed.
    static constexpr double Hours = 2;
    /// A 9:16, a 9:20 and a 3:4 screen, in pixels, one for each seed.
    static constexpr std::array<engine::Size, 3> Screens{{{720, 1280}, {720, 1600}, {768, 1024}}};
};

TEST_P(Stretch, KeepsEveryRule) {
    const support::TempDir save;
    // Seeds count from 1 and the screens from 0: seed 1 plays on 720x1280 and seed 3 on 768x1024,
    // and a seed 4 would wrap round to the first.
    Monkey player({.seed = GetParam(),
                   .seconds = Hours * 3600,
                   .dataDir = save.path(),
                   .log = fmt::format("{}/monkey-{}.log", TEST_OUTPUT, GetParam()),
                   .size = Screens.at((GetParam() - 1) % Screens.size())});
    const Monkey::Report report = player.play();
    EXPECT_EQ(report.failure, "");
    EXPECT_GE(report.played, Hours * 3600);
    EXPECT_GT(report.homings, 20);
    for (const char* screen : {"MainView", "ShopLayer", "RoleView", "ChangeHeroLayer", "BagView", "CreatLayer",
                               "TowerFightView", "FightRankLayer"}) {
        EXPECT_THAT(report.screens, Contains(screen));
    }
    EXPECT_GT(report.fightsEnded, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Stretch, testing::Values(1, 2, 3));

TEST(Replay, RepeatsTheRunOfItsLog) {
    // The replay gets a directory of its own, since a save left by the first run would make it
    // start from another state.
    const support::TempDir first, second;
    const std::string log = (first.path() / "monkey.log").string();
    const Monkey::Report played = Monkey({.seed = 4, .seconds = 5 * 60, .dataDir = first.path(), .log = log}).play();
    ASSERT_EQ(played.failure, "");

    std::ifstream actions(log);
    // No seed, length or size is passed here; a log opens with a header line that holds the seed,
    // the time and the screen size.
    const Monkey::Report replayed = Monkey({.dataDir = second.path()}).replay(actions);
    EXPECT_EQ(replayed.failure, "");
    EXPECT_DOUBLE_EQ(replayed.played, played.played);
    EXPECT_EQ(replayed.screens, played.screens);
    EXPECT_EQ(replayed.restarts, played.restarts);

    std::istringstream headless("touch 1 1\n");
    EXPECT_THAT(Monkey({.dataDir = second.path()}).replay(headless).failure, HasSubstr("header"));
    // The header is not counted as a step, so the refused `wait -1` is step 2. The failure also
    // quotes the steps up to it.
    std::istringstream refused("# monkey seed 9 now 1700000000 size 720x1280\nwait 1\nwait -1\n");
    EXPECT_THAT(Monkey({.dataDir = second.path()}).replay(refused).failure,
                AllOf(HasSubstr("seed 9, step 2"), HasSubstr("refused"), HasSubstr("wait 1\nwait -1")));
}

class Rules : public support::PlayTest {};

TEST_F(Rules, CatchABrokenSave) {
    startWithPlayer();
    give({.items = {{10001, 3}}});
    // The save must pass before it is damaged, or the findings below could come from something
    // else.
    EXPECT_THAT(brokenRules(dataDir.path()), IsEmpty());

    server::ServerApp& server = server::sapp();
    server.itemDb.exec("update item set itemCount = -2");
    domain::PlayerRecord& player = *server.playerDb.localPlayer();
    const int hero = player.team[0].role;
    // The order matters: slot 2 takes its copy while slot 1 still holds the hero, which gives the
    // duplicate. The messages count slots from 1, so `team[2]` is reported as slot 3.
    player.team[1] = player.team[0];
    player.team[2].role = 999;
    server.roleDb.set_invalid_1(hero);

    const std::vector<std::string> broken = brokenRules(dataDir.path());
    EXPECT_THAT(broken, Contains(HasSubstr("stack of item 10001 is -2")));
    EXPECT_THAT(broken, Contains(fmt::format("the saved team holds hero {} twice", hero)));
    EXPECT_THAT(broken, Contains(fmt::format("the saved slot 1 holds hero {}, which is decomposed", hero)));
    EXPECT_THAT(broken, Contains("the saved slot 3 holds hero 999, which does not exist"));
}

} // namespace
} // namespace monkey
