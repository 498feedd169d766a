/*
 * Opens the hub's settings, announcement and reward dialogs, and the two notices that shut the
 * player out, against scripted backend answers. A test sets `scripted` before the step that asks
 * for the answer, then reads the texts, prompts and visible nodes that result. Dialogs are closed
 * by a touch near the corner of the screen, while a blocking notice must swallow that same touch
 * and stay.
 */
#include "app/base/Helper.h"
#include "engine/scene/Input.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Notices : public support::PlayTest {
protected:
    // The group number is scripted ahead of the start, so a request made while starting already
    // gets it. The notices and the settings are later expected to show it.
    Notices() {
        scripted["getqq"] = {200, R"({"data":123456})"};
        startWithPlayer();
    }

    void open(std::string_view button) {
        tap(button);
        wait(0.1);
    }
    void tapMask() { touch({5, 5}); }

    // Probes the screen every 40 units, 18 columns by 32 rows, and requires that just one node
    // takes a touch at each point and that it belongs to the notice. A second taker would mean
    // that something beneath or above still reacts. The touch on the mask then shows that the
    // notice cannot be dismissed.
    void expectBlockedBy(const std::string& notice) {
        EXPECT_EQ(text(notice + "/Text_2"), "QQ群:123456");
        for (float x = 1; x < 720; x += 40) {
            for (float y = 1; y < 1280; y += 40) {
                const auto takers = engine::input().nodesTaking({x, y});
                ASSERT_THAT(takers, SizeIs(1));
                ASSERT_TRUE(takers.front()->isWithin(node(notice))) << x << ", " << y;
            }
        }
        tapMask();
        EXPECT_TRUE(shows(notice));
        shot(notice);
    }
};

TEST_F(Notices, TheSettingsShowTheAccountButNotItsPassword) {
    open("btn_Setting");
    EXPECT_EQ(text("username"), fmt::format("账号:USER{}", app().playerModel.playerid));
    EXPECT_EQ(text("password"), "密码:" + std::string(app().playerModel.pwd.size(), '*'));
    EXPECT_EQ(text("version"), "版本号: v3.2");
    EXPECT_EQ(text("Text_2"), "QQ群:123456");
    EXPECT_EQ(text("password_0"), "更换账号功能暂时未开放");
    EXPECT_FALSE(shows("btn_change"));
}

TEST_F(Notices, ALongAnnouncementScrollsOnTheBoard) {
    std::string markup = "<div>";
    for (int i = 0; i < 60; ++i) markup += "今晚维护，";
    markup += "</div>";
    scripted["getgonggao"] = {200, frameworks::JsonBody{{"data", markup}}.text()};
    open("btn_note");
    EXPECT_EQ(text("NoteLayer/RichLabel"), markup);

    const engine::Node& label = node("NoteLayer/RichLabel");
    // The label starts at (160, 840). The drag below goes up by 200 units, so a height above 900
    // shows that the text followed it.
    EXPECT_EQ(label.worldPosition(), (engine::Vec2{360 - 200, 640 + 200}));
    drag({360, 500}, {360, 700});
    EXPECT_GT(label.worldPosition().y, 900);
    shot("board");
}

TEST_F(Notices, TheRewardPageHasARowForEachEntry) {
    open("btn6");
    EXPECT_FALSE(shows("GiftCell"));
    tapMask();

    // The second entry lacks its value and the third is no object at all, yet each must still get
    // its row, hence three.
    scripted["getranklist"] = {200, R"({"data":[{"name":"甲","fight_value":9},{"name":"乙"},7]})"};
    open("btn6");
    EXPECT_THAT(playtest::findAll("GiftLayer/list/GiftCell/gridBg/GridItem"), SizeIs(3));
    EXPECT_FALSE(shows("GiftLayer/empty"));
    tap("GiftCell/btnPutOn");
    EXPECT_THAT(prompts(), IsEmpty());
    shot("rewards");
}

TEST_F(Notices, TheDialogsSurviveFailuresGarbageAndRepliesThatComeAfterTheyClosed) {
    // The flag tells whether the dialog prompts when its request fails; the reward page stays
    // silent.
    for (const auto& [button, promptsFailure] :
         {std::pair{"btn_Setting", true}, std::pair{"btn_note", true}, std::pair{"btn6", false}}) {
        SCOPED_TRACE(button);
        for (const engine::HttpResponse& answer : std::vector<engine::HttpResponse>{{0},
                                                                                    {200, ""},
                                                                                    {200, "<html>"},
                                                                                    {200, "[]"},
                                                                                    {200, R"({"data":{"a":null}})"},
                                                                                    {200, R"({"data":"<"})"}}) {
            // This replaces the whole map, so the number scripted by the constructor is gone too
            // and each request gets this answer.
            scripted = {{"*", answer}};
            delay("*", 0, 0);
            open(button);
            tapMask();
            // Only status 0 counts as a failure worth a prompt. The settings give one prompt for
            // `{0}` and none for `<html>` with status 200.
            EXPECT_EQ(prompts().size(), answer.status == 0 && promptsFailure ? 1U : 0U);

            // `open` waits 0.1 s and the answer takes 0.5 s, so it arrives during the last wait,
            // when the dialog has already closed.
            delay("*", 0, 0.5);
            open(button);
            tapMask();
            wait(0.6);
            EXPECT_THAT(prompts(), IsEmpty());
        }
    }
}

TEST_F(Notices, TheBlacklistBlocksAHeldTouchAndTheReportThatOpensLater) {
    scripted["getblacklist"] = {200, R"({"blacklist":"1"})"};
    // An hour away makes the start open the offline report, which must end up beneath the notice.
    restart(3600);
    wait(2.9);
    const engine::Vec2 shop = node("btn_Shop").worldBox().centre();
    // The button is pressed at 2.9 s and let go 3 s later, so the touch spans the opening of the
    // notice. Its release must not open the shop.
    engine::input().press(shop);
    wait(3);
    engine::input().release(shop);

    EXPECT_FALSE(shows("ShopLayer"));
    EXPECT_TRUE(shows("OfflineView"));
    expectBlockedBy("BlacklistLayer");
}

TEST_F(Notices, ARefusedRecordBlocksTheGameWhateverOpensLater) {
    scripted["getplayerdata"] = {200, R"({"code":0})"};
    restart();
    wait(6);
    // Opened by call, since no touch can get past the notice to the shop's button.
    Helper::openLayer("ShopLayer");
    expectBlockedBy("AbortlistLayer");
}

} // namespace
} // namespace client
