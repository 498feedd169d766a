/*
 * Opens the login, hero, task, ranking and card screens at three heights, works them by taps and
 * raised events, and saves pictures for each height. Some are entered as scenes through enter(),
 * others are opened over the running game through app().screens. Two event channels are in play:
 * the app's own, used through app().on and dispatch, and the engine's, used through
 * engine::events(). A test has to raise an event on the one that the screen listens to.
 */
#include "app/base/Tasks.h"
#include "app/views/spare/HerolistView.h"
#include "app/views/spare/ShowInfoLayer.h"
#include "app/views/spare/TabStyles.h"
#include "app/views/spare/TaskView.h"
#include "engine/scene/Director.h"
#include "support/PlayTest.h"

namespace client {
namespace {

using frameworks::TabButton;
using testing::ElementsAre;
using testing::IsEmpty;

/// The screens that the game never opens, at each height of screen.
class SpareScreens : public support::PlayTest, public testing::WithParamInterface<int> {
protected:
    SpareScreens() { startWithPlayer({720, static_cast<float>(GetParam())}); }

    void enter(std::string_view scene) {
        app().enterScene(scene);
        frames(2);
    }
    // The height is part of the name, as in spare-login-960, so the three runs do not overwrite
    // each other's pictures.
    void look(std::string_view name) { shot(fmt::format("spare-{}-{}", name, GetParam())); }
};

INSTANTIATE_TEST_SUITE_P(Height, SpareScreens, testing::Values(960, 1280, 1600), testing::PrintToStringParamName());

TEST_P(SpareScreens, LoginShowsTheStoredPlayerOrLeadsToCreation) {
    const std::string name = app().playerModel.name;
    enter("LoginView");
    EXPECT_EQ(text("player1/name1"), name);
    EXPECT_EQ(text("player1/lv1"), "Lv.1");
    EXPECT_FALSE(shows("add1"));
    // The logo keeps to four fifths of the height: 768 on a screen of 960, 1024 on one of 1280.
    EXPECT_FLOAT_EQ(node("logo").position().y, 0.8F * static_cast<float>(GetParam()));
    look("login");

    int logins = 0;
    // The listener writes to a local variable, so its handle is held here and ends with the test.
    const auto watch = app().scoped(app().on(domain::msg::LoginResp, [&] { ++logins; }));
    tap("btnEnter");
    EXPECT_EQ(logins, 1);

    // Nothing is really deleted: the reply alone, sent through the app, makes the view swap the
    // player for the add button. The player list that leads on to creation comes through the
    // engine's events instead.
    app().dispatch(domain::msg::DeletePlayerResp, {});
    EXPECT_TRUE(shows("add1") && !shows("name1") && !shows("lv1"));
    look("login-empty");
    engine::events().raise(ui::PlayerListResp);
    frames();
    EXPECT_TRUE(shows("SelectRoleView"));
}

TEST_P(SpareScreens, TheSpiritPickerAddsAHeroOfGradeA) {
    enter("SelectSpiritView");
    look("spirits");
    tap("btn_skip");
    tap("btn3");
    EXPECT_THAT(prompts(), ElementsAre(testing::MatchesRegex("添加名字[0-9]+")));

    // The roles are asked for again before they are read. The map is ordered by id, so its last
    // entry is the newest hero.
    app().roleControl.requestRoleAllInfo();
    ASSERT_EQ(app().roleModel.roles.size(), 2U);
    const domain::RoleRecord& added = *app().roleModel.roles.rbegin()->second;
    EXPECT_EQ(std::tuple(added.type, added.hero_order, added.attr_hp),
              std::tuple(1, 3, domain::findDragon(1, 3)->attr_hp));
}

TEST_P(SpareScreens, TheOlderHeroListFillsAndEmptiesASlot) {
    for (const int grade : {2, 5}) app().roleControl.requestAddRole({grade, 2, 100, 100});
    PlayerModel& player = app().playerModel;
    // The new heroes have the ids 2 and 3. Hero 2 is the current one and heads the list with the
    // rest button, while slot 3 is the one that a choice fills or empties.
    player.current_role = 2;
    player.current_postion = 3;
    app().screens.open("HerolistView");
    wait(1.1);
    EXPECT_FALSE(shows("HerolistCell"));

    // The rows come with this event; opening the view and waiting is not enough.
    engine::events().raise(HerolistView::Showlist);
    EXPECT_THAT(texts("HerolistCell/btnTxt"), ElementsAre("休息", "出战", "出战"));
    EXPECT_EQ(texts("HerolistCell/name").front(), domain::findDragon(2, 2)->name);
    look("heroes");

    // With an empty return_postion the back button leaves the list open, which is why a row can
    // still be tapped after it. With "role" it leads to the team screen, as the end of the test
    // shows.
    player.return_postion = "";
    tap("HerolistView/btn_back");
    tap("HerolistCell/btnPutOn");
    wait(0.7);
    EXPECT_THAT(prompts(), ElementsAre("设置3角色"));
    EXPECT_EQ(std::pair(player.slot(3).role, player.slot(3).heroId), std::pair(3, domain::findDragon(5, 2)->id));
    EXPECT_EQ(player.current_role, 2);

    player.return_postion = "role";
    // A plain name that fits several rows reached hero 3 above, not the first row, so the row with
    // the rest button is taken from findAll.
    tap(*playtest::findAll("HerolistCell/btnPutOn").front());
    wait(0.7);
    EXPECT_EQ(player.slot(3).role, 0);
    EXPECT_TRUE(shows("RoleView") && !shows("HerolistView"));

    app().screens.open("HerolistView");
    tap("HerolistView/btn_back");
    EXPECT_TRUE(shows("RoleView"));
}

// Stands in for the task model and its control at once. A request is answered on the spot by
// raising the event that fills the view, and claims are only recorded.
struct Tasks : TaskModel, TaskControl {
    void requestListInfo() override { engine::events().raise(TaskView::Showlist); }
    void DelTaskById(int id) override { claimed.push_back(id); }

