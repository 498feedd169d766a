/*
 * Plays the making of a first account, from the name field of the selection view to the hub, on
 * sound lines and on failing or slow ones. The tests put bad answers into `scripted` or hold good
 * ones back with `delay`, then look at the result from several sides: the prompts shown, the
 * requests sent, the rows in the player database and the view that is open. `prompts()` hands over
 * what has gathered since it was last called, so the order of those calls matters. A second
 * fixture repeats the layout checks and the slow line on a range of portrait screens.
 */
#include "engine/scene/Director.h"
#include "server/ServerApp.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class Creation : public support::PlayTest {
protected:
    Creation() { start(); }

    void enterAs(const std::string& name) {
        tap("SelectRoleView/edit1");
        type(name);
        tap("SelectRoleView/btnEnter");
        wait(0.5);
    }

    // Read straight from the database, so a row that no screen shows is counted too.
    static std::size_t playerRows() { return server::sapp().playerDb.getAll().size(); }
};

TEST_F(Creation, AFreshInstallTakesANameAndComesBackToTheHubEverAfter) {
    tap("SelectRoleView/btnEnter");
    wait(6);
    EXPECT_THAT(prompts(), ElementsAre("请填入你的玩家名称"));
    // Without an account nothing at all is sent, not even the clock requests that are expected
    // further down.
    EXPECT_THAT(requests, IsEmpty());

    enterAs("阿宝");
    EXPECT_THAT(sentTo("creatplayer"), ElementsAre(R"({"uuid":111,"name":"阿宝"})"));
    requests.clear();
    EXPECT_EQ(text("MainView/user_name"), "阿宝");
    EXPECT_EQ(text("MainView/lv"), "1级");
    EXPECT_FALSE(app().playerModel.teamIsEmpty());
    EXPECT_FALSE(console.printed(app().playerModel.pwd));

    wait(6);
    // Two readings of the clock that agree, before anything is paid.
    EXPECT_THAT(sentTo("getnowtime"), SizeIs(2));
    EXPECT_FALSE(shows("OfflineView"));

    restart();
    wait(0.5);
    EXPECT_EQ(text("MainView/user_name"), "阿宝");
}

TEST_F(Creation, AnOddOrLongNameIsKeptAsTypedWithoutTheBlanksAroundIt) {
    // Blanks alone are no name, full-width ones neither.
    enterAs(" \u3000\t\u00a0 ");
    EXPECT_THAT(prompts(), ElementsAre("请填入你的玩家名称"));
    EXPECT_THAT(requests, IsEmpty());
    // The field keeps them, before the name.
    std::string name = R"('"); <div>😀 \)";
    // Quotes, a tag, an emoji and a backslash come first, then 200 characters of three bytes each
    // in UTF-8; a name cut or escaped wrongly on its way to the save and back fails the comparison
    // at the end.
    for (int i = 0; i < 200; ++i) name += "兽";
    enterAs("\u3000 " + name + " \u3000");
    restart();
    wait(0.5);
    EXPECT_EQ(text("MainView/user_name"), name);
}

TEST_F(Creation, TapsWhileTheRequestIsUnderWayMakeNoSecondPlayer) {
    // The backend gets the request at once, and its answer takes two seconds, which leaves time
    // for the taps below.
    delay("creatplayer", 0, 2);
    tap("SelectRoleView/edit1");
    type("阿宝");
    tap("btnSkip");
    EXPECT_TRUE(shows("WaitView"));
    // Through the wait overlay, as a hasty player would.
    const auto touchButton = [this](const char* name) { touch(node(name).worldBox().centre()); };
    // The loop after this tap goes on until the selection view closes, so taps also land around
    // the moment when the answer arrives.
    touchButton("btnEnter");
    while (shows("SelectRoleView")) touchButton("btnSkip");
    wait(3);

    EXPECT_THAT(sentTo("creatplayer"), SizeIs(1));
    EXPECT_EQ(playerRows(), 1U);
    // The first tap was on the skip button, so the account has a generated name although one had
    // been typed.
    EXPECT_THAT(text("MainView/user_name"), MatchesRegex("兽兽[0-9]{1,5}"));
}

TEST_F(Creation, ALineThatFailsOrAnswersNothingIsToldWithinFiveSecondsAndAtEachTap) {
    // Status 0 stands for a line that failed without any answer.
    scripted["creatplayer"] = {0};
    tap("SelectRoleView/btnSkip");
    wait(0.2);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_FALSE(shows("WaitView"));

    scripted.clear();
    // Within the transport's time limit, so that the answer comes in the end.
    delay("creatplayer", 0, 12);
    tap("SelectRoleView/btnSkip");
    EXPECT_TRUE(shows("WaitView"));
    // The overlay must give up after five seconds although the request stays open for seven more.
    wait(5);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    EXPECT_FALSE(shows("WaitView"));
    tap("SelectRoleView/btnEnter");
    tap("SelectRoleView/btnSkip");
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "网络连接失败"));
    // One request failed at once and one hangs. The two taps just made were answered with a prompt
    // each and must not add a third, which could make a second player.
    EXPECT_THAT(sentTo("creatplayer"), SizeIs(2)) << "the one that hangs may still be answered";

    // With the five seconds before, this makes 13 s, past the 12 s that the answer takes.
    wait(8);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_TRUE(shows("MainView")) << "a late answer still opens the account";
}

