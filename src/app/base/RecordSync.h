#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "frameworks/global/BackendClient.h"

namespace client {

/// Orders the traffic about one record of which the backend keeps a copy, so that an older copy never undoes a local
/// change. Pushes leave one at a time. A pulled copy is up to date only if the backend had accepted a push of the
/// latest change before the pull left. That a change still waits for this is remembered across runs.
class RecordSync {
public:
    /// Taken when a pull leaves, and shown when its reply arrives.
    struct Pull {
        std::uint64_t serial;
        std::uint64_t accepted;
    };

    /// `name` tells the record from all others.
    explicit RecordSync(const std::string& name);

    void noteChange();

    /// Sends the whole record as it is now, once the earlier pushes have ended. `path` is a literal.
    void push(std::string_view path, frameworks::JsonBody record, frameworks::PostOptions options = {});

    Pull startPull() { return {++pulls_, accepted_}; }
    /// False for a reply that the reply to a later pull has overtaken.
    bool admit(const Pull& pull);
    bool isUpToDate(const Pull& pull) const { return pull.accepted == changes_ && !strayMayUndo(); }

private:
    struct Push {
        std::string_view path;
        frameworks::JsonBody record;
        frameworks::PostOptions options;
        std::uint64_t changes;
        bool namesPlayer;
    };

    void sendFirst();
    void firstEnded(frameworks::Outcome outcome);
    bool strayMayUndo() const { return stray_ && *stray_ < changes_; }
    void rememberUnpushed(bool unpushed) const;

    std::string storeKey_;
    std::uint64_t changes_ = 0;
    std::uint64_t accepted_ = 0;         ///< how many of the changes the backend is known to have
    std::optional<std::uint64_t> stray_; ///< how many the oldest unanswered push carried; it may land at any time
    std::uint64_t pulls_ = 0;
    std::uint64_t admitted_ = 0;
    std::deque<Push> pushes_; ///< the first is under way
    engine::Lifetime lifetime_;
};

} // namespace client
