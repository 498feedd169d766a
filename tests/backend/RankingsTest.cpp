/*
 * Checks who appears in the ranking lists, in what order, and which place the asker is told. Tests
 * join players, upload scores and read the lists back. The clock stands still unless a test moves
 * it, which matters where equal scores are ordered by time.
 */
#include "backend/BackendTest.h"

namespace backend {
namespace {

using Rankings = BackendTest;

TEST_F(Rankings, ListTheBestFiftyAndTheAskersPlace) {
    std::vector<std::int64_t> players;
    for (int score = 1; score <= 52; ++score) {
        players.push_back(join(std::to_string(score)));
        post("updatefightrank", players.back(), {{"fight_value", score * 100}});
    }

    // The asker has the lowest of 52 scores. The list stops after 50 names, from 52 down to 3, yet
    // the asker still learns its place.
    const Json last = get("getfightranklist", players.front());
    ASSERT_EQ(last.at("data").size(), 50u);
    EXPECT_EQ(last["data"].front(), Json({{"name", "52"}, {"fight_value", 5200}}));
    EXPECT_EQ(last["data"].back()["name"], "3");
    EXPECT_THAT(last, Has({{"rank_num", 52}, {"level_name", "初出茅庐"}}));
    EXPECT_THAT(get("getfightranklist", players.back()), Has({{"rank_num", 1}, {"level_name", "御兽好手"}}));
    EXPECT_EQ(get("getranklist", 0)["data"], last["data"]);
}

TEST_F(Rankings, BossDamageAddsUpAndOtherScoresAreReplaced) {
    const std::int64_t me = join("甲");
    // The second score is the smaller one. Damage adds up to 900.75 + 300.25 = 1201, while the
    // fight value ends at 300 and the layer at 3.
    for (const double score : {900.75, 300.25}) {
        post("updatebossrank", me, {{"hurt_value", score}});
        post("updatefightrank", me, {{"fight_value", static_cast<int>(score)}});
        post("updatetowerrank", me, {{"layer_num", static_cast<int>(score) / 100}});
    }
    const auto only = [](const char* field, int score) { return Json::array({{{"name", "甲"}, {field, score}}}); };
    EXPECT_THAT(get("getbosshurtranklist", me), Has({{"data", only("hurt_value", 1201)}, {"my_hurt_value", 1201}}));
    EXPECT_EQ(get("getfightranklist", me)["data"], only("fight_value", 300));
    EXPECT_EQ(get("gettowerranklist", me)["data"], only("layer_num", 3));
}

TEST_F(Rankings, OfEqualScoresTheEarlierStaysAhead) {
    // The later uploader joins first, so ordering ties by age of account would give the wrong
    // result.
    const std::int64_t late = join();
    const std::int64_t early = join();
    // The repeated upload of an equal score must not renew its time, or the early player would
    // fall behind.
    for (const std::int64_t player : {early, late, early}) {
        post("updatetowerrank", player, {{"layer_num", 7}});
        ++now;
    }
    EXPECT_EQ(get("gettowerranklist", early)["rank_num"], 1);
    EXPECT_EQ(get("gettowerranklist", late)["rank_num"], 2);
}

TEST_F(Rankings, HoldOnlyRealPlayersWhoUploaded) {
    const std::int64_t me = join();
    // This upload and the next name no real player. They are answered with status 200 but must not
    // appear in a list.
    post("saveuserdata", 0, {{"name", "测试"}, {"fight_value", 9999}});
    EXPECT_EQ(ask(port, "/v2/save_rank_value.php?name=测试&fight_value=344444").status, 200);

    EXPECT_EQ(get("getranklist", 0)["data"], Json::array());
    // A player without a score gets a text in place of the number in rank_num.
    EXPECT_THAT(get("getbosshurtranklist", me),
                Has({{"code", 1}, {"data", Json::array()}, {"rank_num", "未上榜"}, {"my_hurt_value", 0}}));
}

} // namespace
} // namespace backend
