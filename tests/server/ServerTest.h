#pragma once

#include <optional>

#include "server/ServerApp.h"
#include "support/EngineTest.h"

namespace server {

/// The local server on real files, with a client that only takes notes.
class ServerTest : public support::EngineTest, private Client {
protected:
    /// Starts the server, or starts it again on the same files.
    void start() {
        local.reset();
        local.emplace(backend);
        local->network_.connect(this);
    }

    void createPlayer() {
        local->dispatch(domain::msg::CreatePlayerReq, {.playerid = 4711, .name = "O'Brien 兽", .pwd = "hunter2"});
    }

    std::filesystem::path file(std::string_view name) const { return dataDir.path() / name; }

    /// The first column of a statement's result, read as another program would.
    std::vector<domain::Value> sql(const std::string& table, const std::string& statement) const {
        std::vector<domain::Value> column;
        DbFile db(file(table + ".db"));
        EXPECT_TRUE(db.run(statement, {}, [&](const auto& row) { column.push_back(row.at(0).value_or("null")); }))
            << db.lastError();
        return column;
    }
    double number(const std::string& table, const std::string& expression) const {
        return std::get<double>(sql(table, "select " + expression + " from " + table).at(0));
    }

    std::vector<std::string> takeReplies() { return std::exchange(replies_, {}); }

    frameworks::BackendClient backend{"backend.test"};
    frameworks::Event client;
    std::optional<ServerApp> local;
    std::vector<std::string> prompts;
    int clientLevel = 3;
    int saveFailures = 0;
    std::vector<domain::PlayerGain> owed;
    /// A reply that the client fails to take, throwing.
    std::string refusedReply;

private:
    std::int64_t playerId() const override { return 99; }
    int playerLevel() const override { return clientLevel; }
    bool hasHero(int roleid) const override { return local && local->roleDb.get(roleid); }
    void deliverReply(std::string_view name, engine::PayloadRef payload) override {
        if (name == refusedReply) throw std::runtime_error(fmt::format("cannot take {}", name));
        replies_.emplace_back(name);
        client.dispatchEvent(name, payload);
    }
    void showProText(std::string_view text) override { prompts.emplace_back(text); }
    void saveFailed() override { ++saveFailures; }
    void playerWillChange() override {}
    void heroWillChange(int) override {}
    void owe(const domain::PlayerGain& gain) override { owed.push_back(gain); }

    std::vector<std::string> replies_;
};

} // namespace server