    std::vector<int> claimed;
};

TEST_P(SpareScreens, TasksAreListedUpToThePlayersLevel) {
    // The experience of the first two levels together lifts a new player to level 3, on which the
    // number of listed tasks depends.
    give({.exp = domain::levelRow(1).exp + domain::levelRow(2).exp});
    ASSERT_EQ(app().playerModel.level, 3);
    Tasks tasks;
    tasks.listinfo = {{5, {6000001}}, {6, {6000004}}, {7, {6000002}}, {8, {6000003}}, {9, {42}}};
    app().taskModel = &tasks;
    app().taskControl = &tasks;

    app().screens.open("TaskView");
    // The cells appear between 0.9 and 1.1 s after the opening.
    wait(0.9);
    EXPECT_FALSE(shows("TaskCell"));
    wait(0.2);
    EXPECT_EQ(texts("TaskCell/name").size(), 3U);
    look("tasks");

    prompts();
    tap("TaskCell/btnPutOn");
    EXPECT_THAT(prompts(), ElementsAre("领取奖励"));
    // A claim names the key in listinfo, 8, and not the task number 6000003 stored under it.
    EXPECT_THAT(tasks.claimed, ElementsAre(8));
    EXPECT_FLOAT_EQ(node("TaskCell/btnPutOn").scale(), 0.4F);
}

TEST_P(SpareScreens, TheSpiritRankingListsTheBackendsNamesOrNothing) {
    scripted["getranklist"] = {500, ""};
    app().screens.open("SprirtlistView");
    wait(0.2);
    EXPECT_TRUE(console.printed("network is error"));
    EXPECT_FALSE(shows("SprirtlistCell"));

    // One name too long for its row, then eleven ordinary ones with values falling from 899 to
    // 889, make twelve rows; index 11 is the last. The doubled braces are literal ones for fmt.
    std::string entries = R"({"name": "一个长得在这一行里放也放不下的名字", "fight_value": 900})";
    for (int i = 1; i < 12; ++i) entries += fmt::format(R"(, {{"name": "兽兽{}", "fight_value": {}}})", i, 900 - i);
    scripted["getranklist"] = {200, R"({"data": [)" + entries + "]}"};
    app().screens.closeAll();
    app().screens.open("SprirtlistView");
    wait(0.2);
    EXPECT_EQ(texts("SprirtlistCell/name").at(11), "兽兽11");
    look("ranking");

    tap(*playtest::findAll("SprirtlistCell/btnPutOn").front());
    wait(0.2);
    EXPECT_THAT(sentTo("save_rank_value"), ElementsAre(testing::EndsWith("&fight_value=344444")));
    tap("SprirtlistView/btn_back");
    EXPECT_FALSE(shows("SprirtlistView"));
    EXPECT_THAT(prompts(), IsEmpty());
}

TEST_P(SpareScreens, TheWallOnlyLeadsBack) {
    // The wall is no screen that can be opened over the game, so this gives null; it is reached as
    // a scene.
    EXPECT_EQ(app().screens.open("WallView"), nullptr);
    enter("WallView");
    look("wall");
    tap("btn_back");
    EXPECT_FALSE(shows("WallView"));
}

TEST_P(SpareScreens, TheItemCardRaisesFightOkOnlyForAChoice) {
    int choices = 0;
    const auto watch = engine::events().listen(ShowInfoLayer::FightOk, [&] { ++choices; });
    const domain::PropRow& item = *domain::ConfigProp().find(domain::item::MagicBox);
    // Two endings are buttons, one is a touch outside the card and one is a message to close it.
    // All four close the card, but only the buttons count as a choice, hence 2.
    const std::function<void()> endings[] = {[&] { tap("ShowInfoLayer/btn2"); }, [&] { tap("ShowInfoLayer/btn3"); },
                                             [&] {
                                                 touch({10, 10});
                                             },
                                             [] { app().dispatch(bus::CloseTip); }};
    ShowInfoLayer::Info card{.item = {}, .name = item.name, .note = item.note};
    card.item.path = item.path;
    card.item.num = 12;
    for (const auto& end : endings) {
        openLayer<ShowInfoLayer>(card);
        EXPECT_THAT(texts("ShowInfoLayer/txt"), ElementsAre("收 买", "攻 击"));
        EXPECT_EQ(text("ShowInfoLayer/condition"), item.note);
        look("card");
        end();
        EXPECT_FALSE(shows("ShowInfoLayer"));
    }
    EXPECT_EQ(choices, 2);
}

TEST_P(SpareScreens, TabsLineUpAndALockedOneStillSelects) {
    const auto addTabs = [](TabButton::Params params, engine::Vec2 offset) -> TabButton& {
        return static_cast<TabButton&>(*Helper::addLayer(std::make_unique<TabButton>(std::move(params)), offset));
    };
    const auto places = [](const TabButton& tabs) {
        std::vector<engine::Vec2> positions;
        for (const auto& button : tabs.children()) positions.push_back(button->position());
        return positions;
    };
    using Places = std::vector<engine::Vec2>;

    auto& row = addTabs({.txts = {"道具", "装备", "碎片"},
                         .style = tabStyle("ComTabBtn"),
                         .offsetX = 10,
                         .offsetY = 99,
                         .locks = {false, false, true},
                         .noUse = {false, true}},
                        {-100, 0});
    auto& column = addTabs({.txts = {"", ""}, .style = tabStyle("MainTabBtn"), .offsetY = 5}, {-300, -100});
    // The second tab is marked as not in use and takes no room, so the third stands one step along
    // at 110, not two. A row ignores offsetY, even 99, and a column steps by it. Without any
    // offset, as in the last case, the tabs lie on one another.
    EXPECT_EQ(places(row), (Places{{0, 0}, {0, 0}, {110, 0}}));
    EXPECT_EQ(places(column), (Places{{0, 0}, {0, 105}}));
    EXPECT_EQ(places(TabButton({.txts = {"甲", "乙"}, .style = tabStyle("ComTabBtn")})), (Places{{0, 0}, {0, 0}}));

    EXPECT_FALSE(shows("ComTabBtn/notice") || shows("MainTabBtn/notice"));
    // Tabs are counted from 1, so 0 and 4 fall outside the three and are ignored; one notice
    // shows.
    for (const int index : {3, 0, 4}) row.setNotice(index, true);
    column.setNotice(1, true);
    EXPECT_EQ(texts("ComTabBtn/notice").size(), 1U);
    look("tabs");

    std::vector<int> selected;
    row.on(TabButton::TabChangeEvent, [&](int index) { selected.push_back(index); });
    row.selectButton(1);
    // Of the three tabs with this name the tap reaches the last, which is the locked one, and it
    // is selected all the same. The tap on the column after it must not reach the row's listener.
    tap("ComTabBtn/bg");
    tap("MainTabBtn/bg");
    EXPECT_THAT(selected, ElementsAre(1, 3));
    EXPECT_TRUE(row.getButton(3)->isLock() && row.getButton(3)->isSelected() && !row.getButton(1)->isSelected());
    row.removeFromParent();
    EXPECT_EQ(row.listenerCount(), 0U);
}

} // namespace
} // namespace client
