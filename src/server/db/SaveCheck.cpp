/*
 * Decides whether the files of a save belong together before the game plays on them. All journals
 * are judged and the endangered files copied first; then login, player, role and item are attached
 * in that order, since the ids read from one say what the next must hold. The schema names
 * collected on the way serve the later queries. Any failure after the copying puts the old bytes
 * back before it is passed on. The backend's file is checked by a separate call, which needs the
 * player id found here.
 */
#include "server/db/SaveCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "domain/Balances.h"
#include "domain/Records.h"
#include "engine/core/FileUtils.h"
#include "server/db/RollbackJournal.h"

namespace server {
namespace {

/// The save's files, the backend's last.
constexpr std::string_view Files[] = {"login", "player", "role", "item", "backend"};

// These are full file names, such as login.db, because a shared journal's name starts with one of
// them.
std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (const std::string_view file : Files) names.push_back(fmt::format("{}.db", file));
    return names;
}

} // namespace

SaveCheck::SaveCheck(DbFile& files) : files_(files), directory_(engine::files().writablePath()) {
    // Every journal is judged before any file is attached, so a foreign one is refused while
    // SQLite has not yet touched a file. That is why this loop needs no putting back.
    for (const std::string_view file : Files) kept_.judge(pathOf(file), fileNames());
    keepingWhole([this] { checkFiles(); });
}

// The check ends before the connection is returned, so what must live on with the connection may
// not point into the check.
DbFile SaveCheck::opened() {
    DbFile files;
    const SaveCheck check(files);
    return files;
}

// Call it after construction and before the save is written to: a refusal here puts back the bytes
// that were kept at construction.
void SaveCheck::checkBackendFile() {
    // Without a known player there is no id to look for, and the backend's file is not opened.
    if (!player_) return;
    keepingWhole([this] {
        // Looks for the player's id in the playerid column of the backend's own player table.
        open({"backend",
              "player",
              {*player_},
              "the player of player.db (id {})",
              "player.db 里的玩家（编号 {}）",
              "playerid",
              ", so one of the two files is of another save",
              "。这两个文件中有一个是别的存档的"});
        stamps_->refuseStaleBackend(pathOf("backend"));
        files_.detach(pathOf("backend"));
    });
}

void SaveCheck::keepingWhole(const std::function<void()>& check) {
    try {
        check();
    } catch (const FileRefusal& refusal) {
        // The bytes go back before blame, which does not return. Other exceptions are passed on
        // unchanged after the same restoring.
        putBack();
        kept_.blame(refusal);
    } catch (...) {
        putBack();
        throw;
    }
}

void SaveCheck::checkFiles() {
    open({"login", "login", {}, "", ""});
    // Slots of 1, 0 and 0 give the set {1}, so player.db must then have a row with id 1. With no
    // slot taken the set is empty and the later files may be missing or empty.
    const auto players = idsNamed("login", "select player1, player2, player3 from {}");
    const bool played = !players.empty();
    open({"player", "player", players, played ? "the player of login.db's slots (id {})" : "",
          "login.db 记下的玩家（编号 {}）"});
    const auto team = idsNamed("player", "select role1, role2, role3, role4, role5 from {} where id = ?",
                               {double{domain::LocalPlayer}});
    open({"role", "role", team, team.empty() ? "" : "the heroes of player.db's team (id {})",
          "player.db 里队伍中的妖兽（编号 {}）"});
    // No ids are asked for, as a bag may hold nothing: once there is a player, the file and its
    // table must exist, but no particular row.
    open({"item", "item", {}, played ? "the bag of login.db's players" : "", "login.db 中玩家的背包"});
    refuseUnreadableExtras();
    refuseAnotherPlayer();
    stamps_ = std::make_shared<SaveStamps>(files_);
    if (played) stamps_->refuseStale(files_);
    // The callback shares ownership of the stamps and gets the connection as an argument instead
    // of capturing this, as it can outlive the check.
    files_.beforeCommit = [stamps = stamps_](DbFile& files, const std::set<std::string>& written) {
        stamps->stamp(files, written);
    };
    // player_ stays unset when no slot names the local player, and checkBackendFile then does
    // nothing.
    if (players.contains(domain::LocalPlayer)) readPlayer();
}

void SaveCheck::readPlayer() {
    const auto keep = [this](const DbFile::Values& row) {
        if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) player_ = *id;
    };
    files_.run(fmt::format("select playerid from \"{}\".player where id = ?", schemas_.at("player")),
               {double{domain::LocalPlayer}}, keep);
}

