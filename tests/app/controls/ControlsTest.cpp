/*
 * Drives the client's controls and checks three results: what the models hold, which events are
 * raised and which requests go out. Many tests change the backend directly with ask(), or put a
 * reply for one route into `scripted`, and then pull to see what the client makes of it. Time is
 * moved on with wait() and frames(), because sending, pulling and saving happen some time after
 * the call that causes them. What a test checks before such a wait is therefore as much a part of
 * it as what it checks afterwards.
 */
#include <nlohmann/json.hpp>

#include "app/ClientTest.h"
#include "engine/scene/EventDispatcher.h"

namespace client {
namespace {

using namespace domain;
using testing::ElementsAre;
using testing::Key;

class ControlsTest : public ClientTest {
protected:
    ControlsTest() { createPlayer(); }

    template <class Topic>
    void watch(const Topic& event) {
        // The callback holds its own copy of `event`, because the parameter is only a reference
        // and may name a loop variable that is gone when the event is raised.
        watching_.push_back(engine::events().listen(event, [this, event] { raised.push_back(event.name); }));
    }

    std::vector<std::string_view> raised;

private:
    // Declared after `raised`, hence destroyed before it: the callbacks write to that list.
    std::vector<engine::Subscription> watching_;
};

/// The same reply with every number written as text, as some backends send them.
std::string numbersAsText(const std::string& body) {
    // With exceptions switched off, a malformed body gives a discarded value, which is no object,
    // so the body is passed on unchanged.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) return body;
    // A lambda has no name for itself inside its body, so it receives itself as `self` to descend
    // into nested lists and objects. A number such as 14 becomes the text "14", which is not
    // structured and ends the descent.
    const auto convert = [](const auto& self, nlohmann::json& value) -> void {
        if (value.is_number()) value = value.dump();
        if (!value.is_structured()) return;
        for (auto& member : value) self(self, member);
    };
    convert(convert, reply);
    return reply.dump();
}

/// Runs against the stand-in as it is, and as a backend that sends every number as text.
class Restart : public ControlsTest, public testing::WithParamInterface<bool> {
protected:
    Restart() {
        if (!GetParam()) return;
        // The inner setExchange() runs first and hands back the exchange that was in place; the
        // outer one then installs a wrapper around it. By then the base constructor has already
        // created the player.
        network.setExchange([plain = network.setExchange({})](const engine::HttpRequest& request) {
            engine::HttpResponse response = plain(request);
            response.body = numbersAsText(response.body);
            return response;
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Controls, Restart, testing::Bool(),
                         [](const auto& info) { return info.param ? "NumbersAsText" : "NumbersAsNumbers"; });

TEST_P(Restart, MoneyHeroesAndBagSurviveARestart) {
    PlayerControl& player = app().playerControl;
    Treasury& treasury = app().treasury;
    // Five thousand million does not fit in 32 bits, so this amount also shows whether money keeps
    // its width on the way to the backend and back. Less the 60 spent below, 4'999'999'940 must
    // return.
    treasury.owe({{Balance::Diamonds, 5'000'000'000}, {Balance::Coin, 600}, {Balance::Exp, 90}, {Balance::Stamina, 5}},
                 {});
    wait(5);
    treasury.buy({Balance::Diamonds, -60}, {goods::Loss{}}, {});
    treasury.buy({Balance::Coin, -100}, {goods::Loss{}}, {});
    treasury.buy({Balance::Stamina, -1}, {goods::Loss{}}, {});
    treasury.buy({Balance::Floor, 2}, {}, {});
    player.SetCurrentMapId(3);
    player.SavePlayerRoleInfo(2, 2, 14);

    RoleControl& roles = app().roleControl;
    // The player starts with hero 1, so the two inserts become heroes 2 and 3. Deleting 3 leaves
    // the keys 1 and 2 that are expected after the restart.
    roles.requestAddRole({3, 2, 120, 90});
    roles.requestAddRole({1, 1, 100, 100});
    roles.DelRoleId(3);
    roles.SaveRoleLevel(2, 10);
    roles.AdditionTime(2, 3);
    roles.AdditionTimeHp(2, 2, 124);
    roles.AdditionTimeHurt(2, 1, 92);
    roles.SaveRoleEquip(1, 10001, 2);
    roles.SaveRoleEquip(2, 20004, 2);
    roles.SaveRoleEquip(3, 20006, 2);

    app().bagControl.bagAddReq({.itemId = item::DemonStone, .itemCount = 30});
    app().bagControl.bagAddReq({.itemId = 10001, .itemCount = 1});
    app().bagControl.DelByItemIdReq(item::DemonStone, 8);
    wait(5);

    restart();
    // The restart empties the models but not the knowledge of who the local player is. What the
    // checks below find must therefore have come from the pulls.
    EXPECT_FALSE(app().playerModel.hasPlayer());
    EXPECT_TRUE(app().playerControl.hasLocalPlayer());
    pull();
    app().bagControl.bagListReq();
    app().roleControl.requestRoleAllInfo();
    app().roleControl.requestRoleInfo(2);
    wait(1);

    const PlayerModel& model = app().playerModel;
    EXPECT_EQ(model.name, "阿宝");
    EXPECT_EQ(model.gold, 4'999'999'940);
    EXPECT_EQ(model.coin, 500);
    EXPECT_EQ(model.level, 3);
    EXPECT_EQ(model.exp, 10);
    // Starts at 80; 5 were owed and 1 was spent.
    EXPECT_EQ(model.powerValue, 84);
    EXPECT_EQ(model.GetCurrentTowerData().Monster_hp, 300);
    EXPECT_EQ(model.GetCurrentMapidData().Monster_hp, 450);
    EXPECT_EQ(model.slot(2), (TeamSlot{2, 14}));

    const RoleModel& heroes = app().roleModel;
    EXPECT_THAT(heroes.roles, ElementsAre(Key(1), Key(2)));
    EXPECT_NEAR(heroes.getRoleCurrentValue().current_fightvalue, 679.4969, 1e-3);
    EXPECT_NEAR(heroes.getRoleCurrentValue_add_1().current_fightvalue, 713.4718, 1e-3);
    EXPECT_NEAR(heroes.getRloeDataForId(2).current_fightvalue, 663.3770, 1e-3);

    // Of the 30 added, 8 were deleted.
    EXPECT_EQ(app().bagModel.getItemAmount(item::DemonStone), 22);
    const auto equipment = app().equipModel.getEquipBySlot(2);
    ASSERT_EQ(equipment.size(), 1U);
    EXPECT_EQ(equipment[0].name, "屠龙刀");
    EXPECT_EQ(equipment[0].id, 2);
    EXPECT_FALSE(console.printed(model.pwd));
}

TEST_F(ControlsTest, AChangeAtTheBackendShowsAfterThePullHalfASecondLater) {
    app().treasury.owe({{Balance::Diamonds, 60}}, {});
    // Stops at the first frame in which the request is out, so that the half second is measured
    // from there. The limit of 600 frames keeps a request that never comes from hanging the test.
    for (int frame = 0; frame < 600 && sentTo("addgold").empty(); ++frame) frames();
    // The listeners are added in another order than the one expected below, so the result shows
    // the order of raising and not that of listening.
    for (const auto& event : {ui::RoleViewShowlist, ui::UpdateInfo, ui::BattleViewShowlist}) watch(event);
    const std::size_t pulls = sentTo("getplayerdata").size();

    wait(0.45);
    EXPECT_EQ(sentTo("getplayerdata").size(), pulls);
    wait(0.1);
    EXPECT_EQ(app().playerModel.gold, 60);
    EXPECT_THAT(raised, ElementsAre("updateInfo", "BattleView_showlist", "RoleView_showlist"));

    const auto pushed = sentTo("updateplayerdata").back();
    EXPECT_EQ(pushed.number("gold"), 60);
    EXPECT_EQ(pushed.number("role1"), 1);
    EXPECT_EQ(pushed.text("version"), "3.2");
    EXPECT_EQ(pushed.text("pwd"), std::nullopt);
}

TEST_F(ControlsTest, APullNeitherStampsNorSavesThePulledRecord) {
    // Opens the files anew at each call and thus sees what has been saved, not what the client
    // holds in memory. The record is returned by value because `files` ends with the lambda.
    const auto saved = [] {
        server::DbFile files;
        return *server::PlayerDb(files).localPlayer();
    };
    ask("addcoin", {{"coin", 500}});
    wait(5);
    pull();
    EXPECT_EQ(app().playerModel.coin, 500);
    EXPECT_EQ(saved().coin, 0);
    EXPECT_EQ(saved().updateTime, StartTime);
}

TEST_F(ControlsTest, WithThePullSwitchOffChangesStillGoOut) {
    app().playerModel.is_send = false;
    app().treasury.owe({{Balance::Coin, 10}}, {});
    app().playerControl.SavePlayerRoleInfo(1, 0, 0);
    app().playerControl.SavePlayerRoleInfo(4, 1, 1);
    wait(0.45);
    // The planned team changes at once, while the model keeps the old team until later. Both calls
    // have to leave it empty, the second although it names hero 1, as its slot is 4.
    EXPECT_FALSE(app().playerModel.teamIsEmpty());
    EXPECT_TRUE(app().playerControl.plannedTeam()[0].empty());

    wait(3);
    EXPECT_TRUE(app().playerModel.teamIsEmpty());
    // The treasury reads the balance itself, but no pull replays the record.
    EXPECT_EQ(app().playerModel.coin, 0);
    EXPECT_EQ(ask("getplayerdata").number("coin"), 10);
}

TEST_F(ControlsTest, APulledFieldThatIsOfNoUseLeavesTheLocalValue) {
    // Each field is judged by itself, so a bad one does not void the reply. Text that reads as a
    // number counts, even for the code: level becomes 12 and gold 77. The empty name, the word,
    // the list and 1e99 leave what was there.
    scripted["getplayerdata"] = {200, R"({"code":"1","name":"","level":"12","gold":"77","coin":null,
        "powerValue":"much","role1":[],"layer_num":1e99,"exp":"NaN"})"};
    pull();
    const PlayerModel& player = app().playerModel;
    EXPECT_EQ(player.level, 12);
    EXPECT_EQ(player.gold, 77);
    EXPECT_EQ(player.name, "阿宝");
    EXPECT_EQ(player.powerValue, 80);
    EXPECT_EQ(player.slot(1).role, 1);
    EXPECT_EQ(player.layer_num, 1);

    // A slot may take a hero of this save's, but not one that it lacks.
    app().roleControl.requestAddRole({1, 2, 90, 90});
    app().roleControl.requestRoleAllInfo();
    wait(0.1);
    // Slot 1 keeps hero 1 because -1 is no hero, slot 2 takes the hero just added, and slot 3
    // stays empty because hero 99 is not owned.
    scripted["getplayerdata"] = {200, R"({"code":1,"role1":-1,"role2":2,"role2_heroId":2,"role3":99})"};
    pull();
    EXPECT_EQ(player.slot(1).role, 1);
    EXPECT_EQ(player.slot(2).role, 2);
    EXPECT_TRUE(player.slot(3).empty());

    // Only the level is taken over. The text "x" leaves the hit points alone, and `hurt` stays 0
    // although 9 is a proper number.
    scripted["getroledata"] = {200, R"({"roleid":"1","level":"4","attr_hp":"x","hurt":9})"};
    app().roleControl.requestRoleInfo(1);
    wait(0.1);
    EXPECT_EQ(app().roleModel.level, 4);
    EXPECT_EQ(app().roleModel.type, 1);
    EXPECT_GE(app().roleModel.attr_hp, 90);
    EXPECT_EQ(app().roleModel.hurt, 0);
}

TEST_F(ControlsTest, APulledNumberBeyondTheRangeOfItsFieldLeavesTheLocalValue) {
    // Each value breaks a limit of its field: 9007199254740993 is 2^53 + 1, which a double cannot
    // hold exactly, 2.5 is not whole, and 3000000000 exceeds a signed 32-bit integer. The 1e15 for
    // coin is just one more than the 999999999999999 accepted at the end.
    const std::pair<std::string, std::string> beyond[] = {
        {"level", "9007199254740993"},
        {"level", "2.5"},
        {"gold", "-5"},
        {"coin", "1e15"},
        {"powerValue", "\"-1\""},
        {"exp", "1e300"},
        {"layer_num", "3000000000"},
    };
    const auto valueOf = [](const std::string& name) {
        const auto& columns = columnsOf<PlayerRecord>();
        // Finds the column by its name and reads it from the model. The iterator is used without a
        // check, so each name in the table above must be that of a column.
        return std::ranges::find(columns, name, &Column<PlayerRecord>::name)->get(app().playerModel);
    };
    for (const auto& [name, number] : beyond) {
        const Value before = valueOf(name);
        // The number goes in as written, giving {"code":1,"gold":-5} for gold. The quotes inside
        // the powerValue entry thus reach the client as JSON text.
        scripted["getplayerdata"] = {200, R"({"code":1,")" + name + R"(":)" + number + "}"};
        pull();
        EXPECT_EQ(valueOf(name), before) << name << " " << number;
    }

    scripted["getplayerdata"] = {200, R"({"code":1,"coin":999999999999999,"level":90,"fightValue":0.5})"};
    pull();
    EXPECT_EQ(app().playerModel.coin, MaxNumber);
    EXPECT_EQ(app().playerModel.level, 90);
    EXPECT_EQ(app().playerModel.fightValue, 0.5);
}

TEST_F(ControlsTest, AHeroPullWithoutAUsableCopyChangesNothing) {
    // Four ways to be unusable: a refusal, a type of 0, the copy of another hero than the one
    // asked for, and a body that is not JSON.
    for (const char* body : {R"({"code":0,"level":5})", R"({"code":1,"level":5,"type":"0"})",
                             R"({"code":1,"level":5,"roleid":2})", "<html>"}) {
        scripted["getroledata"] = {200, body};
        // Empties the hero model, so that nothing from the previous reply can pass for a result of
        // this one.
        restart();
        app().roleControl.requestRoleInfo(1);
        wait(0.45);
        EXPECT_EQ(app().roleModel.roleid(), 0) << body;
        wait(0.1);
        // Level 1, not the 5 of the replies, shows that the hero's own data was used.
        EXPECT_EQ(app().roleModel.level, 1) << body;
    }
}

TEST_F(ControlsTest, TheHeroListFollowsChangesAfterAnInsert) {
    watch(ui::ChangeHeroLayerShowlist);
    app().roleControl.requestAddRole({1, 1, 100, 100});
    app().playerControl.SavePlayerRoleInfo(1, 2, 1);
    // No hero 77 was ever added; the slot must not disturb the total.
    app().playerControl.SavePlayerRoleInfo(3, 77, 1);
    wait(1);
    app().roleControl.requestRoleAllInfo();
    EXPECT_THAT(raised, ElementsAre("ChangeHeroLayer_showlist"));
    EXPECT_EQ(app().roleModel.teamFightValue(), 168);

    app().roleControl.requestAddRole({9, 9, 100, 100});
    app().roleControl.SaveRoleLevel(2, 2);
    // There is no wait after the change, so the total has to follow within the call itself.
    EXPECT_EQ(app().roleModel.teamFightValue(), 195);
    app().roleControl.AdditionTime(2, 1'000'000);
    EXPECT_GT(app().roleModel.teamFightValue(), 195);

    app().roleControl.DelRoleId(2);
    EXPECT_THAT(app().roleModel.roles, ElementsAre(Key(1)));
}

TEST_F(ControlsTest, EveryBagReplyIsShownAndPushedEvenWithAnUnknownItem) {
    watch(ui::BagViewShowlist);
    // Forgets earlier requests, so that the two pushes counted below belong to the two adds.
    requests.clear();
    app().bagControl.bagAddReq({.itemId = 12345, .itemCount = 1});
    app().bagControl.bagAddReq({.itemId = item::DemonStone, .itemCount = 30});

    EXPECT_EQ(raised.size(), 2U);
    EXPECT_TRUE(console.printed("ItemBase ConfigProp has not id\t12345"));
    EXPECT_EQ(app().bagModel.getItemForType(ItemType::Prop).size(), 1U);
    const auto& items = app().bagModel.items;
    // An item without configuration keeps its place in the bag but gets no count to show; it is
    // also part of the second push, which lists both items.
    EXPECT_EQ(items.at(1).get("num"), std::nullopt);
    EXPECT_EQ(items.at(2).get("num"), Value(30.0));
    EXPECT_EQ(items.at(2).get("name"), Value("妖石"));
    EXPECT_EQ(items.at(2).get("hp_add"), std::nullopt);

    wait(0.1);
    const auto pushes = sentTo("updateitemdata");
    ASSERT_EQ(pushes.size(), 2U);
    EXPECT_EQ(pushes[1].list("items").size(), 2U);
    EXPECT_EQ(pushes[1].object("items").object("2").number("itemCount"), 30);
}

TEST_F(ControlsTest, LoggingInAgainStartsWithFreshModelsAndControls) {
    watch(ui::PlayerListResp);
    const auto listeners = app().listenerCount();
    app().playerControl.SetCurrentMapId(2);
    app().login();
    wait(3);
    EXPECT_FALSE(app().playerModel.hasPlayer());
    // An equal count means that the listeners of the previous controls went away with them. Were
    // they left behind, the number would grow with each login.
    EXPECT_EQ(app().listenerCount(), listeners);
    // The clock starts again at the login, so it shows only the three seconds waited since.
    EXPECT_NEAR(app().systemModel.getCurTime(), 3, 0.02);

    app().loginControl.playerListReq();
    ASSERT_EQ(app().loginModel.playerList.size(), 1U);
    EXPECT_THAT(raised, ElementsAre("PlayerListResp"));
    EXPECT_TRUE(console.printed("LoginControl:netPlayerListResp [{id = 1"));
    EXPECT_FALSE(console.printed(app().loginModel.playerList[0]->pwd));
}

TEST_F(ControlsTest, AClickLockClearsHalfASecondAfterTheAcceptedTap) {
    EXPECT_TRUE(app().clickLock("ShopLayer").tryLock());
    wait(0.3);
    EXPECT_FALSE(app().clickLock("ShopLayer").tryLock());
    EXPECT_TRUE(app().clickLock("ShopLayer2").tryLock());
    wait(0.2);
    // Half a second after the first tap. If the refused tap at 0.3 had started the time again, the
    // lock would hold until 0.8.
    EXPECT_TRUE(app().clickLock("ShopLayer").tryLock());
}

} // namespace
} // namespace client
