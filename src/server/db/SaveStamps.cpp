/*
 * Detects a swapped file by comparing what the save's files recorded about one another, and renews
 * those records when the save is written. The constructor reads each file's rows into told_ and
 * folds the newest stamp of each file into known_; refuseStale and refuseStaleBackend judge by
 * these. stamp works from login.db's rows instead and changes neither map, so both keep the state
 * found at the start.
 */
#include "server/db/SaveStamps.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <optional>

namespace server {
namespace {

/// The stand-in's file is not stamped by the game, so its change counter stands for its step.
constexpr std::size_t ChangeCounter = 24;

std::string nameOf(const std::filesystem::path& path) {
    return path.filename().string();
}

} // namespace

// The counter is four bytes, highest first: 00 00 01 02 gives 256 + 2 = 258. The array starts
// zeroed, so a missing file yields 0 without an error.
std::int64_t SaveStamps::changeCounterOf(const std::filesystem::path& path) {
    std::array<unsigned char, ChangeCounter + 4> header{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    std::int64_t counter = 0;
    for (std::size_t i = ChangeCounter; i < header.size(); ++i) counter = counter << 8 | header[i];
    return counter;
}

std::optional<std::pair<std::string, SaveStamps::Stamp>> SaveStamps::readStamp(const DbFile::Values& row) {
    const auto* file = row.at(0) ? std::get_if<std::string>(&*row[0]) : nullptr;
    const auto* step = row.at(1) ? std::get_if<double>(&*row[1]) : nullptr;
    const auto* mark = row.at(2) ? std::get_if<double>(&*row[2]) : nullptr;
    // A null or a value of another type voids the whole row, and both callers skip it.
    if (!file || !step || !mark) return std::nullopt;
    return std::pair{*file, Stamp{static_cast<std::int64_t>(*step), static_cast<std::int64_t>(*mark)}};
}

SaveStamps::SaveStamps(DbFile& files) {
    for (const auto& [path, schema] : files.schemas()) {
        Known& told = told_[nameOf(path)];
        const auto keep = [&](const DbFile::Values& row) {
            const auto stamp = readStamp(row);
            if (!stamp) return;
            told[stamp->first] = stamp->second;
            Stamp& latest = known_[stamp->first];
            // With >= even a stamp of step 0 replaces the default entry and brings its mark along.
            if (stamp->second.step >= latest.step) latest = stamp->second;
        };
        // A file from before the stamps has none, and tells nothing.
        files.run(fmt::format("select file, step, mark from \"{}\".{}", schema, Table), {}, keep);
    }
}

std::int64_t SaveStamps::markOf(DbFile& files, const std::string& schema) const {
    std::int64_t mark = 0;
    files.run(fmt::format("pragma \"{}\".user_version", schema), {}, [&](const DbFile::Values& row) {
        if (const auto* number = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr) {
            mark = static_cast<std::int64_t>(*number);
        }
    });
    return mark;
}

void SaveStamps::refuseOlder(const std::filesystem::path& path, const std::string& teller, std::int64_t own,
                             std::int64_t told) {
    DbFile::refuse(
        path,
        fmt::format("it is an older copy: it was last written at step {} of the save, and {} says it was "
                    "written at step {}",
                    own, teller, told),
        fmt::format("{} 是一份旧的副本：{} 记着它后来又保存过。用旧文件接着玩，会丢掉之后的进度或把花掉的又找回来。",
                    nameOf(path), teller),
        "把这个文件最新的一份从备份中放回原处，或者把整个存档文件夹从同一份备份中放回，再启动游戏。");
}

void SaveStamps::refuseStale(DbFile& files) const {
    // Another save's file is known to the others by another number; blame the one that most of them contradict.
    std::optional<std::filesystem::path> foreign;
    int contradictions = 0;
    for (const auto& [path, schema] : files.schemas()) {
        const std::string name = nameOf(path);
        const std::int64_t mark = markOf(files, schema);
        int against = 0;
        // If four files all know each other and one is foreign, the other three contradict it,
        // while each of them is contradicted by it alone: 3 against 1.
        for (const auto& [teller, told] : told_) {
            const auto about = told.find(name);
            if (teller == name || about == told.end()) continue;
            if (mark != 0 && about->second.mark != 0 && about->second.mark != mark) ++against;
        }
        if (against > contradictions) {
            contradictions = against;
            foreign = path;
        }
    }
    // Settled before the steps are compared, since another save counts its own steps.
    if (foreign) {
        DbFile::refuse(*foreign, "it is of another save: the save's other files know it by another number",
                       fmt::format("{} 是别的存档的文件：存档里的其他文件不认识它。", nameOf(*foreign)));
    }
    for (const auto& [path, schema] : files.schemas()) {
        const std::string name = nameOf(path);
        const auto own = told_.find(name);
        // A file's own step is what it says of itself, or 0 if it says nothing. With 7 here and 9
        // told by another file it is refused; an equal or lower figure passes.
        const std::int64_t step = own == told_.end() || !own->second.contains(name) ? 0 : own->second.at(name).step;
        for (const auto& [teller, told] : told_) {
            const auto about = told.find(name);
            if (teller != name && about != told.end() && about->second.step > step) {
                refuseOlder(path, teller, step, about->second.step);
            }
        }
    }
}

void SaveStamps::refuseStaleBackend(const std::filesystem::path& path) const {
    const auto told = known_.find(std::string(BackendFile));
    if (told == known_.end()) return;
    const std::int64_t counter = changeCounterOf(path);
    // The backend may commit after the last stamp, so a higher counter is normal: with 120
    // recorded, 118 is refused and 125 passes.
    if (counter < told->second.step) {
        std::string teller = "login.db";
        for (const auto& [file, known] : told_) {
            if (known.contains(std::string(BackendFile)) && known.at(std::string(BackendFile)) == told->second) {
                teller = file;
            }
        }
        refuseOlder(path, teller, counter, told->second.step);
    }
}

void SaveStamps::stamp(DbFile& files, const std::set<std::string>& written) {
    std::set<std::string> stamped = written;
    std::string login;
    for (const auto& [path, schema] : files.schemas()) {
        if (nameOf(path) == "login.db") stamped.insert(login = schema);
    }
    // A failed statement would undo the step.
    for (const std::string& schema : stamped) {
        files.run(
            fmt::format("create table if not exists \"{}\".{}(file text primary key, step integer not null, "
                        "mark integer not null)",
                        schema, Table));
    }
    // login.db, which every step stamps, holds what the last step that was kept knew; a step that was not kept
    // leaves no trace, in it or here.
    Known known;
    files.run(fmt::format("select file, step, mark from \"{}\".{}", login, Table), {}, [&](const DbFile::Values& row) {
        if (const auto stamp = readStamp(row)) known[stamp->first] = stamp->second;
    });
    // Without readable stamps in login.db, the count goes on from what the files told at the
    // start.
    if (known.empty()) known = known_;
    std::int64_t step = 0;
    for (const auto& [file, stamp] : known) {
        // The backend's step is a change counter on another scale. With login.db at 9, player.db
        // at 7 and the backend at 120, the new step is 10, not 121.
        if (file != BackendFile) step = std::max(step, stamp.step);
    }
    ++step;

    for (const auto& [path, schema] : files.schemas()) {
        // A file left out of this step keeps its earlier entry, which still agrees with its own
        // stamp.
        if (stamped.contains(schema)) known[nameOf(path)] = {step, markOf(files, schema)};
    }
    if (backendCounter) known[std::string(BackendFile)].step = *backendCounter;
    for (const std::string& schema : stamped) {
        // Each stamped file receives all entries, not just its own, so that it can later testify
        // about the others.
        for (const auto& [file, stamp] : known) {
            files.run(fmt::format("insert or replace into \"{}\".{} values(?, ?, ?)", schema, Table),
                      {file, static_cast<double>(stamp.step), static_cast<double>(stamp.mark)});
        }
    }
}

} // namespace server
