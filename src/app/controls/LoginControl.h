#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// Lists the players for the login screen.
class LoginControl final : public BaseControl {
public:
    LoginControl();

    /// Leads to character creation when there is none.
    void playerListReq();

private:
    void netPlayerListResp(const domain::PlayerList& players);
    void netDeletePlayerResp(const domain::PlayerList& players);
};

} // namespace client
