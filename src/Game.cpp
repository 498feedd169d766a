#include "Game.h"

#include "app/App.h"
#include "app/base/HotReload.h"
#include "backend/StandIn.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/net/Http.h"
#include "engine/scene/Director.h"
#include "frameworks/init.h"
#include "server/ServerApp.h"
#include "server/db/DataLock.h"

namespace {

constexpr double ClosingSeconds = 2;

std::unique_ptr<backend::StandIn> startStandIn() {
    return std::make_unique<backend::StandIn>(backend::StandIn::Options{
        .dataDir = engine::files().writablePath(),
        .clock = [&clock = engine::wallClock()] { return clock.unixTime(); },
    });
}

} // namespace

/// Made in this order, and ended in the reverse.
struct Game::Parts {
    explicit Parts(const Config& config)
        : standIn(config.backend.empty() ? startStandIn() : nullptr),
          address(standIn ? standIn->address() : config.backend),
          sapp(backend, config.DEBUG),
          app(sapp, {.debugLevel = config.DEBUG, .openTestView = config.OPEN_TEST_VIEW}) {}

    /// The screens go first, as they use the client to their last moment.
    ~Parts() { engine::director().clear(); }

    server::DataLock lock{engine::files().writablePath()};
    std::unique_ptr<backend::StandIn> standIn;
    std::string address;
    frameworks::BackendClient backend{address};
    server::ServerApp sapp;
    client::App app;
    std::optional<client::HotReload> hotReload;
};

Game::Game(const Config& config) {
    engine::files().addSearchPath("src/");
    engine::files().addSearchPath("res/");
    frameworks::init();

    parts_ = std::make_unique<Parts>(config);
    parts_->sapp.mLogin.finishCreation();
    parts_->app.enterScene("MainView");
    engine::director().endFrame();
    if constexpr (client::HotReload::Offered) parts_->hotReload.emplace();
}

Game::~Game() {
    engine::console::guarded([this] {
        client::App& app = parts_->app;
        app.playerControl.sendDelayedChanges();
        app.offlineSettlement.keepUp(app.hubClock.now_time);
    });
    engine::http().drain(ClosingSeconds);
}

const std::string& Game::backendAddress() const {
    return parts_->address;
}
