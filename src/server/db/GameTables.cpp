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

/// The positive numbers in the result of a query of the file, when it can be read.
std::set<int> idsNamed(const std::filesystem::path& path, const std::string& query,
                       const DbFile::Values& parameters = {}) {
    std::set<int> ids;
    try {
        DbFile file(path, DbFile::Access::ReadOnly);
        const auto keep = [&](const DbFile::Values& row) {
            for (const auto& value : row) {
                if (const auto* id = value ? std::get_if<double>(&*value) : nullptr; id && *id > 0) ids.insert(*id);
            }
        };
        file.run(query, parameters, keep);
    } catch (const std::runtime_error&) {
        // Opening the file for the table says what is wrong with it.
    }
    return ids;
}

/// Rows of one file that another file names.
struct Named {
    std::string_view table;
    std::set<int> ids;     ///< none when the table alone is needed
    std::string_view what; ///< what is lost without them, with {} for the ids that the file lacks
};

/// Stops start-up when the table's file is missing or empty, or lacks the table or some of the rows. A file that
/// cannot be read, or has a journal to roll back, is judged when it is opened for the table.
void require(const std::filesystem::path& directory, const Named& named) {
    const auto path = directory / fmt::format("{}.db", named.table);
    std::set<int> lacking = named.ids;
    const auto refuse = [&](std::string_view state) {
        DbFile::refuse(path,
                       fmt::format("{} {}", state, fmt::format(fmt::runtime(named.what), fmt::join(lacking, ", "))));
    };

    std::error_code unknown;
    const auto size = std::filesystem::file_size(path, unknown);
    if (unknown) return refuse("it is missing, which leaves out");
    if (size == 0) return refuse("it is empty, which leaves out");
    bool hasTable = true;
    try {
        DbFile file(path, DbFile::Access::ReadOnly);
        const auto drop = [&](const DbFile::Values& row) {
            if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) lacking.erase(*id);
        };
        if (!file.run(fmt::format("select id from {}", named.table), {}, drop)) {
            if (!file.lastError().starts_with("no such table")) return;
            hasTable = false;
        }
    } catch (const std::runtime_error&) {
        return;
    }
    if (!hasTable) return refuse(fmt::format("it has no table {}, which leaves out", named.table));
    if (!lacking.empty()) refuse("it lacks");
}

} // namespace

SaveCheck::SaveCheck() {
    const auto directory = engine::files().writablePath();
    for (const char* table : {"login", "player", "role", "item"}) {
        DbFile::refuseForeignLog(directory / fmt::format("{}.db", table));
    }

    const auto players = idsNamed(directory / "login.db", "select player1, player2, player3 from login");
    if (!players.empty()) {
        require(directory, {"player", players, "players {} of the slots in login.db"});
        require(directory, {"item", {}, "the bag of the players in login.db"});
    }
    const auto team =
        idsNamed(directory / "player.db", "select role1, role2, role3, role4, role5 from player where id = ?",
                 {double{domain::LocalPlayer}});
    if (!team.empty()) require(directory, {"role", team, "heroes {} of the team in player.db"});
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
