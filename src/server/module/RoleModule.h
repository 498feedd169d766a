#pragma once

#include <functional>

#include "server/base/BaseModule.h"

namespace server {

/// Answers the requests about the heroes. A hero is looked up in the table's selection, and a change of one that is
/// not there is ignored without a reply.
class RoleModule final : public BaseModule {
public:
    explicit RoleModule(ServerApp& server);

    /// Gives a player without a live hero the first one, in team slot 1.
    void login();
    /// Grants the first hero, or puts it into its slot, where the player's creation stopped short of that.
    void finishFirstHero(const domain::PlayerRecord& player);

private:
    void netRoleinfoReq(int roleid);
    void netRoleAllinfoReq();
    void netGetServerRoleInfoReq(const domain::Patch<domain::RoleRecord>& pulled);
    void netRoleAddReq(const domain::NewHero& hero);
    void netRoleSaveinfoReq(const domain::EquipChange& change);
    void netDelRoleIdReq(int roleid);

    /// Subscribes a request that sets one field of a hero. `handler` names it in the trace.
    template <class Field>
    void addSetter(domain::Message<domain::HeroValue> request, std::string_view handler,
                   Field domain::RoleRecord::*field);
    void addTraining(domain::Message<domain::HeroTraining> request, std::string_view handler,
                     int domain::RoleRecord::*count, int domain::RoleRecord::*aptitude);

    /// Changes a hero, saves it and replies with it.
    void changeHero(int roleid, const std::function<void(domain::RoleRecord&)>& change);
    domain::Row<domain::RoleRecord> insertHero(const domain::NewHero& hero);
    void grantFirstHero();
    void putInFirstSlot(const domain::RoleRecord& hero);
};

} // namespace server
