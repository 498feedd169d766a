#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/StandIn.h"
#include "support/TempDir.h"

namespace backend {

using Json = nlohmann::json;

struct Answer {
    int status = 0; ///< 0 when none came
    std::string body;
};

/// A POST of `body`, or a GET without one, on a connection of its own.
Answer ask(int port, const std::string& target, const std::optional<std::string>& body = std::nullopt);

std::string contentsOf(const std::filesystem::path& file);

/// Matches an object that has at least these members.
testing::Matcher<Json> Has(const Json& members);

/// A stand-in on a fresh directory and a clock that stands still. Paths are named without "/v2/" and ".php".
class BackendTest : public testing::Test {
protected:
    BackendTest() { start(); }

    StandIn::Options options() {
        return {.dataDir = dir.path(), .clock = [this] { return now.load(); }};
    }
    std::filesystem::path file() const { return dir.path() / StandIn::FileName; }
    void start() { port = standIn.emplace(options()).port(); }

    /// These expect status 200 and give the decoded reply.
    Json post(const std::string& path, std::int64_t playerid, Json fields = Json::object());
    Json get(const std::string& path, std::int64_t playerid);

    std::int64_t join(const std::string& name = "阿青");
    Json record(std::int64_t playerid) { return post("getplayerdata", playerid); }

    support::TempDir dir;
    std::atomic<std::int64_t> now = 1'700'000'000;
    std::optional<StandIn> standIn;
    int port = 0;
};

} // namespace backend
