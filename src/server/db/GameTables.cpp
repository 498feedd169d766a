/*
 * Readies the login and player tables and converts passwords at the border of the file. afterRead
 * opens what the file holds, beforeWrite seals it again, and unreadable_ carries a text that could
 * not be opened from the one to the other.
 */
#include "server/db/GameTables.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace server {
namespace {

constexpr int LoginRowId = 1;
constexpr int StartingStamina = 80;

} // namespace

LoginDb::LoginDb(DbFile& files) : BaseDb(files, "login") {
    initDb();
    if (getAll().empty() && !insert({})) refuse();
    // slots() counts on this row being there, so a table with other rows but no row 1 must stop
    // here.
    if (!get(LoginRowId)) throw std::runtime_error(fmt::format("cannot use {}: it lacks row 1", getPath().string()));
}

domain::LoginRecord& LoginDb::slots() const {
    return *getAll().at(LoginRowId);
}

PlayerDb::PlayerDb(DbFile& files) : BaseDb(files, "player"), vault_(engine::files().writablePath() / "player.key") {
    initDb();
}

void PlayerDb::fillNew(domain::PlayerRecord& row) const {
    row.uuid = fmt::format("local_{}", getNextId());
    row.createTime = row.updateTime = row.loginTime = row.logoutTime = engine::unixTime();
    row.level = 1;
    row.powerValue = StartingStamina;
    row.mapid = 1;
    row.PlayerExpand.clear();
}

void PlayerDb::beforeWrite(domain::PlayerRecord& row) {
    if (row.pwd.empty()) {
        // The blank stands for a password that could not be opened; writing it would wipe the
        // sealed text for good.
        if (unreadable_.contains(row.id)) row.pwd = unreadable_.at(row.id);
        return;
    }
    const auto sealed = vault_.seal(row.pwd);
    if (!sealed) engine::console::print("the password of player {} cannot be stored", row.playerid);
    // With no seal the row is stored with an empty password, never in clear.
    row.pwd = sealed.value_or("");
}

void PlayerDb::afterRead(domain::PlayerRecord& row) {
    // A password stored in clear comes back unchanged and is sealed at the row's next write.
    const auto password = vault_.open(row.pwd);
    if (!password) {
        engine::console::print("the password of player {} cannot be read", row.playerid);
        unreadable_[row.id] = row.pwd;
    }
    row.pwd = password.value_or("");
}

} // namespace server
