#pragma once

#include <optional>
#include <utility>

#include "app/views/ViewBase.h"
#include "domain/Records.h"
#include "engine/ui/TextField.h"

namespace client {

/// The scene in which a new player chooses a name. The backend opens the account, the local server stores it, and the
/// game goes on to the hub.
class SelectRoleView : public ViewBase {
public:
    static constexpr const char* RESOURCE_FILENAME = "UINode/SelectRoleView.csb";

    SelectRoleView();

private:
    void onBtnEnter();
    void onBtnSkip();
    void requestCreation(const std::string& name);
    void enterHub();
    void tellLateAnswer();
    void fitFox();
    std::optional<domain::UnixTime> backendNow() const;

    /// Seconds that a creation may go unanswered before the player is told that the line failed.
    static constexpr double Patience = 4;

    engine::TextField& edit1 = bind<engine::TextField>("edit1");
    bool requesting_ = false;
    bool enteredHub_ = false;
    bool toldFailure_ = false;
    frameworks::Timer::Handle patience_ = 0;
    /// The backend's time as it was told, and the device's at that moment.
    std::optional<std::pair<domain::UnixTime, double>> clock_;
};

} // namespace client
