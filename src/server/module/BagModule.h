#pragma once

#include "server/base/BaseModule.h"

namespace server {

/// Answers the requests about the bag. There is one stack for each item id: a stack that is used up stays in the
/// table and comes back to life with the next piece. Every request is answered with all live stacks.
class BagModule final : public BaseModule {
public:
    explicit BagModule(ServerApp& server);

    void login() { netBagListReq(); }

private:
    void netBagListReq();
    void netBagAddReq(const domain::ItemGrant& grant);
    void netDelByItemIdReq(const domain::ItemRemoval& removal);

    void add(const domain::ItemGrant& grant);
};

} // namespace server
