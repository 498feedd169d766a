/*
 * Counts the local changes and stamps each push with the count it carries, so that comparing
 * counts tells what the backend has. The front of the queue is the push under way; its end updates
 * the counts, removes it and sends the next.
 */
#include "app/base/RecordSync.h"

#include "app/App.h"
#include "engine/core/UserDefault.h"

namespace client {

using frameworks::Outcome;

namespace {

/// On a slow line the oldest waiting push gives way beyond this: each carries the whole record.
constexpr std::size_t MaxPushes = 8;

} // namespace

RecordSync::RecordSync(const std::string& name) : storeKey_("unpushed." + name) {
    // Starting at 1 change against 0 accepted keeps pulls from counting as up to date until a push
    // is accepted.
    if (engine::userDefault().get<bool>(storeKey_)) changes_ = 1;
}

void RecordSync::noteChange() {
    ++changes_;
    rememberUnpushed(true);
}

void RecordSync::push(std::string_view path, frameworks::JsonBody record, frameworks::PostOptions options) {
    options.owner = &lifetime_;
    options.onEnd = [this](Outcome outcome) { firstEnded(outcome); };
    // The front is under way and `firstEnded` still reads it, so the second goes.
    if (pushes_.size() == MaxPushes) pushes_.erase(pushes_.begin() + 1);
    pushes_.push_back({path, std::move(record), std::move(options), changes_, app().playerModel.playerid != 0});
    if (pushes_.size() == 1) sendFirst();
}

bool RecordSync::admit(const Pull& pull) {
    // Once the reply to pull 2 is admitted, that to pull 1 is refused.
    if (pull.serial < admitted_) return false;
    admitted_ = pull.serial;
    return true;
}

void RecordSync::sendFirst() {
    const Push& push = pushes_.front();
    app().backend.post(push.path, push.record, frameworks::BackendClient::printDecoded, push.options);
}

void RecordSync::firstEnded(Outcome outcome) {
    const Push& push = pushes_.front();
    if (push.namesPlayer && outcome == Outcome::Accepted) accepted_ = push.changes;
    // Only the first stray is kept: if it carried 3 changes and there are now 4, its landing late
    // could undo the fourth, so the flag stays even when 4 are accepted.
    if (push.namesPlayer && outcome == Outcome::Unknown && !stray_) stray_ = push.changes;
    if (accepted_ == changes_ && !strayMayUndo()) rememberUnpushed(false);

    pushes_.pop_front();
    if (!pushes_.empty()) sendFirst();
}

void RecordSync::rememberUnpushed(bool unpushed) const {
    if (engine::userDefault().get<bool>(storeKey_) != unpushed) engine::userDefault().set(storeKey_, unpushed);
}

} // namespace client
