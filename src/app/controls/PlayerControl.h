#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/controls/BaseControl.h"
#include "frameworks/global/Outcome.h"

namespace client {

/// The entry for changes of the player that the local server keeps, and the pull that replays the backend's record
/// into the local server. The balances that the backend owns change through the treasury alone.
class PlayerControl final : public BaseControl {
public:
    PlayerControl();

    // These belong to the local server: they pull at once, and the change follows 0.5 s later.
    void SavePlayerRoleInfo(int num, int role, int heroId);
    void SetCurrentMapId(int mapid);
    void SavePlayerInfo(std::int64_t exp, std::int64_t coin);
    void SavePlayExpand(domain::Value a, domain::Value b, domain::Value c);

    void requestPlayerInfo();
    /// Whether a pull of the player record has landed in this run, and whether one is under way.
    bool hasPulled() const { return pulled_; }
    bool isPulling() const { return pullsUnderWay_ > 0; }
    /// Whether a pull failed before any had landed, and the next try waits.
    bool willRetry() const { return retryDue_; }
    /// Pulls the player record, unless the player model's `is_send` is off. Until one has landed, a pull that fails
    /// is tried again a few seconds later.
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
    void pullEnded(bool landed);

    template <class T>
    void pullThenSend(domain::Message<T> request, T payload, std::optional<domain::SlotChange> slot = {});
    void sendOldestDelayed();

    std::deque<Delayed> delayed_;
    bool pulled_ = false;
    int pullsUnderWay_ = 0;
    bool retryDue_ = false;
    engine::Lifetime lifetime_;
};

} // namespace client
