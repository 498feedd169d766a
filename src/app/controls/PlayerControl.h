#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "app/controls/BaseControl.h"

namespace client {

/// The one entry for changes of the player, and the pull that replays the backend's record into the local server.
class PlayerControl final : public BaseControl {
public:
    PlayerControl();

    // These belong to the backend: they leave at once, and the models learn the result from a pull 0.5 s later.
    void AddExp(std::int64_t exp);
    void Addcoin(std::int64_t coin);
    void Addgold(std::int64_t gold);
    void ReduceCoin(std::int64_t coin);
    void Reducegold(std::int64_t gold);
    void AddPowerValue(std::int64_t value);
    void ReducePowerValue(std::int64_t value);
    void SavePlayer_layer_num(int floor);

    // These belong to the local server: they pull at once, and the change follows 0.5 s later.
    void SavePlayerRoleInfo(int num, int role, int heroId);
    void SetCurrentMapId(int mapid);
    void SavePlayerInfo(std::int64_t exp, std::int64_t coin);
    void SavePlayExpand(domain::Value a, domain::Value b, domain::Value c);

    void requestPlayerInfo();
    /// Pulls the player record, unless the player model's `is_send` is off.
    void requestServer();

    /// Whether the save holds a player, even though its record may not have reached the model.
    bool hasLocalPlayer() const;
    /// The team as it will be once the changes that are still in their delay have been made.
    domain::Team plannedTeam() const;
    /// Makes those changes now, so that closing the game does not lose them.
    void sendDelayedChanges();

private:
    struct Delayed {
        std::function<void()> send;
        std::optional<domain::SlotChange> slot;
    };

    void netPlayerResp(const domain::Row<domain::PlayerRecord>& record);
    void netPlayerIdResponse(std::int64_t playerid);
    void SavePlayerDataToLocal(std::int64_t playerid);

    void sendThenPull(domain::Message<std::int64_t> request, std::int64_t amount);
    /// The same for an earning, from which the next time away is counted.
    void grant(domain::Message<std::int64_t> request, std::int64_t amount);
    template <class T>
    void pullThenSend(domain::Message<T> request, T payload, std::optional<domain::SlotChange> slot = {});
    void sendOldestDelayed();

    std::deque<Delayed> delayed_;
    engine::Lifetime lifetime_;
};

} // namespace client
