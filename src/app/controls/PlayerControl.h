#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/controls/BaseControl.h"
#include "frameworks/global/Outcome.h"

namespace client {

/// What became of a change that the backend owns; called once, when its request has ended.
using Answer = std::function<void(frameworks::Outcome)>;

/// The one entry for changes of the player, and the pull that replays the backend's record into the local server.
class PlayerControl final : public BaseControl {
public:
    PlayerControl();

    /// The answer for the change that is being sent, which the local server takes as it passes the change on.
    Answer takeAnswer() { return std::exchange(answer_, {}); }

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
    // These belong to the backend: they leave at once, `then` hears whether the backend took them, and the models
    // learn the result from a pull 0.5 s later. Only the treasury sends them, which pays before it gives, one change
    // of a balance at a time.
    friend class Treasury;
    friend class PlayerControlTest;
    void AddExp(std::int64_t exp, Answer then = {});
    void Addcoin(std::int64_t coin, Answer then = {});
    void Addgold(std::int64_t gold, Answer then = {});
    void ReduceCoin(std::int64_t coin, Answer then = {});
    void Reducegold(std::int64_t gold, Answer then = {});
    void AddPowerValue(std::int64_t value, Answer then = {});
    void ReducePowerValue(std::int64_t value, Answer then = {});
    /// The model counts from the new floor at once, and no pull brings back an older one until the backend has
    /// answered; a floor that it did not take is undone.
    void SavePlayer_layer_num(int floor, Answer then = {});

    struct Delayed {
        std::function<void()> send;
        std::optional<domain::SlotChange> slot;
    };

    void netPlayerResp(const domain::Row<domain::PlayerRecord>& record);
    void netPlayerIdResponse(std::int64_t playerid);
    void SavePlayerDataToLocal(std::int64_t playerid);
    void pullEnded(bool landed);

    void sendThenPull(domain::Message<std::int64_t> request, std::int64_t amount, Answer then);
    template <class T>
    void pullThenSend(domain::Message<T> request, T payload, std::optional<domain::SlotChange> slot = {});
    void sendOldestDelayed();

    std::deque<Delayed> delayed_;
    Answer answer_;
    bool pulled_ = false;
    int pullsUnderWay_ = 0;
    bool retryDue_ = false;
    std::optional<int> raisingFloor_; ///< the floor that the backend has not yet answered for
    std::uint64_t floorRaises_ = 0;   ///< how many have been sent
    engine::Lifetime lifetime_;
};

} // namespace client
