#include "server/db/SaveCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "domain/Balances.h"
#include "domain/Records.h"
#include "engine/core/FileUtils.h"
#include "server/db/RollbackJournal.h"

namespace server {

SaveCheck::SaveCheck(DbFile& files) : files_(files), directory_(engine::files().writablePath()) {
    for (const char* file : {"login", "player", "role", "item", "backend"}) {
        DbFile::refuseForeignLog(pathOf(file));
        judgeJournal(pathOf(file));
    }
    keepingWhole([this] { checkFiles(); });
}

DbFile SaveCheck::opened() {
    DbFile files;
    const SaveCheck check(files);
    return files;
}

void SaveCheck::checkBackendFile() {
    if (!player_) return;
    keepingWhole([this] {
        open({"backend", "player", {*player_}, "player {} of player.db", "playerid"});
        files_.detach(pathOf("backend"));
    });
}

void SaveCheck::keepingWhole(const std::function<void()>& check) {
    try {
        check();
    } catch (...) {
        putBack();
        throw;
    }
}

void SaveCheck::judgeJournal(const std::filesystem::path& path) {
    const RollbackJournal journal(path);
    if (journal.effect() == RollbackJournal::Effect::Foreign) {
        DbFile::refuse(RollbackJournal::pathOf(path), journal.reason());
    }
    if (journal.effect() != RollbackJournal::Effect::UndoCommit) return;
    for (const auto& kept : {path, RollbackJournal::pathOf(path), journal.superJournal()}) {
        if (const auto bytes = kept.empty() ? std::nullopt : engine::readFile(kept)) kept_[kept] = *bytes;
    }
}

void SaveCheck::checkFiles() {
    open({"login", "login", {}, ""});
    const auto players = idsNamed("login", "select player1, player2, player3 from {}");
    open({"player", "player", players, players.empty() ? "" : "players {} of the slots in login.db"});
    const auto team = idsNamed("player", "select role1, role2, role3, role4, role5 from {} where id = ?",
                               {double{domain::LocalPlayer}});
    open({"role", "role", team, team.empty() ? "" : "heroes {} of the team in player.db"});
    open({"item", "item", {}, players.empty() ? "" : "the bag of the players in login.db"});
    refuseUnreadableExtras();
    refuseAnotherPlayer();
    if (players.contains(domain::LocalPlayer)) readPlayer();
}

void SaveCheck::readPlayer() {
    const auto keep = [this](const DbFile::Values& row) {
        if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) player_ = *id;
    };
    files_.run(fmt::format("select playerid from \"{}\".player where id = ?", schemas_.at("player")),
               {double{domain::LocalPlayer}}, keep);
}

void SaveCheck::open(const Named& named) {
    const auto path = pathOf(named.file);
    std::set<std::int64_t> lacking = named.ids;
    const auto refuse = [&](std::string_view state) {
        DbFile::refuse(path,
                       fmt::format("{} {}", state, fmt::format(fmt::runtime(named.what), fmt::join(lacking, ", "))));
    };
    const bool needed = !named.what.empty();

    std::error_code unknown;
    const auto size = std::filesystem::file_size(path, unknown);
    if (needed && unknown) return refuse("it is missing, which leaves out");
    if (needed && size == 0) return refuse("it is empty, which leaves out");
    schemas_[named.file] = files_.attach(path);
    if (!needed) return;

    const auto drop = [&](const DbFile::Values& row) {
        if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) {
            lacking.erase(static_cast<std::int64_t>(*id));
        }
    };
    const auto query = fmt::format("select \"{}\" from \"{}\".{}", named.key, schemas_[named.file], named.table);
    if (!files_.run(query, {}, drop)) {
        if (!files_.lastError().starts_with("no such table")) DbFile::refuse(path, files_.lastError());
        return refuse(fmt::format("it has no table {}, which leaves out", named.table));
    }
    if (!lacking.empty()) refuse("it lacks");
}

std::set<std::int64_t> SaveCheck::idsNamed(std::string_view table, const std::string& query,
                                           const DbFile::Values& parameters) {
    std::set<std::int64_t> ids;
    const auto keep = [&](const DbFile::Values& row) {
        for (const auto& value : row) {
            if (const auto* id = value ? std::get_if<double>(&*value) : nullptr; id && *id > 0) {
                ids.insert(static_cast<std::int64_t>(*id));
            }
        }
    };
    // A file without its table names nothing.
    files_.run(fmt::format(fmt::runtime(query), fmt::format("\"{}\".{}", schemas_.at(table), table)), parameters, keep);
    return ids;
}

void SaveCheck::refuseUnreadableExtras() {
    std::string extras;
    const auto keep = [&](const DbFile::Values& row) {
        if (const auto* text = row.at(0) ? std::get_if<std::string>(&*row[0]) : nullptr) extras = *text;
    };
    files_.run(fmt::format("select PlayerExpand from \"{}\".player where id = ?", schemas_.at("player")),
               {double{domain::LocalPlayer}}, keep);
    // A new player's is empty.
    if (extras.empty()) return;
    const auto json = nlohmann::json::parse(extras, nullptr, false);
    if (!json.is_object()) {
        DbFile::refuse(pathOf("player"),
                       fmt::format("the extra fields (PlayerExpand) of player {} cannot be read", domain::LocalPlayer));
    }
    // Its entries are acted on one by one, and one that cannot be read is kept as written; a list that is no list
    // would be written over by the first change.
    const auto owed = json.find(domain::OwedKey);
    if (owed != json.end() && !owed->is_array()) {
        DbFile::refuse(pathOf("player"),
                       fmt::format("the changes owed ({} in PlayerExpand) of player {} are not a list", domain::OwedKey,
                                   domain::LocalPlayer));
    }
}

void SaveCheck::refuseAnotherPlayer() {
    const auto path = pathOf("player");
    const auto before = kept_.find(path);
    if (before == kept_.end()) return;

    const auto playerOf = [](DbFile& file, const std::string& table) {
        std::optional<domain::Value> id;
        file.run(fmt::format("select playerid from {} where id = ?", table), {double{domain::LocalPlayer}},
                 [&](const DbFile::Values& row) { id = row.at(0); });
        return id;
    };
    std::optional<domain::Value> held;
    try {
        DbFile copy = DbFile::copyOf(before->second);
        held = playerOf(copy, "player");
    } catch (const std::runtime_error&) {
        // A commit that a crash cut short may have left the file unreadable.
    }
    const auto left = playerOf(files_, fmt::format("\"{}\".player", schemas_.at("player")));
    // No commit changes the player of the row, but the creation makes the row.
    if (!held || !left || *held == *left) return;
    DbFile::refuse(path, "its journal would give it another player");
}

void SaveCheck::putBack() {
    if (kept_.empty()) return;
    files_.close();
    for (const auto& [path, bytes] : kept_) engine::replaceFile(path, bytes);
}

std::filesystem::path SaveCheck::pathOf(std::string_view file) const {
    return directory_ / fmt::format("{}.db", file);
}

} // namespace server
