#include "server/db/GameTables.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace server {
namespace {

constexpr int LoginRowId = 1;
constexpr int StartingStamina = 80;

/// The heroes that the local player's team names, when player.db can be read.
std::set<int> heroesOfTheTeam(const std::filesystem::path& path) {
    std::set<int> heroes;
    try {
        DbFile file(path, DbFile::Access::ReadOnly);
        const auto keep = [&](const DbFile::Values& row) {
            for (const auto& role : row) {
                if (const auto* id = role ? std::get_if<double>(&*role) : nullptr; id && *id > 0) heroes.insert(*id);
            }
        };
        file.run("select role1, role2, role3, role4, role5 from player where id = ?", {double{domain::LocalPlayer}},
                 keep);
    } catch (const std::runtime_error&) {
        // Opening the file for the table says what is wrong with it.
    }
    return heroes;
}

/// Takes the heroes that the file holds out of `lacking`, and tells whether it could be read for them. A file with a
/// journal to roll back is judged when it is opened for the table.
bool withoutHeroes(const std::filesystem::path& path, std::set<int>& lacking) {
    try {
        DbFile file(path, DbFile::Access::ReadOnly);
        const auto drop = [&](const DbFile::Values& row) {
            if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) lacking.erase(*id);
        };
        return file.run("select id from role", {}, drop) || file.lastError().starts_with("no such table");
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

TeamHeroesCheck::TeamHeroesCheck() {
    const auto directory = engine::files().writablePath();
    std::set<int> lacking = heroesOfTheTeam(directory / "player.db");
    if (lacking.empty()) return;

    const auto path = directory / "role.db";
    std::error_code unknown;
    const auto size = std::filesystem::file_size(path, unknown);
    std::string state = "it lacks";
    if (unknown) {
        state = "it is missing, which leaves out";
    } else if (size == 0) {
        state = "it is empty, which leaves out";
    } else if (!withoutHeroes(path, lacking)) {
        return;
    }
    if (!lacking.empty())
        DbFile::refuse(path, fmt::format("{} heroes {} of the team in player.db", state, fmt::join(lacking, ", ")));
}

LoginDb::LoginDb(DbFile& files) : BaseDb(files, "login") {
    initDb();
    if (getAll().empty() && !insert({})) refuse();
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
        if (unreadable_.contains(row.id)) row.pwd = unreadable_.at(row.id);
        return;
    }
    const auto sealed = vault_.seal(row.pwd);
    if (!sealed) engine::console::print("the password of player {} cannot be stored", row.playerid);
    row.pwd = sealed.value_or("");
}

void PlayerDb::afterRead(domain::PlayerRecord& row) {
    const auto password = vault_.open(row.pwd);
    if (!password) {
        engine::console::print("the password of player {} cannot be read", row.playerid);
        unreadable_[row.id] = row.pwd;
    }
    row.pwd = password.value_or("");
}

} // namespace server