// Attaches one file and, when it is needed, strikes each id found in its table off the list of
// those it must hold. An empty description in named.what means that the file is not needed: it is
// attached and its content is not looked at.
void SaveCheck::open(const Named& named) {
    const auto path = pathOf(named.file);
    std::set<std::int64_t> lacking = named.ids;
    // `toldState` has the file's name and what it leaves out for its two {}.
    const auto refuse = [&](std::string_view state, std::string_view toldState, std::string_view means = "",
                            std::string_view toldMeans = "") {
        // Lists the ids still unfound at the moment of refusal: all of them before the query, only
        // the absent ones after it. If 3, 5 and 8 are wanted and the table has 3 and 8, the text
        // ends in (id 5).
        const auto ids = fmt::join(lacking, ", ");
        DbFile::refuse(path, fmt::format("{} {}{}", state, fmt::format(fmt::runtime(named.what), ids), means),
                       fmt::format(fmt::runtime(toldState), fmt::format("{}.db", named.file),
                                   fmt::format("{}{}", fmt::format(fmt::runtime(named.told), ids), toldMeans)));
    };
    const bool needed = !named.what.empty();

    // The size is taken before attaching, because SQLite accepts an empty file as a database
    // without tables and would not complain.
    std::error_code unknown;
    const auto size = std::filesystem::file_size(path, unknown);
    if (needed && unknown) return refuse("it is missing, which leaves out", "{} 不见了，缺了{}。");
    if (needed && size == 0) return refuse("it is empty, which leaves out", "{} 是空的，缺了{}。");
    schemas_[named.file] = files_.attach(path);
    if (!needed) return;

    const auto drop = [&](const DbFile::Values& row) {
        if (const auto* id = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) {
            lacking.erase(static_cast<std::int64_t>(*id));
        }
    };
    const auto query = fmt::format("select \"{}\" from \"{}\".{}", named.key, schemas_[named.file], named.table);
    if (!files_.run(query, {}, drop)) {
        // Only a lacking table is told as missing rows; any other failure of this plain query
        // means that the file itself cannot be read.
        if (!files_.lastError().starts_with("no such table")) {
            DbFile::refuse(path, files_.lastError(), "游戏读不懂这个文件：它可能已经损坏，或者不是游戏的存档。");
        }
        // The doubled braces survive this first formatting as {}, so for the table role the
        // player's text still has its two places for refuse to fill.
        return refuse(fmt::format("it has no table {}, which leaves out", named.table),
                      fmt::format("{{}} 里没有 {} 表，缺了{{}}。", named.table));
    }
    if (!lacking.empty()) refuse("it lacks", "{} 里缺了{}。", named.lacking, named.toldLacking);
}

// The query's {} takes the quoted schema and the table. The table's name is also the key into
// schemas_, so its file must have been attached before.
std::set<std::int64_t> SaveCheck::idsNamed(std::string_view table, const std::string& query,
                                           const DbFile::Values& parameters) {
    std::set<std::int64_t> ids;
    const auto keep = [&](const DbFile::Values& row) {
        for (const auto& value : row) {
            // Nulls, text, zero and negative numbers name nobody and are skipped; an id named
            // twice counts once.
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
    // With exceptions turned off, broken text gives a discarded value, which is no object either.
    // One test thus refuses both damaged JSON and valid JSON of another shape, such as a list.
    const auto json = nlohmann::json::parse(extras, nullptr, false);
    if (!json.is_object()) {
        DbFile::refuse(pathOf("player"),
                       fmt::format("the extra fields (PlayerExpand) of player {} cannot be read", domain::LocalPlayer),
                       "player.db 里玩家的附加资料（PlayerExpand）读不出来。");
    }
    // Its entries are acted on one by one, and one that cannot be read is kept as written; a list that is no list
    // would be written over by the first change.
    const auto owed = json.find(domain::OwedKey);
    // A lacking entry is fine and means that nothing is owed.
    if (owed != json.end() && !owed->is_array()) {
        DbFile::refuse(pathOf("player"),
                       fmt::format("the changes owed ({} in PlayerExpand) of player {} are not a list", domain::OwedKey,
                                   domain::LocalPlayer),
                       "player.db 里记着的未结账目读不出来。");
    }
}

void SaveCheck::refuseAnotherPlayer() {
    const auto path = pathOf("player");
    const auto before = kept_.bytes.find(path);
    // Nothing was kept for player.db unless its journal undoes a commit, so otherwise there is no
    // earlier state to compare with.
    if (before == kept_.bytes.end()) return;

    // A lacking row and a null id both come back as nothing, so the comparison below needs a real
    // id on both sides.
    const auto playerOf = [](DbFile& file, const std::string& table) {
        std::optional<domain::Value> id;
        file.run(fmt::format("select playerid from {} where id = ?", table), {double{domain::LocalPlayer}},
                 [&](const DbFile::Values& row) { id = row.at(0); });
        return id;
    };
    std::optional<domain::Value> held;
    try {
        // Reads the bytes from before the playback through a separate connection, while files_
        // shows the state after it.
        DbFile copy = DbFile::copyOf(before->second);
        held = playerOf(copy, "player");
    } catch (const std::runtime_error&) {
        // A commit that a crash cut short may have left the file unreadable.
    }
    const auto left = playerOf(files_, fmt::format("\"{}\".player", schemas_.at("player")));
    // No commit changes the player of the row, but the creation makes the row.
    if (!held || !left || *held == *left) return;
    // This is thrown inside keepingWhole, so the file gets its former bytes back and the journal
    // is named as the cause.
    DbFile::refuse(path, "it would hold another player", "player.db 会换成另一个玩家。");
}

void SaveCheck::putBack() {
    // With nothing kept, no playback has to be reversed, and the connection is left as it is.
    if (kept_.bytes.empty()) return;
    // The connection must be closed before the files are replaced, or SQLite would go on working
    // with the state that is being taken away.
    files_.close();
    kept_.putBack();
}

std::filesystem::path SaveCheck::pathOf(std::string_view file) const {
    return directory_ / fmt::format("{}.db", file);
}

} // namespace server
