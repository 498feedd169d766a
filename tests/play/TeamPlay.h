#pragma once

#include "support/PlayTest.h"

namespace client {

/// A new player at the hub, and the short ways round the team screen and the bag.
class TeamPlay : public support::PlayTest {
protected:
    /// Long enough for a slot change, a payment or a hero request to have come through.
    static constexpr double Settled = 0.7;

    void SetUp() override { startWithPlayer(); }

    void openTeam() {
        tap("MainView/btn3");
        wait(Settled);
    }

    void openBag() {
        tap("MainView/btn4");
        wait(0.3);
    }

    /// Taps the bag's cell that shows that item.
    void selectItem(int itemId) {
        wait(0.3);
        for (const engine::Node* icon : playtest::findAll("BagView/GridItem/icon")) {
            if (icon->describe().image == domain::ConfigProp().find(itemId)->path) return tap(*icon->parent());
        }
        FAIL() << "no cell shows " << itemId;
    }

    /// Taps a button of the team screen that opens the hero picker, and waits for its list.
    void openPicker(const std::string& button) {
        tap("RoleView/" + button);
        wait(1.1);
    }

    /// Taps a button in that row of the open picker, counted from 0.
    void tapRow(std::size_t row, std::string_view button) {
        tap(*node("mask").parent()->findByName("list")->children()[row]->findByName(button));
    }

    void closeDialog() { touch({10, 10}); }

    /// Adds a free hero, and gives its id.
    static int addHero(domain::Grade grade, int order = 1) {
        const domain::DragonRow& kind = *domain::findDragon(numberOf(grade), order);
        app().roleControl.requestAddRole({numberOf(grade), order, kind.attr_hp, kind.attr_hurt});
        app().roleControl.requestRoleAllInfo();
        return app().roleModel.roles.rbegin()->first;
    }

    /// Makes the coins exactly that many, and the player's level high enough for any test.
    void setCoins(std::int64_t coins) {
        give({.exp = 100'000});
        app().treasury.buy({Balance::Coin, -app().playerModel.coin}, {goods::Loss{}}, {});
        wait(Settled);
        give({.coin = coins});
    }

    static const domain::RoleRecord& hero(int id) { return *app().roleModel.roles.at(id); }
    static int held(int itemId) { return app().bagModel.getItemAmount(itemId); }
    static std::vector<int> slots() {
        const PlayerModel& player = app().playerModel;
        return {player.slot(1).role, player.slot(2).role, player.slot(3).role};
    }
};

} // namespace client
