#include "Game.h"

#include <fmt/format.h>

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
#include "server/db/SaveCheck.h"

namespace {

constexpr double ClosingSeconds = 2;

/// The save's note of the backend that serves it: its address, or nothing for the built-in one.
constexpr const char* BackendNote = "backend.txt";

/// The backend that serves the save, or nothing for the built-in one: the one given, or else the one that made the
/// save's character. The built-in one must hold that character. The note is written while the save has no character,
/// so that it names the backend of one made in this run, and for a save from before the note once the built-in
/// backend has shown it to be its own.
std::string chooseBackend(const Config& config, server::SaveCheck& check) {
    const auto path = engine::files().writablePath() / BackendNote;
    const auto note = engine::readFile(path);
    const bool played = check.player().has_value();
    std::string chosen = config.backend;
    if (chosen.empty() && played && note) chosen = *note;

    if (chosen.empty()) {
        try {
            check.checkBackendFile();
        } catch (const std::runtime_error& error) {
            if (note) throw;
            throw std::runtime_error(
                fmt::format("{}; a character made on a backend of its own is started with "
                            "--backend HOST:PORT",
                            error.what()));
        }
    }
    if ((!played || (!note && chosen.empty())) && note != chosen && !engine::replaceFile(path, chosen)) {
        server::DbFile::refuse(path, "it cannot be written");
    }
    return chosen;
}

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
        : chosen(chooseBackend(config, check)),
          standIn(chosen.empty() ? startStandIn() : nullptr),
          address(standIn ? standIn->address() : chosen),
          sapp(std::move(files), backend, config.DEBUG),
          app(sapp, {.debugLevel = config.DEBUG, .openTestView = config.OPEN_TEST_VIEW}) {}

    /// The screens go first, as they use the client to their last moment.
    ~Parts() { engine::director().clear(); }

    server::DataLock lock{engine::files().writablePath()};
    /// The save's files are checked before the built-in backend opens its own.
    server::DbFile files;
    server::SaveCheck check{files};
    std::string chosen;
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
        app.offlineSettlement.keepUp();
    });
    engine::http().drain(ClosingSeconds);
}

const std::string& Game::backendAddress() const {
    return parts_->address;
}
