#pragma once

#include "app/models/BaseModel.h"
#include "domain/Messages.h"

namespace client {

/// The player list of the last login reply.
class LoginModel final : public BaseModel {
public:
    void netPlayerListResp(const domain::PlayerList& list) { playerList = list; }

    domain::PlayerList playerList;
};

} // namespace client
