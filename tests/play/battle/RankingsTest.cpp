/*
 * Opens ranking windows by tapping, on a backend whose answers are delayed or scripted, and checks
 * the texts shown against the requests sent. The tower window uploads the player's own score first
 * and asks for the list once that is answered, so closing it early must stop the second request.
 * The waits pick moments between a request and its answer and have to fit the delays set before
 * the tap.
 */
#include "BattleTest.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using Rankings = BattleTest;

TEST_F(Rankings, TheOwnScoreIsUploadedAndThenListedAsSoonAsTheBackendAnswers) {
    startWithPlayer();
    tap("MainView/btn5");
    EXPECT_EQ(text("FightRankLayer/reloadNote"), "正在查看榜单…") << "while its own score goes up";
    wait(0.2);
    const std::string value = std::to_string(app().roleModel.teamFightValue());
    EXPECT_EQ(text("FightRankLayer/Text_all_fight"), "总战力:" + value);
    EXPECT_EQ(text("FightRankCell/fight_value"), value) << "the list is not up within 0.2 s";
    tap("FightRankLayer/btn_close");

    climbTo(12);
    enter("btn_Tower");
    delay("updatetowerrank", 0, 1);
    tap("TowerView/btnSaodang");
    wait(0.5);
    EXPECT_EQ(text("TowerRankLayer/Text_all_fight"), "层数:12");
    EXPECT_THAT(sentTo("updatetowerrank"), ElementsAre(HasSubstr(R"("layer_num":12)")));
    EXPECT_THAT(sentTo("gettowerranklist"), IsEmpty()) << "the list is asked for before the upload is answered";
    // 0.5 s and 0.7 s make 1.2 s since the tap, past the upload's delay of 1 s, so the list has
    // been asked for and shown by now.
    wait(0.7);
    EXPECT_EQ(text("TowerRankLayer/Text_num"), "当前排名:1");
    EXPECT_EQ(text("TowerRankCell/fight_value"), "12");
}

TEST_F(Rankings, ClosingStopsWhatIsLeft) {
    startWithPlayer();
    enter("btn_Tower");
    delay("updatetowerrank", 0, 1);
    delay("gettowerranklist", 0, 1);
    // Closed after 0.5 s, the window still waits for its upload, so no list request may follow. At
    // 1.5 s the upload has been answered and the list request is out, with its answer due at about
    // 2 s.
    for (const auto& [open, queries] : {std::pair{0.5, 0}, {1.5, 1}}) {
        requests.clear();
        tap("TowerView/btnSaodang");
        wait(open);
        touch({10, 10});
        EXPECT_FALSE(shows("TowerRankLayer"));
        wait(3);
        EXPECT_THAT(sentTo("updatetowerrank"), SizeIs(1));
        EXPECT_THAT(sentTo("gettowerranklist"), SizeIs(queries));
    }
}

TEST_F(Rankings, ShowWhatTheyReceive) {
    startWithPlayer();
    enter("btn_Offline");
    delay("getbosshurtranklist", 0, 0.5);
    tap("BossView/btnRank");
    wait(0.1);
    EXPECT_TRUE(shows("BossRankLayer/reloadWheel")) << "the list loads with no picture";
    wait(0.5);
    EXPECT_EQ(text("Text_num"), "当前排名:未上榜");
    EXPECT_FALSE(shows("BossRankCell"));
    EXPECT_FALSE(shows("BossRankLayer/reloadWheel"));
    EXPECT_TRUE(shows("BossRankLayer/reloadEmpty")) << "an empty ranking has no picture";
    delay("getbosshurtranklist", 0, 0);
    tap("btn_close");

    scripted["getbosshurtranklist"] = {200, "<html>"};
    tap("BossView/btnRank");
    wait(0.1);
    EXPECT_EQ(text("BossRankLayer/reloadNote"), "榜单未能载入");
    EXPECT_TRUE(shows("BossRankLayer/btnReload"));
    tap("btn_close");

    // Places come from the order of the entries, and the third one, which is no object, still gets
    // a row with an empty value.
    scripted["getbosshurtranklist"] = {200, R"({"data":[{"name":"甲","hurt_value":"5"},{"hurt_value":9.5},7]})"};
    tap("BossView/btnRank");
    wait(0.1);
    EXPECT_EQ(text("Text_all_fight"), "");
    EXPECT_THAT(texts("BossRankCell/number"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(texts("BossRankCell/hurt_value"), ElementsAre("5", "9.5", ""));
}

} // namespace
} // namespace client
