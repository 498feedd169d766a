#pragma once

#include <string>

#include "app/models/BaseModel.h"
#include "domain/Records.h"
#include "domain/Stats.h"

namespace client {

/// The client's copy of the last player record, and the state that the screens share. Every record that it takes is
/// pushed to the backend.
class PlayerModel final : public BaseModel, public domain::PlayerRecord {
public:
    PlayerModel() { layer_num = 0; }

    /// Null changes nothing.
    void netLoginPlayerResp(const domain::Row<domain::PlayerRecord>& record);
    void netGetPlayerIdResp(const domain::Row<domain::PlayerRecord>& record);

    /// Whether a record has arrived. In a later run the hub hands it the save's own as it enters.
    bool hasPlayer() const { return playinfo->id != 0; }
    /// The team slot of that number, from 1.
    const domain::TeamSlot& slot(int number) const { return team.at(static_cast<std::size_t>(number) - 1); }
    /// Whether none of the slots that fight holds a hero.
    bool teamIsEmpty() const;

    /// The tower floor reached: the record's, or the one on its way to the backend, whichever is higher.
    int towerFloor() const;
    domain::MonsterStats GetCurrentTowerData() const;
    domain::MonsterStats GetCurrentMapidData() const;
    int GetCurrentMapId() const;

    /// The local server's own row, which changes even before a reply. Never null.
    domain::Row<const domain::PlayerRecord> playinfo = std::make_shared<domain::PlayerRecord>();

    int current_role = 1;       ///< the hero being shown or changed
    int current_postion = 1;    ///< the team slot being changed, from 1
    std::string return_postion; ///< where the hero picker returns to: "role", "tower" or "boss"

    // The loop switches of the tower, adventure, boss and arena fights.
    bool IsAUTO = true;
    bool IsBattleAuto = true;
    bool IsBossAuto = true;
    bool IsSportAuro = true;

    int rank_pic = 1;      ///< the number of the enemy's picture
    bool only_gift = true; ///< the next adventure path may place an event
    bool stop_jump = true; ///< the walk is held
    bool is_send = true;   ///< the player record is pulled only while this is set

    static constexpr std::string_view version = "3.2";
};

} // namespace client