TEST_F(Creation, AFailureOrAnUnusableAccountCreatesNothingAndThePlayerCanTryAgain) {
    // Each answer comes with the number of data error lines it must leave in the console. A failed
    // status or an empty body leaves none, even where the body of the 500 would be a usable
    // account; a body that arrives but holds no usable id or password leaves one.
    const std::pair<engine::HttpResponse, int> answers[] = {
        {{0}, 0},
        {{500, R"({"playerid":7,"pwd":"x"})"}, 0},
        {{200, ""}, 0},
        {{200, "<html>"}, 1},
        {{200, R"({"pwd":"x"})"}, 1},
        {{200, R"({"playerid":0,"pwd":"x"})"}, 1},
        {{200, R"({"playerid":1.5,"pwd":"x"})"}, 1},
        {{200, R"({"playerid":"seven","pwd":"x"})"}, 1},
        {{200, R"({"playerid":7})"}, 1},
        {{200, R"({"playerid":7,"pwd":""})"}, 1},
    };
    for (const auto& [answer, errorLines] : answers) {
        SCOPED_TRACE(answer.body);
        scripted["creatplayer"] = answer;
        // Cleared for each answer, so that the count below is not a running total.
        console.clear();
        tap("SelectRoleView/btnSkip");
        wait(0.2);
        EXPECT_EQ(console.count("response data error---333"), errorLines);
        EXPECT_EQ(playerRows(), 0U);
    }

    scripted.clear();
    // Still the same session, without a restart: ten failures in a row must leave the view able to
    // create an account.
    enterAs("阿宝");
    EXPECT_EQ(text("MainView/user_name"), "阿宝");
}

/// On each of `support::PortraitScreens`.
class CreationOnEveryScreen : public support::PlayTest, public testing::WithParamInterface<engine::Size> {
protected:
    CreationOnEveryScreen() { start(GetParam()); }
};

TEST_P(CreationOnEveryScreen, TheTitleTheBeastsAndTheNamePanelShowWholeAndApart) {
    const float height = engine::director().visibleSize().height;
    shot(fmt::format("creation-{}x{}", GetParam().width, GetParam().height));
    const engine::Rect title = node("SelectRoleView/titleMark").worldBox();
    // The children may reach past their parent's own box, so their boxes are joined to it.
    const engine::Rect beasts = node("SelectRoleView/roleNode").worldBox().unionWith([] {
        engine::Rect all;
        for (const auto& beast : node("SelectRoleView/roleNode").children()) all = all.unionWith(beast->worldBox());
        return all;
    }());
    const auto pieces = support::visiblePieces(node("SelectRoleView/panel"));
    engine::Rect panel;
    for (const engine::Node* piece : pieces) panel = panel.unionWith(piece->worldBox());
    for (const engine::Rect& box : {title, beasts, panel}) {
        // The width is 720 on each screen, while the visible height changes with the screen's
        // shape.
        EXPECT_TRUE(box.x >= 0 && box.right() <= 720 && box.y >= 0 && box.top() <= height)
            << "at " << box.y << " to " << box.top() << ", off the screen";
    }
    // y grows upwards. The panel may reach 40 units over the foot of the beasts: with their lower
    // edge at 500, its top may stand at 540 but no higher.
    EXPECT_LE(panel.top(), beasts.y + 40) << "the name panel hides the beasts";
    EXPECT_LE(beasts.top(), title.y) << "the beasts run over the title";
    support::expectLegible(pieces, "SelectRoleView");

    tap("SelectRoleView/btnSkip");
    wait(0.5);
    EXPECT_TRUE(shows("MainView"));
}

TEST_P(CreationOnEveryScreen, ALineThatAnswersNothingIsToldWithinFiveSeconds) {
    delay("creatplayer", 0, 30);
    tap("SelectRoleView/btnSkip");
    // Measured before the wait, because the overlay is gone once the failure is told.
    const engine::Rect wheel = node("WaitView/img").worldBox();
    EXPECT_TRUE(wheel.x >= 0 && wheel.right() <= 720 && wheel.y >= 0 &&
                wheel.top() <= engine::director().visibleSize().height);
    wait(5);
    EXPECT_THAT(prompts(), ElementsAre("网络连接失败"));
    shot(fmt::format("creation-down-{}x{}", GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Portrait, CreationOnEveryScreen, testing::ValuesIn(support::PortraitScreens),
                         support::screenName);

} // namespace
} // namespace client
