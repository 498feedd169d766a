#include "Game.h"

#include "app/App.h"
#include "engine/core/FileUtils.h"
#include "engine/net/CurlTransport.h"
#include "engine/scene/Director.h"
#include "server/ServerApp.h"
#include "support/EngineTest.h"

namespace {

using client::app;
using testing::HasSubstr;
using testing::ThrowsMessage;

class GameTest : public support::EngineTest {
protected:
    GameTest() {
        network.setExchange([this](const engine::HttpRequest& request) { return curl.exchange(request); });
    }

    void start() { game.emplace(Config{}); }

    engine::CurlTransport curl;
    std::optional<Game> game;
};

TEST_F(GameTest, ClosingAtOnceLosesNeitherAPaymentNorADelayedChange) {
    start();
    app().backend.post("/v2/creatplayer.php", {{"uuid", 111}, {"name", "阿宝"}}, [](const auto& created) {
        app().network_.send(domain::msg::CreatePlayerReq, {*created.integer("playerid"), "阿宝", *created.text("pwd")});
    });
    wait(1);

    network.setDelay("*", 0.3, 0);
    app().treasury.owe({{client::Balance::Coin, 70}}, {});
    app().playerControl.SetCurrentMapId(4);
    game.reset();
    EXPECT_EQ(engine::director().runningScene(), nullptr);

    // What is owed was written down, and the next start sends it.
    start();
    app().playerControl.requestServer();
    wait(3);
    EXPECT_EQ(app().playerModel.coin, 70);
    EXPECT_EQ(app().playerModel.mapid, 4);
}

TEST_F(GameTest, ASecondGameOnTheSameDirectoryIsRefused) {
    start();
    EXPECT_THAT([] { Game second({}); }, ThrowsMessage<std::runtime_error>(HasSubstr("another game is running on it")));
}

TEST_F(GameTest, AFailedStartLeavesNothingBehindToBlockTheNext) {
    const auto damaged = dataDir.path() / "item.db";
    engine::replaceFile(damaged, std::string(5000, 'x'));
    EXPECT_THAT([this] { start(); }, ThrowsMessage<std::runtime_error>(HasSubstr(damaged.string())));
    EXPECT_THROW(app(), std::logic_error);

    std::filesystem::remove(damaged);
    game.emplace(Config{.backend = "127.0.0.1:1"});
    EXPECT_EQ(game->backendAddress(), "127.0.0.1:1");
}

TEST(ConfigTest, OnlyAClearlyWideFrameIsFittedToItsHeight) {
    const Config config;
    EXPECT_EQ(config.visibleSize({1080, 2400}), (engine::Size{720, 1600}));
    EXPECT_EQ(config.visibleSize({1340, 1000}).width, 720);
    EXPECT_EQ(config.visibleSize({1500, 1000}), (engine::Size{1920, 1280}));
}

} // namespace
