#pragma once

#include "server/db/BaseDb.h"
#include "server/db/PasswordVault.h"

namespace server {

/// The one row that holds the three player slots.
class LoginDb final : public BaseDb<domain::LoginRecord> {
public:
    explicit LoginDb(DbFile& files);

    domain::LoginRecord& slots() const;
};

/// The players. Its selection always holds all rows. The password is in clear in memory and sealed in the file.
class PlayerDb final : public BaseDb<domain::PlayerRecord> {
public:
    explicit PlayerDb(DbFile& files);

    /// The row of the game's one player, or null before it is created.
    Row localPlayer() const { return get(domain::LocalPlayer); }

private:
    void fillNew(domain::PlayerRecord& row) const override;
    void beforeWrite(domain::PlayerRecord& row) override;
    void afterRead(domain::PlayerRecord& row) override;

    PasswordVault vault_;
    std::map<int, std::string> unreadable_; ///< sealed passwords whose key is away, kept in case it comes back
};

/// The heroes.
class RoleDb final : public BaseDb<domain::RoleRecord> {
public:
    explicit RoleDb(DbFile& files) : BaseDb(files, "role") { initDb(); }

    void GetHeroByOrder(int order) { selectBy("hero_order", order); }

private:
    void fillNew(domain::RoleRecord& row) const override { row.RoleExpand.clear(); }
};

/// The bag's stacks. Its selection is empty until the first query.
class ItemDb final : public BaseDb<domain::ItemRecord> {
public:
    explicit ItemDb(DbFile& files) : BaseDb(files, "item") {}

    /// Selects the rows of that item, used up or not.
    void GetBagByItemID(int itemId) { selectBy("itemId", itemId); }

private:
    void fillNew(domain::ItemRecord& row) const override { row.ItemExpand.clear(); }
};

} // namespace server
