/*
 * Takes in the player record of a reply, keeps it both as a shared row and as copied fields, and
 * pushes it to the backend. The other methods derive from those fields whether the team is empty,
 * which tower floor counts and which monster belongs to a stage.
 */
#include "app/models/PlayerModel.h"

#include <algorithm>
#include <limits>

#include "app/App.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
namespace console = engine::console;

namespace {

MonsterStats printedMonsterStats(int stage) {
    const MonsterStats stats = monsterStats(stage);
    console::print("Monster_hp is {}", stats.Monster_hp);
    console::print("Monster_hurt is {}", stats.Monster_hurt);
    console::print("Monster_fightvalue is {}", stats.Monster_fightvalue);
    return stats;
}

} // namespace

void PlayerModel::netLoginPlayerResp(const Row<PlayerRecord>& record) {
    console::print("PlayerModel:netLoginPlayerResp");
    if (!record) return;

    // The pointer shares the row and so follows its later changes; the assignment below copies the
    // fields as they are now.
    playinfo = record;
    PlayerRecord::operator=(*record);

    console::print("{}", playerid);
    app().playerSync.push("/v2/updateplayerdata.php",
                          server::withSharedColumns({{"playerid", playerid}, {"version", version}}, *record),
                          {.printBody = false});
}

// Takes the id alone: `playinfo` and the other fields stay as they were, and nothing is pushed.
void PlayerModel::netGetPlayerIdResp(const Row<PlayerRecord>& record) {
    if (record) playerid = record->playerid;
}

bool PlayerModel::teamIsEmpty() const {
    return std::all_of(team.begin(), team.begin() + TeamSize, std::mem_fn(&TeamSlot::empty));
}

int PlayerModel::towerFloor() const {
    const std::int64_t owed = app().treasury.expected(Balance::Floor);
    // The owed floor is capped in 64 bits before the cast, so that a huge one cannot wrap to a
    // negative int. With `layer_num` 12 and 15 owed the result is 15.
    return std::max(layer_num, static_cast<int>(std::min<std::int64_t>(owed, std::numeric_limits<int>::max())));
}

MonsterStats PlayerModel::GetCurrentTowerData() const {
    return printedMonsterStats(towerFloor());
}

MonsterStats PlayerModel::GetCurrentMapidData() const {
    return printedMonsterStats(mapid);
}

int PlayerModel::GetCurrentMapId() const {
    console::print("GetCurrentMapId");
    return mapid;
}

} // namespace client
