#pragma once

#include "server/base/BaseModule.h"

namespace server {

/// Takes the requests of one step of the player, such as shards for a hero, as one request, so that the save keeps
/// all of the step or none of it.
class StepModule final : public BaseModule {
public:
    explicit StepModule(ServerApp& server);
};

} // namespace server
