#include "Game.h"

#include <fmt/format.h>

#include <fstream>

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
/// Room for the longest host name, a port and blanks around them.
constexpr std::size_t LongestNote = 300;

/// The note, when there is one: a short line, "HOST:PORT" or nothing, with blanks around it.
std::optional<std::string> readNote(const std::filesystem::path& path) {
    constexpr const char* Rewrite =
        "把它改成一行 HOST:PORT（用游戏内置的后台就让它空着），或者从备份中放回原处，再启动游戏。";
    std::error_code unknown;
    const auto status = std::filesystem::status(path, unknown);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        server::DbFile::refuse(path, "it is no file", "backend.txt 不是一个文件。", server::FileRefusal::TakeAway);
    }
    std::string note(LongestNote + 1, '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(note.data(), static_cast<std::streamsize>(note.size()));
    if (file.bad() || !file.is_open()) {
        server::DbFile::refuse(path, "it cannot be read", "backend.txt 读不出来。", server::FileRefusal::MakeWritable);
    }
    note.resize(static_cast<std::size_t>(file.gcount()));
    if (note.size() > LongestNote) {
        server::DbFile::refuse(path,
                               fmt::format("it is longer than a backend's address ({} bytes at most)", LongestNote),
                               "backend.txt 太长了，不像是后台的地址。", Rewrite);
    }
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    note.erase(0, std::min(note.size(), note.find_first_not_of(Blanks)));
    note.erase(note.find_last_not_of(Blanks) + 1);
    if (!note.empty() && !Config::isBackendAddress(note)) {
        server::DbFile::refuse(path, "it holds no backend's address (HOST:PORT, or nothing for the built-in backend)",
                               "backend.txt 里记的不是后台的地址。", Rewrite);
    }
    return note;
}

/// Refuses a backend given for a character that another one made, as it would not know the character.
void refuseOtherBackend(const std::filesystem::path& note, const std::string& made, const std::string& given) {
    if (made.empty()) {
        server::DbFile::refuse(
            note,
            fmt::format("the character was made on the built-in backend, not on {}; start without --backend", given),
            fmt::format("这个角色是在游戏内置的后台上建的，{} 的后台不认识它。", given),
            "不带 --backend 启动游戏。角色没法搬到别的后台去。");
    }
    server::DbFile::refuse(
        note,
        fmt::format("the character was made on the backend at {}, not on {}; start without "
                    "--backend, or write the backend's new address into it if it has moved",
                    made, given),
        fmt::format("这个角色是在 {} 的后台上建的，{} 的后台不认识它。", made, given),
        "不带 --backend 启动游戏。如果那个后台换了地址，就把新地址写进 backend.txt。角色没法搬到别的后台去。");
}

/// The backend that serves the save, or nothing for the built-in one: the one that made the save's character, or
/// else the one given. The built-in one must hold that character. The note is written while the save has no character,
/// so that it names the backend of one made in this run, and for a save from before the note once the built-in
/// backend has shown it to be its own.
std::string chooseBackend(const Config& config, server::SaveCheck& check) {
    const auto path = engine::files().writablePath() / BackendNote;
    const auto note = readNote(path);
    const bool played = check.player().has_value();
    std::string chosen = config.backend;
    if (played && note) {
        if (!chosen.empty() && chosen != *note) refuseOtherBackend(path, *note, chosen);
        chosen = *note;
    }

    if (chosen.empty()) {
        try {
            check.checkBackendFile();
        } catch (const server::FileRefusal& refusal) {
            if (note) throw;
            throw server::FileRefusal(
                refusal.file(),
                fmt::format("{}; a character made on a backend of its own is started with --backend HOST:PORT",
                            refusal.reason()),
                refusal.told() + "如果角色是在另一个后台上建的，就用 --backend HOST:PORT 启动游戏。", refusal.todo());
        }
    }
    if ((!played || (!note && chosen.empty())) && note != chosen && !engine::replaceFile(path, chosen)) {
        server::DbFile::refuse(path, "it cannot be written", "游戏无法写入 backend.txt。",
                               server::FileRefusal::MakeWritable);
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
    if (parts_->standIn) parts_->check.stamps().backendCounter = parts_->standIn->changeCounter();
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
