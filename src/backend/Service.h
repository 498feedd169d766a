#pragma once

#include <filesystem>
#include <functional>
#include <mutex>

#include "backend/Call.h"
#include "backend/Exchange.h"

namespace backend {

/// Answers requests by the table of paths, one at a time and each in one transaction. A change is on the disk before
/// its reply leaves, and a request that fails changes nothing.
class Service {
public:
    Service(const std::filesystem::path& file, std::function<std::int64_t()> clock);

    /// May be called from any thread.
    Reply answer(const Request& request);

    std::shared_ptr<const std::atomic<std::int64_t>> changeCounter() const { return db_.changeCounter(); }

private:
    std::function<std::int64_t()> clock_;
    std::mutex mutex_;
    Database db_;
    Dice dice_; ///< seeded from the clock, so a run on a simulated clock repeats
};

} // namespace backend
