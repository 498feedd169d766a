/*
 * Sets up battles through the running game's own controls and hub buttons, then lets time run:
 * short fixed waits follow a save, an order or a tap, and polling waits for a prompt or a node.
 */
#include "BattleTest.h"

namespace client {

void BattleTest::fieldTeam(int level) {
    for (const int grade : {3, 5}) app().roleControl.requestAddRole({grade, 2, 100, 100});
    app().roleControl.requestRoleAllInfo();
    // The slot number also serves as the role id, so the added roles must be in the model by now.
    for (int slot = 1; slot <= domain::TeamSize; ++slot) {
        const domain::RoleRecord hero = *app().roleModel.findRole(slot);
        app().roleControl.SaveRoleLevel(hero.id, level);
        app().playerControl.SavePlayerRoleInfo(slot, hero.id, domain::findDragon(hero.type, hero.hero_order)->id);
    }
    wait(1);
}

void BattleTest::emptySlot(int slot) {
    app().playerControl.SavePlayerRoleInfo(slot, 0, 0);
    wait(0.6);
}

void BattleTest::climbTo(int floor) {
    app().treasury.owe({{Balance::Floor, floor}}, {});
    wait(1.5);
}

void BattleTest::enter(const std::string& hubButton) {
    tap("MainView/" + hubButton);
    wait(0.1);
}

std::string BattleTest::nextPrompt(double seconds) {
    std::vector<std::string> heard;
    // Keeps the list inside the condition, because reading the prompts also takes them away.
    waitUntil([&] { return !(heard = prompts()).empty(); }, seconds);
    EXPECT_EQ(heard.size(), 1U);
    return heard.front();
}

void BattleTest::waitFor(std::string_view path, double seconds) {
    waitUntil([path] { return shows(path); }, seconds);
}

} // namespace client
