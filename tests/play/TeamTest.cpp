/*
 * Plays the team screen from the hub: filling slots, levelling, training, strengthening and
 * equipping heroes, with the prompts, costs and stored growth that follow. TeamTest covers the
 * rules, above all that a change goes to the hero on show and is given only when its payment is
 * taken. TeamOnEveryScreen measures the layout on each portrait size. Both build on TeamPlay,
 * whose helpers tap as a player would, while direct calls to roleControl and playerControl change
 * things without the screen. Most checks need a wait first, since a change holds only once its
 * payment or request has come through.
 */
#include "TeamPlay.h"
#include "app/base/BalanceLine.h"
#include "domain/Growth.h"

namespace client {
namespace {

using namespace domain;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int First = 1; // the hero that every player starts with
constexpr const char* NoHero = "请先选择一只妖兽";

class TeamTest : public TeamPlay {
protected:
    /// Puts a new hero into slot 2, behind the screens' back.
    int addSecond() {
        // Grade SS is number 4 and addHero takes order 1 by default, so the kind stored with the
        // slot must be findDragon(4, 1). A change to one needs the same change to the other.
        const int id = addHero(Grade::SS);
        app().playerControl.SavePlayerRoleInfo(2, id, findDragon(4, 1)->id);
        wait(Settled);
        return id;
    }

    /// Without a hero to change, a dialog may not open at all.
    void tapInDialog(const std::string& opener, const std::string& button) {
        tap("RoleView/" + opener);
        frames();
        // The mask tells whether a dialog is up. It is looked for again after the tap because the
        // button may have closed the dialog itself, and a closing touch would then land on the
        // screen below.
        if (!shows("mask")) return;
        tap(button);
        if (shows("mask")) closeDialog();
    }

    /// An empty slot shows the empty pedestal and its title, and offers the picker alone.
    static void expectVacant(std::string_view route) {
        EXPECT_EQ(text("RoleView/rolename"), "虚位以待") << route;
        EXPECT_TRUE(shows("RoleView/vacant")) << route;
        EXPECT_TRUE(shows("RoleView/btn_pick")) << route;
        for (const char* piece : {"hero_Image", "gradeTag", "role_type", "glow", "levelvalue", "fightvalue",
                                  "btn_upgrade", "btn_property", "btn_add", "equipBg1", "equipBg2"}) {
            EXPECT_FALSE(shows(std::string("RoleView/") + piece)) << route << ": " << piece;
        }
    }

    /// Asks for one of each kind of change.
    void tryEveryChange() {
        // On a new hero with enough materials this turns the growth {1, 0, 0, 0} into {2, 1, 1,
        // 10001}: one level, one step of health training, one strengthening, and the first piece
        // offered put on.
        tap("RoleView/btn_upgrade");
        tapInDialog("btn_property", "btn_hp_up");
        tapInDialog("btn_add", "btn_addtion");
        tapInDialog("equipBg1", "btnPutOn");
    }

    void giveMaterials() {
        // Enough for the changes above: the first level costs 100 coins and the first
        // strengthening 200 coins and 20 stones, and the first step of health training takes 5
        // potions.
        setCoins(1000);
        give({.items = {{item::HpPotion, 50}, {item::DemonStone, 50}, {10001, 1}}});
    }

