#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/base/ClickLock.h"
#include "app/base/ClientNet.h"
#include "app/base/Module.h"
#include "app/base/OfflineSettlement.h"
#include "app/base/RecordSync.h"
#include "app/base/Store.h"
#include "app/base/Treasury.h"
#include "app/controls/BagControl.h"
#include "app/controls/EquipControl.h"
#include "app/controls/LoginControl.h"
#include "app/controls/PlayerControl.h"
#include "app/controls/RoleControl.h"
#include "app/controls/SystemControl.h"
#include "app/controls/WaitControl.h"
#include "app/models/BagModel.h"
#include "app/models/EquipModel.h"
#include "app/models/LoginModel.h"
#include "app/models/PlayerModel.h"
#include "app/models/RoleModel.h"
#include "app/models/SystemModel.h"
#include "domain/TimeAway.h"
#include "server/base/Client.h"
#include "server/base/Published.h"

namespace server {
class ServerApp;
}

namespace client {

class TaskControl;
class ViewBase;
struct TaskModel;

struct AppSettings {
    int debugLevel = 0;
    bool openTestView = false; ///< scenes are taken from the test screens
};

/// The client's root. It carries the bus on which the local server's replies arrive, and owns the models, the
/// controls and whatever else must outlive a screen. Constructing it sends nothing.
class App final : public frameworks::Event, public frameworks::Credentials, private server::Client {
    server::Published<App> published_{*this};

public:
    explicit App(server::ServerApp& server, AppSettings settings = {});
    ~App();

    /// Replaces the running scene by a new one that holds the screen of that name, and returns the screen.
    /// Null, and the scene stays, when there is no such screen.
    ViewBase* enterScene(std::string_view name);

    /// Replace the models, the controls, or both by new ones. Not to be called from one of them.
    void loadModel();
    void loadCtrl();
    void login();

    /// Closes the line to a remote game server, if one is in use.
    void restartGame() { network_.close(); }

    /// Sends the requests of one step of the player as one request, which the save keeps all or not at all, and
    /// tells whether it was kept. When it was not, the player has been told and the models follow the save again.
    bool step(const std::function<void()>& requests);

    /// The lock of that name, usually a screen's class. It outlives the screen.
    ClickLock& clickLock(const std::string& name) { return clickLocks_[name]; }
    RecordSync& heroSync(int roleid);
    /// How many steps the save did not keep in this run.
    int saveFailures() const { return saveFailures_; }

    const frameworks::BackendClient& backend;
    Module screens;
    domain::HubClock hubClock;
    OfflineSettlement offlineSettlement;
    Treasury treasury{backend, *this};
    std::unique_ptr<Store> store = std::make_unique<NoStore>();
    RecordSync playerSync{"player"};
    RecordSync bagSync{"bag"};

    PlayerModel playerModel;
    LoginModel loginModel;
    BagModel bagModel;
    SystemModel systemModel;
    EquipModel equipModel;
    RoleModel roleModel;

    LoginControl loginControl;
    WaitControl waitControl;
    BagControl bagControl;
    SystemContrl systemControl;
    EquipControl equipControl;
    RoleControl roleControl;
    PlayerControl playerControl;

    // For the task screen. The game sets neither.
    const TaskModel* taskModel = nullptr;
    TaskControl* taskControl = nullptr;

    ClientNet network_;
    engine::NodeRef<> proText_; ///< the latest overlay of floating prompts

private:
    std::int64_t playerId() const override { return playerModel.playerid; }
    int playerLevel() const override { return playerModel.level; }
    bool hasHero(int roleid) const override { return roleModel.findRole(roleid) != nullptr; }
    void deliverReply(std::string_view name, engine::PayloadRef payload) override { dispatchEvent(name, payload); }
    void showProText(std::string_view text) override;
    void saveFailed() override;
    void playerWillChange() override { playerSync.noteChange(); }
    void heroWillChange(int roleid) override { heroSync(roleid).noteChange(); }
    void owe(const domain::PlayerGain& gain) override;

    server::ServerApp& server_;
    AppSettings settings_;
    std::map<std::string, ClickLock> clickLocks_;
    std::map<int, RecordSync> heroSyncs_;
    int saveFailures_ = 0;
};

/// The running game's client.
inline App& app() {
    return server::Published<App>::get();
}

} // namespace client
