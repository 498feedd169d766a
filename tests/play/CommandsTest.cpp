/*
 * Sends text command lines to a running game and checks the JSON that comes back. The tests go
 * through `ask`, which parses the reply to one line, and read fields such as `ok`, `t`, `prompts`,
 * `error` and `tree` from it; `search` picks nodes out of the tree. The last test also sends
 * requests over the game's own network, because what a `fail` line does shows in the answers to
 * those and in what reaches the backend.
 */
#include "playtest/Commands.h"

#include <nlohmann/json.hpp>

#include "app/base/Helper.h"
#include "support/PlayTest.h"

namespace playtest {
namespace {

using nlohmann::json;

class Commands : public support::PlayTest {
protected:
    json ask(const std::string& line) { return json::parse(answer(*driver, line)); }

    /// The first node of the tree whose `key` is `value`, or null.
    static json search(const json& tree, const char* key, const std::string& value) {
        // A node without the key counts as "", so it is passed over rather than throwing;
        // searching for "" would therefore match it.
        if (tree.value(key, "") == value) return tree;
        for (const json& child : tree.at("children")) {
            // Depth first, with a parent tried before its children; the first match ends the walk.
            if (json found = search(child, key, value); !found.is_null()) return found;
        }
        return nullptr;
    }
};

TEST_F(Commands, ARefusalSaysWhyAndTakesNoTime) {
    start();
    EXPECT_EQ(ask("wait 1.5\r"), json::parse(R"({"ok": true, "t": 1.5, "prompts": [], "faults": []})"));
    // The wait above has brought the time to 1.5, and a refused line must leave it there.
    for (const char* line : {"", "jump", "wait", "wait -1", "wait nan", "touch 1", "tap nothing", "type 早", "net * 1",
                             "shot /no/such/folder.png"}) {
        const json reply = ask(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_NE(reply.value("error", ""), "") << line;
        EXPECT_EQ(reply["t"], 1.5) << line;
    }
}

TEST_F(Commands, AnswersCarryEachPromptOnceAndTheVisibleTree) {
    startWithPlayer();
    // Takes away what the start prompted, because the reply's list is compared whole below.
    prompts();
    client::Helper::showProText("好");
    client::Helper::showProText("好");
    const json reply = ask("tree");
    EXPECT_EQ(reply["prompts"], json::array({"好", "好"}));
    EXPECT_EQ(reply["tree"]["box"], json::array({0, 0, 720, 1280}));
    EXPECT_EQ(search(reply["tree"], "class", "RichText")["text"], "好");
    EXPECT_TRUE(search(reply["tree"], "name", "LoadingBar").contains("percent"));

    node("MainView").hide();
    const json next = ask("tree");
    EXPECT_EQ(next["prompts"], json::array());
    EXPECT_EQ(search(next["tree"], "class", "MainView"), nullptr);
}

TEST_F(Commands, FailTakesTheBackendDownOrSpoilsItsReplies) {
    startWithPlayer();
    const auto fetch = [this] {
        // -1 means that no answer came at all, which keeps it apart from the 0 of a backend that
        // is down.
        engine::HttpResponse reply{-1, {}};
        const std::string url = "http://" + driver->game().backendAddress() + "/v2/getqq.php?playerid=1";
        driver->network().send({.url = url}, [&reply](const engine::HttpResponse& got) { reply = got; });
        frames(2);
        return reply;
    };
    const engine::HttpResponse sound = fetch();
    ASSERT_EQ(sound.status, 200);

    EXPECT_EQ(ask("fail qq down")["ok"], true);
    EXPECT_EQ(fetch().status, 0);
    // The one request is the sound fetch from the start of the test.
    EXPECT_TRUE(sentTo("getqq").size() == 1) << "a backend that is down receives nothing";

    ask("fail * garbage");
    std::set<std::string> bodies;
    for (int i = 0; i < 30; ++i) {
        const engine::HttpResponse spoiled = fetch();
        EXPECT_THAT(spoiled.status, testing::AnyOf(200, 404, 500, 502, 503));
        bodies.insert(spoiled.body);
    }
    // The set drops equal bodies, so thirty replies must hold at least eleven different ones.
    EXPECT_GT(bodies.size(), 10U);

    ask("fail * none");
    EXPECT_EQ(fetch().body, sound.body);
    for (const char* line : {"fail * broken", "fail * gateway", "fail * gateway -1"})
        EXPECT_EQ(ask(line)["ok"], false) << line;

    // A gateway answers at once, and the backend gets the request later all the same.
    requests.clear();
    EXPECT_EQ(ask("fail qq gateway 30")["ok"], true);
    EXPECT_EQ(fetch().status, 504);
    // 29.9 s and the two frames of `fetch` stay short of the 30 s delay; the next 0.2 s passes it.
    ask("wait 29.9");
    EXPECT_THAT(sentTo("getqq"), testing::IsEmpty());
    ask("wait 0.2");
    EXPECT_THAT(sentTo("getqq"), testing::SizeIs(1));
}

} // namespace
} // namespace playtest
