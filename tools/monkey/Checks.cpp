/*
 * Looks into a running game for things that pile up and for data that cannot be right. A census
 * counts what is alive now; `raise` folds several into one limit, against which `excess` words a
 * later one. The rules compare the saved tables with the teams and the bag that the server and the
 * client hold in memory. In both, an empty result means that nothing was found.
 */
#include "monkey/Checks.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "app/App.h"
#include "app/views/ViewBase.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"
#include "server/ServerApp.h"
#include "server/db/DbFile.h"

namespace monkey {
namespace {

namespace fs = std::filesystem;

// An absent value, or one that holds no double, gives 0, and a fraction is cut off: 2.9 gives 2.
// So a hero whose `invalid` is null counts as live.
int whole(const std::optional<domain::Value>& value) {
    const auto* number = value ? std::get_if<double>(&*value) : nullptr;
    return number ? static_cast<int>(*number) : 0;
}

/// The pairs of the first two columns that the query gives, from the table's file; empty when there is none.
std::map<int, int> readPairs(const fs::path& file, const std::string& query) {
    std::map<int, int> pairs;
    if (!fs::exists(file)) return pairs;
    server::DbFile db(file);
    db.run(query, {}, [&](const server::DbFile::Values& row) { pairs[whole(row.at(0))] = whole(row.at(1)); });
    return pairs;
}

/// `decomposed` holds 1 for a hero that is decomposed and 0 for a live one, by row id.
void checkTeam(std::string_view whose, const domain::Team& team, const std::map<int, int>& decomposed,
               std::vector<std::string>& broken) {
    std::set<int> seen;
    for (std::size_t slot = 0; slot < team.size(); ++slot) {
        const int role = team[slot].role;
        // Role 0 marks an empty slot, and is skipped before the set sees it, so two empty slots
        // are no duplicate.
        if (role == 0) continue;
        if (!seen.insert(role).second) broken.push_back(fmt::format("{} team holds hero {} twice", whose, role));
        const auto hero = decomposed.find(role);
        // Without a role table the map is empty, and each filled slot is reported as holding a
        // hero that does not exist.
        if (hero == decomposed.end()) {
            broken.push_back(fmt::format("{} slot {} holds hero {}, which does not exist", whose, slot + 1, role));
        } else if (hero->second != 0) {
            broken.push_back(fmt::format("{} slot {} holds hero {}, which is decomposed", whose, slot + 1, role));
        }
    }
}

} // namespace

Census Census::take() {
    return {
        .nodes = engine::Node::liveCount(),
        .timers = engine::scheduler().size(),
        .listeners = engine::events().listenerCount() + client::app().listenerCount() + server::sapp().listenerCount(),
    };
}

// Each count rises on its own, so the result may match no single census: 10 nodes and 5 timers,
// raised by 8 and 7, give 10 and 7.
void Census::raise(const Census& other) {
    nodes = std::max(nodes, other.nodes);
    timers = std::max(timers, other.timers);
    listeners = std::max(listeners, other.listeners);
}

// A count equal to its limit passes. With 12 nodes against 10 and the rest within bounds, the
// result is "12 nodes (at most 10)".
std::string Census::excess(const Census& limit) const {
    std::string words;
    const auto compare = [&](const char* what, std::size_t count, std::size_t most) {
        if (count > most) words += fmt::format("{}{} {} (at most {})", words.empty() ? "" : ", ", count, what, most);
    };
    compare("nodes", nodes, limit.nodes);
    compare("timers", timers, limit.timers);
    compare("listeners", listeners, limit.listeners);
    return words;
}

std::vector<std::string> brokenRules(const fs::path& dataDir) {
    std::vector<std::string> broken;
    for (const auto& [itemId, count] : readPairs(dataDir / "item.db", "select itemId, itemCount from item")) {
        if (count < 0) broken.push_back(fmt::format("the saved stack of item {} is {}", itemId, count));
    }
    for (const auto& [pos, item] : client::app().bagModel.items) {
        if (item.num < 0) broken.push_back(fmt::format("the bag shows {} of item {}", item.num, item.itemId));
    }

    // Read once for both teams: the client's team is held against the saved heroes too, not
    // against its own list.
    const auto decomposed = readPairs(dataDir / "role.db", "select id, invalid from role");
    if (const auto player = server::sapp().playerDb.localPlayer())
        checkTeam("the saved", player->team, decomposed, broken);
    if (client::app().playerModel.hasPlayer())
        checkTeam("the shown", client::app().playerModel.team, decomposed, broken);
    return broken;
}

// Gives 0 when the screen is not cached, has no such label, or the text does not begin with a
// number. atoi stops at the first other character, so "12/30" gives 12.
int roundOf(std::string_view fightScreen) {
    const client::ViewBase* screen = client::app().screens.cached(fightScreen);
    const engine::Node* label = screen ? screen->findByName("Text_num") : nullptr;
    const std::string text = label ? label->describe().text.value_or("") : "";
    return std::atoi(text.c_str());
}

} // namespace monkey
