#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace backend {

/// Plays the remote backend, so that the game runs without one. It serves real HTTP on threads of its own from
/// construction to destruction, and keeps its state in one SQLite file. docs/backend.md lists its paths and rules.
class StandIn {
public:
    static constexpr const char* FileName = "backend.db";

    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;                  ///< 0 picks a free one
        std::filesystem::path dataDir; ///< made when missing
        /// Unix seconds, asked from the stand-in's threads. The system's clock when empty.
        std::function<std::int64_t()> clock;
    };

    /// Throws `std::runtime_error`, naming the file or the address and the reason, when it cannot start.
    explicit StandIn(const Options& options);
    /// Gives the requests under way a moment to finish.
    ~StandIn();

    /// Where it listens, as "HOST:PORT".
    std::string address() const;
    int port() const;
    /// The change counter of its file as of its latest commit, read from any thread.
    std::shared_ptr<const std::atomic<std::int64_t>> changeCounter() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace backend
