/*
 * Builds the client around the local server and carries the traffic between them. The server
 * reaches the client from the end of App's constructor to the start of its destructor, so its
 * calls find all the members alive. A step of the player goes out as one request, and a save that
 * fails comes back through saveFailed, which counts it and asks for the records again.
 */
#include "app/App.h"

#include <memory>

#include "app/base/Helper.h"
#include "app/data/ResMng.h"
#include "app/views/Screens.h"
#include "app/views/ViewBase.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "server/ServerApp.h"

namespace client {
namespace {

/// Makes each object of a class list anew where it is, so that references to it stay good.
template <const auto& ClassList, class... Objects>
void renew(Objects&... objects) noexcept {
    // Only the number is checked, so the callers must keep the order of the list. All the objects
    // are destroyed before the first is made again, so a constructor here must not use another of
    // the group. A constructor that throws ends the program through noexcept, as App would
    // otherwise destroy a dead member again.
    static_assert(sizeof...(objects) == ClassList.size(), "one object for each name of the list");
    (std::destroy_at(&objects), ...);
    (std::construct_at(&objects), ...);
}

} // namespace

App::App(server::ServerApp& server, AppSettings settings)
    : Event("app", settings.debugLevel),
      backend(server.backend),
      screens(createScreen),
      network_(*this, server),
      server_(server),
      settings_(settings) {
    engine::dice().seed(static_cast<std::uint64_t>(engine::unixTime()));
    server_.network_.connect(this);
}

App::~App() {
    server_.network_.connect(nullptr);
}

ViewBase* App::enterScene(std::string_view name) {
    const std::string screenName = (settings_.openTestView ? "test.views." : "") + std::string(name);
    auto screen = createScreen(screenName);
    if (!screen) {
        engine::console::print("there is no screen {}", screenName);
        return nullptr;
    }

    // The old scene is replaced only once the new screen exists and is shown. The scene owns the
    // view, so the returned pointer is good no longer than the scene.
    auto scene = std::make_unique<engine::Scene>(std::string(name));
    ViewBase& view = scene->addChild(std::move(screen));
    view.show();
    engine::director().runScene(std::move(scene));
    return &view;
}

void App::loadModel() {
    renew<ResMng::ModelConfig>(playerModel, loginModel, bagModel, systemModel, equipModel, roleModel);
}

void App::loadCtrl() {
    renew<ResMng::CtrlConfig>(loginControl, waitControl, bagControl, systemControl, equipControl, roleControl,
                              playerControl);
}

void App::login() {
    loadModel();
    loadCtrl();
}

RecordSync& App::heroSync(int roleid) {
    // A map's references survive later insertions, so callers may keep the one they get. Hero 12
    // is named "role12".
    return heroSyncs_.try_emplace(roleid, fmt::format("role{}", roleid)).first->second;
}

void App::showProText(std::string_view text) {
    Helper::showProText(text);
}

bool App::step(const std::function<void()>& requests) {
    if (network_.isRemote()) {
        requests();
        return true;
    }
    // saveFailed raises the count while the request is being sent, so an unchanged count means
    // that the step was kept. With a remote server the requests go out singly and the answer is
    // true whatever becomes of them.
    const int failures = saveFailures_;
    network_.send(domain::msg::StepReq, {requests});
    return saveFailures_ == failures;
}

void App::saveFailed() {
    ++saveFailures_;
    Helper::showProText("保存失败：存储空间不足或存档无法写入");
    network_.send(domain::msg::BagListReq);
    network_.send(domain::msg::RoleRequestAll);
    if (roleModel.roleid() != 0) network_.send(domain::msg::RoleRequest, roleModel.roleid());
    network_.send(domain::msg::PlayerinfoReq);
    // The save's own balances may be older than the backend's, which a pull brings back.
    playerControl.requestServer();
}

void App::owe(const domain::PlayerGain& gain) {
    treasury.owe({{Balance::Exp, gain.exp}, {Balance::Coin, gain.coin}}, {});
}

} // namespace client