    // Level, steps of health training, strengthening, and the piece in the first equipment slot,
    // in that order. Attack training is not among them, so a test that needs it has to look at
    // attr_hurt.
    static std::vector<int> growthOf(int id) {
        return {hero(id).level, hero(id).addition_time_hp, hero(id).addition_time, hero(id).equips[0]};
    }
    const std::vector<int> untouched{1, 0, 0, 0};
    const std::vector<int> changed{2, 1, 1, 10001};
};

TEST_F(TeamTest, FromShardsToAFullTrainedEquippedTeamThatSurvivesARestart) {
    setCoins(1000);
    give({.items = {{shardOf(Grade::A), 20},
                    {shardOf(Grade::SS), 275},
                    {item::AdvancedMagicBox, 1},
                    {item::AttackPotion, 5},
                    {item::HpPotion, 5},
                    {item::DemonStone, 20}}});
    // No SSS shards were given, yet the bag holds them for the next step: they come from the SS
    // shards through this screen.
    tap("MainView/btn_Boss");
    tap("Button_SS");
    closeDialog();
    openBag();
    // The A shards become hero 2 and the SSS shards hero 3, since ids follow the order of
    // creation. The box gives the piece that is put on later.
    for (const int itemId : {shardOf(Grade::A), shardOf(Grade::SSS), item::AdvancedMagicBox}) {
        selectItem(itemId);
        tap("btnSale");
    }

    openTeam();
    // The picker lists the best hero first, so slot 3 gets the SSS hero with id 3 and slot 2 is
    // left with hero 2. Filling them the other way round would swap the two.
    for (const char* slot : {"play_hero_3", "play_hero_2"}) {
        openPicker(slot);
        tapRow(0, "btnPutOn");
        wait(Settled);
    }
    tap("play_hero_3");
    tryEveryChange();
    tapInDialog("btn_property", "btn_hurt_up");
    wait(Settled);

    // Collects what the team screen shows as plain strings, so that one comparison can tell
    // whether the restart lost or changed anything.
    const auto page = [] {
        std::vector<std::string> shown{image("hero_Image"), image("equipBg1"), image("pic4"), image("pic5")};
        for (const char* label : {"rolename", "role_type", "levelvalue", "strengvalue", "attr_hp", "attr_hurt",
                                  "fightvalue", "all_fightvalue"}) {
            shown.push_back(text(std::string("RoleView/") + label));
        }
        return shown;
    };
    const auto before = page();
    const DragonRow& kind = *findDragon(5, hero(3).hero_order);
    // Each course was trained once and adds 2 to its value. The 700 coins checked below are the
    // 1000 less 100 for the level and 200 for the strengthening.
    EXPECT_THAT(before, ElementsAre(kind.big_path, testing::StartsWith("equip/2000"), testing::_, kind.small_path,
                                    kind.name, "SSS", "角色2级", "强化1级", std::to_string(kind.attr_hp + 2),
                                    std::to_string(kind.attr_hurt + 2), testing::_, testing::_));
    EXPECT_EQ(text("RoleView/coin_txt"), "700");
    EXPECT_EQ(app().bagModel.items.size(), 1U);

    restart();
    wait(7);
    openTeam();
    tap("play_hero_3");
    wait(Settled);
    EXPECT_THAT(slots(), ElementsAre(First, 2, 3));
    EXPECT_EQ(page(), before);
}

TEST_F(TeamTest, RefusalsComeInOrderAndSpendNothing) {
    // With the hero as high as the player, a level-up would be refused even if it could be paid.
    // As the purse is empty too, the first prompt shows that the coins are looked at before the
    // level.
    app().roleControl.SaveRoleLevel(First, app().playerModel.level);
    app().treasury.buy({Balance::Coin, -app().playerModel.coin}, {goods::Loss{}}, {});
    // One short of each need: the first step of health training takes 5 potions, and the first
    // strengthening 20 stones. There are no attack potions at all.
    give({.items = {{item::HpPotion, 4}, {item::DemonStone, 19}}});
    openTeam();
    tap("btn_upgrade");
    tapInDialog("btn_property", "btn_hp_up");
    tapInDialog("btn_property", "btn_hurt_up");
    tapInDialog("btn_add", "btn_addtion");
    EXPECT_THAT(prompts(), ElementsAre("金币数量不够", "背包数量不够", "背包数量不够", "妖石背包数量不够"));

    // Now the stones suffice and the coins are one short of the 200 for strengthening. They would
    // pay for a level, so this time the level limit is what refuses it.
    give({.coin = 199, .items = {{item::DemonStone, 1}}});
    tap("btn_upgrade");
    tapInDialog("btn_add", "btn_addtion");
    // Sets the strengthening equal to the hero's level. The purse still holds 199, so the prompt
    // about the level shows that this rule is checked before the coins.
    app().roleControl.AdditionTime(First, hero(First).level);
    tapInDialog("btn_add", "btn_addtion");
    EXPECT_THAT(prompts(), ElementsAre("当前角色升级点已满", "金币数量不够", "强化等级不能超过角色等级"));

    wait(Settled);
    EXPECT_EQ(app().playerModel.coin, 199);
    EXPECT_EQ(held(item::HpPotion), 4);
    EXPECT_EQ(held(item::DemonStone), 20);
}

TEST_F(TeamTest, APaymentUnderWayCountsAsSpent) {
    giveMaterials();
    // Replaces the 1000 coins with 450, which cover two levels at 100 and one strengthening at 200
    // and leave 50.
    setCoins(450);
    openTeam();
    delay("*", 1, 1);
    // A step waits for the backend to take its payment, and no second one starts meanwhile.
    for (int i = 0; i < 2; ++i) tap("btn_upgrade");
    tap("btn_add");
    // The strengthening starts although the level-up is still waiting, so each has its own guard
    // against a second tap. That gives two prompts for four taps.
    for (int i = 0; i < 2; ++i) tap("btn_addtion");
    EXPECT_THAT(prompts(), ElementsAre("点击过快", "点击过快"));
    EXPECT_THAT(growthOf(First), ElementsAre(1, 0, 0, 0));

    wait(5);
    closeDialog();
    // The first two payments have come through and left 150 coins. This step takes the hero from
    // level 2 to 3, and the second tap is again too quick.
    tap("btn_upgrade");
    tap("btn_upgrade");
    EXPECT_THAT(prompts(), ElementsAre("点击过快"));
    wait(5);
    tap("btn_add");
    EXPECT_EQ(text("coin_all"), "50");
    closeDialog();
    // The 50 coins left do not pay for another level, so the growth ends at level 3 with one
    // strengthening.
    tap("btn_upgrade");
    EXPECT_THAT(prompts(), ElementsAre("金币数量不够"));
    EXPECT_THAT(growthOf(First), ElementsAre(3, 0, 1, 0));
}

TEST_F(TeamTest, NoLevelOrStrengtheningWithoutItsCoinsTaken) {
    giveMaterials();
    setCoins(1000);
    openTeam();
    // The first two answers leave it open whether the coins were taken, the third is a clear
    // refusal. None of them may give the level or the strengthening, or use up stones.
    for (const auto& [answer, prompt] : std::vector<std::pair<engine::HttpResponse, const char*>>{
             {{0}, "网络连接失败"}, {{502}, "网络连接失败"}, {{200, R"({"code":0})"}, "金币数量不够"}}) {
        SCOPED_TRACE(prompt);
        scripted["reducecoin"] = answer;
        tap("btn_upgrade");
        tapInDialog("btn_add", "btn_addtion");
        wait(Settled);
        EXPECT_THAT(prompts(), ElementsAre(prompt, prompt));
        // An answer that said nothing is settled once the backend can no longer be making it.
        scripted.clear();
        wait(BalanceLine::Horizon + 5);
        // Drops the notices that came while the open payments were settled, so that the next round
        // reads its own prompts alone.
        prompts();
    }
    EXPECT_THAT(growthOf(First), ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(held(item::DemonStone), 50);
    EXPECT_EQ(app().playerModel.coin, 1000);
}

TEST_F(TeamTest, ALevelOrAStrengtheningWhoseCoinsWereTakenWithoutAClearAnswerIsGivenOnce) {
    giveMaterials();
    setCoins(1000);
    openTeam();
    std::int64_t stones = 0;
    for (const engine::HttpResponse& answer : {engine::HttpResponse{200, "{}"}, {200, R"({"code":""})"}}) {
        SCOPED_TRACE(answer.body);
        // Here the backend does take the coins and only its reply is replaced, unlike scripted,
        // which answers in its place. The change must therefore still be given, exactly once, when
        // the payment is settled.
        answeredAfter["reducecoin"] = answer;
        const std::vector<int> before = growthOf(First);
        // The prices are worked out from the growth before the step. The second round starts at
        // level 2 with one strengthening, so figures fixed for a new hero would not do.
        const std::int64_t price = levelUpPrice(before[0]);
        const StrengthenCost cost = strengthenCost(before[2]);
        stones += cost.stones;
        const std::int64_t coins = app().playerModel.coin;
        tap("btn_upgrade");
        wait(3);
        tapInDialog("btn_add", "btn_addtion");
        wait(3);
        // Each is told as it is settled.
        EXPECT_THAT(prompts(), ElementsAre("网络连接失败", "升级成功", "网络连接失败", "强化成功"));
        std::vector<int> after = before;
        ++after[0];
        ++after[2];
        EXPECT_EQ(growthOf(First), after);
        EXPECT_EQ(app().playerModel.coin, coins - price - cost.coins);
        answeredAfter.clear();
        // Each round spends coins, so the purse is filled up again for the next one. The stones
        // are not, which is why their cost is summed over both rounds.
        setCoins(1000);
    }
    EXPECT_EQ(held(item::DemonStone), 50 - stones);
}

TEST_F(TeamTest, TheFirstOpeningSelectsTheHeroOfTheSlot) {
    giveMaterials();
    const int other = addHero(Grade::S);
    app().playerControl.SavePlayerRoleInfo(1, other, findDragon(3, 1)->id);
    wait(Settled);

    // A plain tap instead of openTeam, which would wait: the changes are asked for right after the
    // opening and must already go to the hero in slot 1, not to the starting hero.
    tap("MainView/btn3");
    tryEveryChange();
    EXPECT_EQ(growthOf(other), changed);
    EXPECT_EQ(growthOf(First), untouched);
}

TEST_F(TeamTest, ChangesGoToTheHeroShownHoweverLateTheRepliesAboutAnother) {
    giveMaterials();
    const int second = addSecond();
    app().roleControl.SaveRoleLevel(First, 7);
    // Only the replies about a single hero are slow, by 2 s. The level 7 given to the first hero
    // makes a mix-up visible, as its next level costs 200 and not 100.
    delay("getroledata", 0, 2);
    openTeam();
    EXPECT_EQ(text("upgrade_coin"), "200");

    tap("play_hero_1");
    wait(0.4);
    tap("play_hero_2");
    tryEveryChange();
    // Hero 1 was tapped 0.4 s before hero 2, so 1.7 s later its reply has come in and the one
    // about hero 2 is still to come.
    wait(1.7);
    // Checks that the awkward moment was really met: the model holds the first hero while the
    // screen shows the second. The level-up that follows must go by the screen.
    ASSERT_EQ(app().roleModel.roleid(), First);
    EXPECT_EQ(text("rolename"), findDragon(4, 1)->name);
    EXPECT_EQ(text("levelvalue"), "角色2级");
    tap("btn_upgrade");

    wait(3);
    EXPECT_THAT(growthOf(second), ElementsAre(3, 1, 1, 10001));
    EXPECT_EQ(hero(second).attr_hp, findDragon(4, 1)->attr_hp + 2);
    EXPECT_THAT(growthOf(First), ElementsAre(7, 0, 0, 0));
    // The second hero took two levels at 100 and one strengthening at 200, which leaves 600 of the
    // 1000.
    EXPECT_EQ(app().playerModel.coin, 600);
}

TEST_F(TeamTest, NothingIsSpentOnAnEmptySlotOrADecomposedHero) {
    giveMaterials();
    addHero(Grade::S);
    openTeam();
    openPicker("play_hero_2");
    // The decomposition closes the picker and leaves slot 2 empty. The hero in slot 1 must not
    // slip into its place on the screen, where the buttons would then spend on it.
    tapRow(0, "btnfen");
    EXPECT_THAT(prompts(), ElementsAre("分解返还23个S级碎片"));
    EXPECT_FALSE(shows("ChangeHeroLayer"));

    expectVacant("after the decomposition");
    wait(Settled);
    EXPECT_EQ(growthOf(First), untouched);
    EXPECT_EQ(app().roleModel.roles.size(), 1U);
    EXPECT_EQ(app().playerModel.coin, 1000);
    EXPECT_THAT((std::array{held(item::HpPotion), held(item::DemonStone), held(shardOf(Grade::S))}),
                ElementsAre(50, 50, 23));
}

TEST_F(TeamTest, AnEmptySlotShowsTheEmptyStateAloneHoweverItIsReached) {
    // Goes by a lobby to the team screen: the tap on a head there opens it with that slot
    // selected.
    const auto fromLobby = [this](const char* hubButton, const char* head) {
        tap("MainView/btn1");
        tap(std::string("MainView/") + hubButton);
        wait(Settled);
        tap(head);
        wait(Settled);
    };
    // The routes run later, each after its own restart, so the second one really finds a team
    // screen that has not been built yet, and the third one that has already shown a hero.
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"its own tap, the picker closed",
         [&] {
             openTeam();
             openPicker("play_hero_2");
             closeDialog();
         }},
        {"a lobby's head, the team screen new", [&] { fromLobby("btn_Tower", "TowerView/play_hero_3"); }},
        {"a lobby's head, a hero shown before",
         [&] {
             openTeam();
             fromLobby("btn_Offline", "BossView/play_hero_2");
         }},
    };
    for (const auto& [route, go] : routes) {
        restart();
        wait(Settled);
        go();
        expectVacant(route);
    }
}

TEST_F(TeamTest, ThePickerListsItsOwnHeroThenTheFreeOnesBestFirst) {
    addSecond();
    // The ids follow on from the first two heroes: AA is 3, the SSS of order 6 is 4 and the SSS of
    // order 2 is 5. Slot 1 ends with 4.
    for (const auto& [grade, order] : {std::pair{Grade::AA, 1}, {Grade::SSS, 6}, {Grade::SSS, 2}})
        addHero(grade, order);
    openTeam();
    tap("btn_replace");
    wait(0.9);
    EXPECT_FALSE(shows("ChangeHeroCell"));
    wait(0.2);

    const std::string own = findDragon(1, hero(First).hero_order)->name;
    // Five heroes exist and four are listed: the one in slot 2 is left out. The hero's own row
    // comes first although its grade is the lowest, and offers rest in place of fielding.
    EXPECT_THAT(texts("ChangeHeroCell/name"), ElementsAre(own, "地狱使者", "蛇神", findDragon(2, 1)->name));
    EXPECT_THAT(texts("btnTxt"), ElementsAre("休息", "出战", "出战", "出战"));
    // Only the three free heroes can be decomposed; the row of the hero in the slot has no such
    // button.
    EXPECT_EQ(texts("btnTxt_fen").size(), 3U);

    tapRow(0, "btnPutOn");
    wait(Settled);
    EXPECT_THAT(slots(), ElementsAre(0, 2, 0));
    EXPECT_FALSE(shows("RoleView/pic3"));

    openPicker("btn_replace");
    tapRow(1, "btnPutOn");
    wait(Settled);
    EXPECT_THAT(slots(), ElementsAre(4, 2, 0));
    EXPECT_THAT(prompts(), ElementsAre(own + "休息", "地狱使者战斗"));
}

TEST_F(TeamTest, AHeroOnItsWayIntoASlotIsNotOfferedAgain) {
    const int spare = addHero(Grade::S);
    openTeam();
    openPicker("play_hero_2");
    tapRow(0, "btnPutOn");
    tap("play_hero_3");
    // Loads the heroes again while the change of slot 2 is still under way. The spare hero is the
    // only candidate, so a single cell would mean that it could be fielded twice.
    app().roleControl.requestRoleAllInfo();
    EXPECT_FALSE(shows("ChangeHeroCell"));
    wait(Settled);
    EXPECT_THAT(slots(), ElementsAre(First, spare, 0));
}

TEST_F(TeamTest, AnOutdatedRowNeitherFieldsNorDecomposesItsHero) {
    openTeam();
    for (const char* button : {"btnPutOn", "btnfen"}) {
        const int taken = addHero(Grade::S);
        const int gone = addHero(Grade::AA);
        openPicker("play_hero_3");
        // The list is already open when its best hero, the S one, goes into slot 2, so the row
        // still shows it as free. Tapping it must neither move nor decompose it.
        app().playerControl.SavePlayerRoleInfo(2, taken, findDragon(3, 1)->id);
        tapRow(0, button);
        // Next the AA hero vanishes from the roles with the list still open. An item in the bag
        // afterwards would mean that shards had been paid out for a hero taken or gone.
        app().roleControl.DelRoleId(gone);
        tapRow(0, button);
        closeDialog();
        wait(Settled);

        EXPECT_THAT(slots(), ElementsAre(First, taken, 0));
        EXPECT_TRUE(app().roleModel.findRole(taken));
        EXPECT_THAT(app().bagModel.items, IsEmpty());
    }
}

TEST_F(TeamTest, WhileThePlayersRecordIsMissingTheSavesTeamStandsAndNobodyIsFree) {
    // The player's record cannot be fetched, so the team comes from the save. The picker stays
    // empty then, as it cannot tell which heroes are free.
    scripted["getplayerdata"] = {.status = 0};
    restart();
    wait(1);
    app().screens.open("RoleView");
    wait(Settled);
    EXPECT_TRUE(shows("hero_Image"));
    openPicker("play_hero_2");
    EXPECT_FALSE(shows("ChangeHeroCell"));
}

TEST_F(TeamTest, APieceHasOneWearerAndOneSlot) {
    addSecond();
    give({.items = {{10001, 2}, {10002, 1}, {20005, 1}, {30001, 1}}});
    openTeam();
    const auto offered = [this](const char* slot) {
        tap(slot);
        frames();
        return texts("EquipCell/name");
    };

    EXPECT_THAT(offered("equipBg1"), ElementsAre("屠龙刀", "守护盾", "圣晶符"));
    // Row 2 is item 20005. Once worn in the first slot it is no longer offered for the second
    // slot, nor to the other hero.
    tapRow(2, "btnPutOn");
    EXPECT_EQ(image("equipBg1"), "equip/20005.png");
    EXPECT_THAT(offered("equipBg2"), ElementsAre("屠龙刀", "守护盾"));
    tapRow(0, "btnPutOn");

    tap("play_hero_2");
    EXPECT_THAT(offered("equipBg1"), ElementsAre("守护盾"));
    closeDialog();

    tap("play_hero_1");
    // The piece worn in this very slot is offered after all, and first, because its row is the way
    // to take it off.
    EXPECT_THAT(offered("equipBg1"), ElementsAre("圣晶符", "守护盾"));
    EXPECT_THAT(texts("btnTxt"), ElementsAre("卸下", "穿戴"));
    EXPECT_THAT(texts("EquipCell/hurt"), ElementsAre("伤害增加30%", "伤害增加0%"));
    tapRow(0, "btnPutOn");
    EXPECT_EQ(image("equipBg1"), "UIRes/mainView/equip_bg.png");
    EXPECT_THAT(prompts(), ElementsAre("穿戴 圣晶符", "穿戴 屠龙刀", "卸下 圣晶符"));
}

TEST_F(TeamTest, TheDialogsPreviewTheNextStepOfAnEquippedHero) {
    giveMaterials();
    const int second = addSecond(); // both aptitudes are 160
    app().roleControl.SaveRoleLevel(second, 10);
    // Puts the piece on directly, without one in the bag, so that the figures in the dialogs
    // include a worn piece.
    app().roleControl.SaveRoleEquip(1, 20005, second);
    openTeam();
    tap("play_hero_2");
    const auto read = [](const std::string& layer, std::initializer_list<const char*> labels) {
        std::vector<std::string> shown;
        for (const char* label : labels) shown.push_back(text(layer + '/' + label));
        return shown;
    };

    tap("btn_add");
    frames();
    // Reads the promised values before the step, because the step moves the preview on. Afterwards
    // the current values must equal them, text for text.
    const auto promised = read("StrengthenLayer", {"fightvalue_up", "hp_up", "hurt_up"});
    EXPECT_THAT(read("StrengthenLayer", {"fightvalue", "fightvalue_add", "stone_used", "stone_bag", "coin_used"}),
                ElementsAre("849", "+43", "20", "50", "200"));
    tap("btn_addtion");
    frames(2);
    EXPECT_EQ(read("StrengthenLayer", {"fightvalue", "hp", "hurt"}), promised);
    tap("btn_close");

    tap("btn_property");
    tap("btn_hp_up");
    // One step is done, so health stands at 160 + 2 and the next step costs 10 potions. The first
    // took 5 of the 50, which leaves 45.
    EXPECT_THAT(read("PropertyLayer", {"hp1_1", "hp1_2", "hp_water_used", "hp_water_bag", "fight_hp_add"}),
                ElementsAre("162", "164", "10", "45", "战力+5"));
    // The attack course is untouched: 160, a first step for 5 potions, and none in the bag.
    EXPECT_THAT(read("PropertyLayer", {"hurt2_1", "hurt2_2", "hurt_water_used", "hurt_water_bag", "fight_hurt_add"}),
                ElementsAre("160", "162", "5", "0", "战力+18"));
}

TEST_F(TeamTest, TheDialogsShowTheSelectedHeroAtOnceAndAnEmptySlotOffersThePickerAlone) {
    openTeam();
    openPicker("play_hero_2");
    closeDialog();
    expectVacant("the picker closed");
    openPicker("btn_pick");
    EXPECT_TRUE(shows("ChangeHeroLayer"));
    closeDialog();
    EXPECT_THAT(prompts(), IsEmpty());

    tap("play_hero_1");
    tap("RoleView/btn_property");
    // Read straight after the tap with no frame between, so the dialog must be filled when it
    // opens and not by a later reply.
    EXPECT_EQ(text("PropertyLayer/hp1_1"), std::to_string(hero(First).attr_hp));
    EXPECT_EQ(text("PropertyLayer/hurt2_2"), std::to_string(hero(First).attr_hurt + 2));
    closeDialog();
    tap("RoleView/btn_add");
    EXPECT_EQ(text("StrengthenLayer/fightvalue"), text("RoleView/fightvalue"));
    EXPECT_EQ(text("StrengthenLayer/stone_used"), "20");
}

TEST_F(TeamTest, TheTrainingPreviewIsWhatTheStepAddsToTheFightValueOnShow) {
    give({.items = {{item::HpPotion, 200}, {item::AttackPotion, 200}}});
    const int second = addSecond();
    app().roleControl.SaveRoleLevel(second, 10);
    openTeam();
    tap("play_hero_2");
    // First with nothing in the slot, then with item 20005, so that the preview is held against
    // the real gain with and without a worn piece.
    for (const int worn : {0, 20005}) {
        app().roleControl.SaveRoleEquip(1, worn, second);
        wait(Settled);
        tap("RoleView/btn_property");
        frames();
        // The courses take turns so that each preview is tested after a step of the other. Three
        // health steps in each of two rounds give the 6 checked at the end.
        for (const std::string course : {"hp", "hurt", "hp", "hurt", "hp", "hurt"}) {
            const std::string preview = text("fight_" + course + "_add");
            // Both texts are taken before the tap; afterwards the preview already speaks of the
            // following step.
            const std::int64_t before = std::stoll(text("RoleView/fightvalue"));
            tap("btn_" + course + "_up");
            wait(Settled);
            EXPECT_EQ(preview, fmt::format("战力+{}", std::stoll(text("RoleView/fightvalue")) - before))
                << course << " with " << worn;
        }
        tap("btn_close");
    }
    EXPECT_EQ(hero(second).addition_time_hp, 6);
}

/// On each of `support::PortraitScreens`.
class TeamOnEveryScreen : public TeamPlay, public testing::WithParamInterface<engine::Size> {
protected:
    // Replaces the start in TeamPlay, so the player is created once, on the screen size under
    // test.
    void SetUp() override { startWithPlayer(GetParam()); }
};

TEST_P(TeamOnEveryScreen, TheSlotsTheHeroAndTheValuesStandApartBetweenTheBars) {
    openTeam();
    shot(fmt::format("team-{}x{}", GetParam().width, GetParam().height));
    // Heights grow upwards: y is a box's lower edge and top() its upper one. "A stands under B"
    // therefore reads as top() of A being at most y of B.
    const float bar = node("MainView/btn3").parent()->worldBox().top();
    const float header = node("RoleView/head").worldBox().y;
    const engine::Rect slots = node("RoleView/slots").worldBox();
    const engine::Rect hero = node("RoleView/hero_Image").worldBox();
    const engine::Rect plate = node("RoleView/rolename").parent()->worldBox();
    const engine::Rect values = node("RoleView/values").worldBox();

    EXPECT_LE(slots.top(), header) << "the slots reach under the header";
    EXPECT_LE(hero.top(), slots.y) << "the hero's head shows through the slots";
    EXPECT_GE(hero.y, plate.top()) << "the hero's feet are behind the name plate";
    EXPECT_GE(values.y, bar) << "the values reach under the bottom bar";
    // The room between the plate and the slots sets the hero's size, up to what the pedestal holds. A low screen
    // gives it room enough for two thirds of its full size.
    constexpr float Full = 400;
    const engine::Rect pedestal = node("RoleView/pedestal").worldBox();
    // The hero fills the room up to 400, less 1 for rounding: a room of 300 asks for at least 299,
    // a room of 500 for at least 399.
    EXPECT_GE(hero.height, std::min(slots.y - plate.top(), Full) - 1) << "the hero leaves its room unused";
    EXPECT_GE(hero.height, Full * 2 / 3) << "the hero is under two thirds of its full size";
    EXPECT_LE(hero.width, pedestal.width * 1.05F) << "the hero hangs over its pedestal";
    // The feet must lie between the lower edge of the pedestal and its middle; higher, the hero
    // would float over it.
    EXPECT_TRUE(hero.y >= pedestal.y && hero.y <= pedestal.centre().y) << "the hero does not stand on its pedestal";
    EXPECT_NEAR(hero.centre().x, pedestal.centre().x, 1);
    for (const engine::Node* caption : playtest::findAll("RoleView/equipCaption")) {
        const engine::Rect box = caption->worldBox();
        EXPECT_GE(box.y, values.top()) << "a caption of the equipment lies under the values";
        EXPECT_TRUE(box.x >= 0 && box.right() <= 720);
    }
    support::expectLegible(support::visiblePieces(node("RoleView"), {"head"}), "RoleView");
    for (const char* piece :
         {"btn_property", "btn_add", "btn_upgrade", "fightNode", "hpNode", "hurtNode", "levelvalue"})
        support::expectWithinFrame(node(std::string("RoleView/") + piece), node("RoleView/values"), "RoleView");

    expectDialogsInShape({{"RoleView/btn_property", "PropertyLayer"},
                          {"RoleView/btn_add", "StrengthenLayer"},
                          {"RoleView/equipBg1", "EquipLayer"},
                          {"RoleView/btn_replace", "ChangeHeroLayer"}});

    openPicker("play_hero_2");
    closeDialog();
    shot(fmt::format("team-empty-{}x{}", GetParam().width, GetParam().height));
    // The empty slot shows a shard on its pedestal, between the pedestal and the note.
    const engine::Rect shard = node("RoleView/vacantPicture").worldBox();
    EXPECT_GE(shard.height, 96) << "the empty slot's picture is too small";
    EXPECT_LE(shard.top(), node("RoleView/vacantNote").worldBox().y) << "the picture covers the note";
    EXPECT_GE(shard.y, node("RoleView/pedestal").worldBox().y) << "the picture hangs under the pedestal";
    const engine::Rect pick = node("RoleView/btn_pick").worldBox();
    const engine::Rect vacantPlate = node("RoleView/rolename").parent()->worldBox();
    EXPECT_TRUE(pick.y >= values.y && pick.top() <= vacantPlate.y) << "the picker's button leaves the panel";
    support::expectLegible(support::visiblePieces(node("RoleView"), {"head"}), "RoleView, an empty slot");
    // The panel closes up round its one button and the plate over it, and the pedestal comes down onto the plate,
    // as it stands over a hero's values.
    constexpr float AroundButton = 140;
    // The boxes measured with the hero on show are kept as values, so the empty slot can be held
    // against them although the nodes have moved since.
    const engine::Rect closed = node("RoleView/values").worldBox();
    EXPECT_LE(closed.height, pick.height + AroundButton) << "the empty slot's panel stands at its full height";
    EXPECT_NEAR(closed.y, values.y, 1) << "the empty slot's panel leaves the bottom bar";
    // Compares distances and not places: plate and pedestal both move when the panel closes up,
    // but the gap between them has to stay.
    EXPECT_NEAR(node("RoleView/pedestal").worldBox().y - vacantPlate.top(), pedestal.y - plate.top(), 1)
        << "the pedestal does not stand on the plate";
    EXPECT_GE(shard.height, pedestal.width / 2) << "the picture leaves the room over the pedestal unused";
    support::expectWithinFrame(node("RoleView/btn_pick"), node("RoleView/values"), "RoleView, an empty slot");

    tap("RoleView/play_hero_1");
    wait(Settled);
    // No tolerance here: going back to the hero must restore the very same boxes, with nothing
    // left over from the closed panel.
    EXPECT_EQ(node("RoleView/values").worldBox(), values) << "a hero's values stand in a closed panel";
    EXPECT_EQ(node("RoleView/pedestal").worldBox(), pedestal);
}

TEST_P(TeamOnEveryScreen, EachValueKeepsOffItsCaptionsAndTheLevelsOffTheNamePlate) {
    openTeam();
    for (const auto& [tile, value] : {std::pair{"fightNode", "fightvalue"}, {"hpNode", "hp"}, {"hurtNode", "hurt"}}) {
        const engine::Rect number = node(std::string("RoleView/") + value).worldBox();
        for (const engine::Node* piece : support::visiblePieces(node(std::string("RoleView/") + tile))) {
            // Skips the number itself and the pieces without text, since the number may lie on the
            // tile's pictures but not on its captions.
            if (piece->name() == value || !piece->describe().text) continue;
            EXPECT_TRUE(number.intersection(piece->worldBox()).empty())
                << value << " lies on \"" << *piece->describe().text << "\"";
        }
    }
    // The plate's ribbon hangs a little below its box, and the levels keep some air under it.
    constexpr float Air = 8;
    const engine::Rect plate = node("RoleView/rolename").parent()->worldBox();
    const float tiles = node("RoleView/fightNode").worldBox().top();
    for (const char* level : {"RoleView/levelvalue", "RoleView/strengvalue"}) {
        const engine::Rect box = node(level).worldBox();
        EXPECT_LE(box.top(), plate.y - Air) << level << " sits under the name plate";
        EXPECT_GE(box.y, tiles) << level << " lies on the tiles";
    }
}

TEST_P(TeamOnEveryScreen, APickerWithNothingToListClosesUpRoundItsPictureAndNote) {
    // Room for the picture and the two lines of the note, under the title.
    constexpr float Closed = 440;
    openTeam();
    tap("RoleView/btn_replace");
    // Measured right after the tap, while the wheel turns and the list has not come yet; a wait
    // here would test the filled picker instead.
    EXPECT_LE(node("ChangeHeroLayer/panel").worldBox().height, Closed) << "while the heroes are called";
    EXPECT_TRUE(shows("ChangeHeroLayer/wheel"));
    closeDialog();
    tap("RoleView/equipBg1");
    wait(0.5);
    EXPECT_TRUE(shows("EquipLayer/nothingFree"));
    EXPECT_LE(node("EquipLayer/panel").worldBox().height, Closed);
    support::expectDialogInShape("EquipLayer");
    closeDialog();

    // A single piece is enough to open the panel beyond the closed height, so the limit above
    // cannot be met by a panel that stays small.
    give({.items = {{10001, 1}}});
    tap("RoleView/equipBg1");
    wait(0.5);
    EXPECT_GT(node("EquipLayer/panel").worldBox().height, Closed) << "a list of pieces is squeezed";
}

TEST_P(TeamOnEveryScreen, APickerWithItsOwnHeroAloneClosesUpRoundItsRowPictureAndNote) {
    // The closed panel of an empty picker, and one row with its gap.
    constexpr float Closed = 440, Row = 140;
    openTeam();
    openPicker("btn_replace");
    shot(fmt::format("picker-own-alone-{}x{}", GetParam().width, GetParam().height));
    ASSERT_EQ(playtest::findAll("ChangeHeroCell").size(), 1U);
    EXPECT_TRUE(shows("ChangeHeroLayer/nobodyFree"));
    // The limit is 440 + 140 = 580. One more hero below must push the panel past it.
    EXPECT_LE(node("ChangeHeroLayer/panel").worldBox().height, Closed + Row);
    const float row = node("ChangeHeroCell").worldBox().y;
    // The upper edge of each piece of the note has to stay at or below the lower edge of the
    // hero's row.
    for (const engine::Node* piece : support::visiblePieces(node("ChangeHeroLayer/nobodyFree")))
        EXPECT_LE(piece->worldBox().top(), row) << "the note lies on the hero's own row";
    support::expectDialogInShape("ChangeHeroLayer");
    closeDialog();

    addHero(Grade::S);
    openPicker("btn_replace");
    EXPECT_FALSE(shows("ChangeHeroLayer/nobodyFree"));
    EXPECT_GT(node("ChangeHeroLayer/panel").worldBox().height, Closed + Row) << "a list of heroes is squeezed";
}

// Runs the layout tests once for each size in the shared list, with the size in the test's name.
INSTANTIATE_TEST_SUITE_P(Portrait, TeamOnEveryScreen, testing::ValuesIn(support::PortraitScreens), support::screenName);

} // namespace
} // namespace client
