#include "TeamPlay.h"
#include "server/ServerApp.h"

namespace client {
namespace {

using namespace domain;
using server::sapp;
using testing::ElementsAre;

/// Steps of several writes, of which one is lost as to a crash or a full disk.
class Interruption : public TeamPlay {
protected:
    void SetUp() override {}

    /// The statement that makes such writes fail until the game is closed. "rollback" also ends their transaction.
    static std::string failing(std::string_view writes, std::string_view how = "abort") {
        return fmt::format("create temp trigger lost before {} begin select raise({}, 'full'); end", writes, how);
    }
};

TEST_F(Interruption, TheNextStartFinishesThePlayersCreation) {
    const std::function<void()> losses[] = {
        [] { sapp().loginDb.exec(failing("update on login")); },
        [] { sapp().roleDb.exec(failing("insert on role")); },
        [] { sapp().playerDb.exec(failing("update on player when new.role1 > 0")); },
    };
    for (const auto& lose : losses) {
        start();
        lose();
        // The backend never hears of the team, so it cannot bring it back.
        scripted["updateplayerdata"] = {};
        tap("btnSkip");
        wait(0.1);
        scripted.clear();
        restart(60);
        wait(1);

        openTeam();
        EXPECT_THAT(sapp().loginDb.slots().players, ElementsAre(1, 0, 0));
        EXPECT_EQ(app().roleModel.roles.size(), 1U);
        EXPECT_EQ(app().playerModel.slot(1), (TeamSlot{1, hero(1).hero_order}));

        stop();
        for (const auto& file : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove(file);
    }
}

TEST_F(Interruption, AFirstHeroThatWasRestedOrDecomposedDoesNotComeBack) {
    startWithPlayer();
    app().playerControl.SavePlayerRoleInfo(1, 0, 0);
    restart();
    wait(1);
    EXPECT_THAT(slots(), ElementsAre(0, 0, 0));

    app().roleControl.DelRoleId(1);
    restart();
    app().roleControl.requestRoleAllInfo();
    EXPECT_TRUE(app().roleModel.roles.empty());
}

TEST_F(Interruption, AnExchangeInTheBagIsKeptWholeOrNotAtAll) {
    constexpr int Piece = 20001;
    const int shard = shardOf(Grade::A);
    startWithPlayer();
    give({.items = {{shard, 8}, {item::MagicBox, 1}, {Piece, 1}}});
    const auto stacks = [] {
        std::map<int, int> counts;
        for (const auto& [id, stack] : app().bagModel.items) counts[stack.itemId] = stack.num;
        return counts;
    };
    const auto before = stacks();

    for (const std::string& loss :
         {failing("insert on item"), failing("update on item"), failing("update on item", "rollback")}) {
        restart();
        wait(1);
        sapp().itemDb.exec(loss);
        tap("MainView/btn_Boss");
        tap("Button_A");
        closeDialog();
        openBag();
        selectItem(item::MagicBox);
        tap("btnSale");
        tap("tab3");
        selectItem(Piece);
        tap("btnSale");
        EXPECT_EQ(stacks(), before) << loss;
    }
    EXPECT_EQ(console.count("transaction error\titem"), 9);
}

} // namespace
} // namespace client
