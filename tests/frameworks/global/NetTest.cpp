/*
 * Tests the game connection against a local frame server: handshake, framing, encoding, heartbeats
 * and reconnecting. A connection counts as usable only after a reply with code 200, which logIn()
 * takes care of. Events go into `heard` and decoded messages into `messages`, so tests compare
 * whole sequences. Time is the test clock's, moved by frames() and wait().
 */
#include "frameworks/global/Net.h"

#include <nlohmann/json.hpp>

#include "frameworks/global/Crypt.h"
#include "support/EngineTest.h"
#include "support/FrameServer.h"

namespace frameworks {
namespace {

using nlohmann::json;
using support::FrameServer;
using testing::ElementsAre;
using testing::IsEmpty;

// One file is listed twice, so each client built here also shows that loading it again does no
// harm.
constexpr std::string_view SchemaFiles[] = {"proto/netmsg.pb", "proto/system.pb", "proto/bag.pb", "proto/user.pb",
                                            "proto/user.pb"};
// The client appends these four bytes to each message it sends; messages from the server go
// without them.
const std::string Trailer{1, 0, 0, 9};

/// Written out by hand, so that the client is not checked against itself. Both parts are below 128 bytes.
std::string envelope(const std::string& name, const std::string& payload = {}) {
    const auto field = [](char tag, const std::string& bytes) {
        // In the protobuf wire format 0x0a and 0x12 introduce fields 1 and 2 as length and bytes.
        // One length byte is enough below 128, and an empty field is left out.
        return bytes.empty() ? "" : std::string{tag, static_cast<char>(bytes.size())} + bytes;
    };
    return field('\x0a', name) + field('\x12', payload);
}

std::string useRequest(char pos) {
    // 0x08 introduces field 1 as a number, which fits in one byte up to 127; the tests go up to
    // 101.
    return envelope("bag.BagUseReq", {'\x08', pos});
}

class NetTest : public support::EngineTest {
protected:
    NetTest() {
        bus.on(net::NetConnectSuccess, [this] { heard.push_back("connected"); });
        bus.on(net::LoginSuccess, [this] { heard.push_back("authorized"); });
        bus.on(net::NetError, [this](int code) { heard.push_back(fmt::format("error {}", code)); });
        bus.on(net::NetReconnect, [this](int count) { heard.push_back(fmt::format("attempt {}", count)); });
        bus.on(engine::Topic<json>{"bag.BagUseReq"}, [this](const json& fields) { messages.push_back(fields); });
    }

    /// Accepts the client's connection and gives its handshake.
    std::string accept() {
        // A failed accept is only recorded, and value() then throws if no handshake arrived.
        EXPECT_TRUE(server.accept());
        frames();
        return server.read().value();
    }

    void logIn() {
        client.connect();
        accept();
        say("200 OK");
        // Drops "connected" and "authorized", so tests that log in see only what happens
        // afterwards.
        heard.clear();
    }

    void say(const std::string& body) {
        server.write(body);
        frames();
    }

    void send(const std::string& name, const json& fields) { client.send(name, engine::PayloadRef::to(fields)); }

    FrameServer server;
    Event bus;
    Credentials credentials{"7", "3", "east", "the-secret"};
    Net client{bus, credentials, {"127.0.0.1", server.port()}, SchemaFiles};
    std::vector<std::string> heard;
    std::vector<json> messages;
};

TEST_F(NetTest, ShakesHandsAndWaitsForCode200) {
    client.connect();
    EXPECT_FALSE(client.isClose());
    // User, server and sub-id in base64: "7", "east" and "3". The digest that follows covers this
    // whole text, separators included.
    const std::string text = "Nw==@ZWFzdA==#Mw==:1";
    EXPECT_EQ(accept(), text + ":" + crypt::base64encode(crypt::hmac_hash("the-secret", text)));
    // isClose() is true while the connection stands and false before it is made or after it has
    // ended; the loop in the last test relies on this.
    EXPECT_TRUE(client.isClose());

    // Before the 200, a refusal, an empty frame and even a valid message are all passed over
    // without an event.
    for (const std::string& ignored : {std::string("403 no"), std::string(), useRequest(1)}) say(ignored);
    EXPECT_THAT(heard, ElementsAre("connected"));
    say("200 OK");
    say(useRequest(2));
    EXPECT_THAT(heard, ElementsAre("connected", "authorized"));
    // "num" was not sent and shows up with its default of 0.
    EXPECT_THAT(messages, ElementsAre(json{{"pos", 2}, {"num", 0}}));
    EXPECT_THAT(console.lines(), ElementsAre("bag.BagUseReq")) << "and no secret";
}

TEST_F(NetTest, ConnectsOverIpv6) {
    FrameServer server6("::1");
    // Port 0 means that the server could not listen on the IPv6 loopback.
    if (server6.port() == 0) GTEST_SKIP() << "this machine has no IPv6 loopback";
    Net client6(bus, credentials, {"::1", server6.port()}, SchemaFiles);
    client6.connect();
    ASSERT_TRUE(server6.accept());
    frames();
    EXPECT_TRUE(server6.read());
}

TEST_F(NetTest, JoinsSplitFramesAndTakesAHundredAPoll) {
    logIn();
    const std::string frame = FrameServer::frame(useRequest(1));
    for (const std::string& part : {frame.substr(0, 1), frame.substr(1, 4), frame.substr(5)}) {
        // Checked before each part is written, so neither of the first two parts may deliver a
        // message.
        EXPECT_THAT(messages, IsEmpty());
        server.writeRaw(part);
        frames();
    }
    EXPECT_EQ(std::exchange(messages, {}).size(), 1U);

    std::string batch;
    // All 101 frames arrive together; one poll takes 100, and the last has to wait for the next
    // frame instead of being lost.
    for (char pos = 1; pos <= 101; ++pos) batch += FrameServer::frame(useRequest(pos));
    server.writeRaw(batch);
    frames();
    EXPECT_EQ(messages.size(), 100U);
    frames();
    EXPECT_EQ(messages.at(100).at("pos"), 101);
}

TEST_F(NetTest, SkipsWhatDoesNotDecodeAndStopsWhenAListenerCloses) {
    logIn();
    // Registered after the fixture's own listener, so message 5 is recorded before this one closes
    // the client. Message 6 must then not be delivered, although it has already been sent.
    bus.on("bag.BagUseReq", [this](engine::PayloadRef) { client.close(); });
    // The first four are no envelope, an unknown type, a field cut off after its tag and an empty
    // frame. Each costs one console line and leaves the connection open.
    for (const std::string& body : {std::string("\xff\xff"), envelope("no.Such"), envelope("bag.BagUseReq", "\x08"),
                                    std::string(), useRequest(5), useRequest(6)}) {
        server.write(body);
    }
    frames(2);
    EXPECT_EQ(console.count("net frame skipped"), 4);
    EXPECT_THAT(messages, ElementsAre(json{{"pos", 5}, {"num", 0}}));
}

TEST_F(NetTest, DropsWhatCannotBeSentAndSendsTheRest) {
    send("bag.BagUseReq", {{"pos", 1}});
    EXPECT_TRUE(console.printed("not connected"));

    logIn();
    send("no.Such", json::object());
    send("bag.BagUseReq", {{"pos", "left"}});
    EXPECT_EQ(console.count("cannot encode"), 2);

    // The 21-letter name takes 23 bytes with its tag and length, the two headers around the text
    // take 4 each and the trailer 4, which makes 35. One more letter gives the 65536 reported
    // below.
    const std::size_t longest = 65535 - 35; // the envelope, the field's header and the trailer take the rest
    send("user.UserInfoResponse", {{"name", std::string(longest + 1, 'x')}});
    EXPECT_TRUE(console.printed("too large: 65536"));
    send("bag.BagUseReq", {{"pos", 4}});
    send("user.UserInfoResponse", {{"name", std::string(longest, 'x')}});
    // This is the first message the server reads, so the refused ones before it left no bytes on
    // the wire.
    EXPECT_EQ(server.read(), useRequest(4) + Trailer);
    frames();
    EXPECT_EQ(server.read().value().size(), 65535U);
}

TEST_F(NetTest, FinishesAShortSendBeforeTheNextFrame) {
    logIn();
    // The number at the end identifies each message, so a lost, repeated or mixed-up frame shows
    // when they are read back.
    const auto nameOf = [](int i) { return std::string(60000, 'x') + std::to_string(i); };
    int sent = 0;
    // The server reads nothing here, so the socket's buffers fill until writes fall short. Three
    // such reports make sure that messages are also sent while an earlier one is unfinished.
    while (console.count("network package size not equal") < 3) {
        ASSERT_LT(sent, 2000) << "the socket never fills up";
        send("user.UserInfoResponse", {{"name", nameOf(sent++)}});
    }
    for (int i = 0; i < sent; ++i) {
        std::optional<std::string> body;
        // Reading makes room, and the frames let the client write what is left, so the two must
        // alternate.
        for (int tries = 0; tries < 200 && !(body = server.read(10)); ++tries) frames();
        ASSERT_TRUE(body.value().ends_with(nameOf(i) + Trailer)) << i;
    }
}

TEST_F(NetTest, HeartbeatsKeepItAliveAndSilenceReconnects) {
    logIn();
    for (int i = 0; i < 4; ++i) {
        wait(10);
        // Each answer restarts the wait for silence, so 40 seconds pass without a reconnect.
        EXPECT_EQ(server.read(), envelope("system.Heartbeat") + Trailer);
        say(envelope("system.Heartbeat"));
    }
    EXPECT_THAT(console.lines(), IsEmpty());

    wait(30);
    EXPECT_THAT(heard, IsEmpty());
    while (heard.empty()) frames();
    // The last answer came at 40 seconds, and the client gives up after 31 more.
    EXPECT_NEAR(clock.elapsed(), 71, 0.05);
    accept();
    say("200");
    wait(20);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("attempt 1", "connected", "authorized"));

    server.stopListening();
    // 20 of the 31 silent seconds have passed, so the first attempt comes after 11. Four more
    // follow 5 seconds apart, and the last second is a margin. Logging in has set the count back,
    // so it starts at 1.
    wait(11 + 4 * 5 + 1);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("attempt 1", "attempt 2", "attempt 3", "attempt 4", "attempt 5"));
    // In 100 more seconds the count does not go beyond five, and after reset() it starts again at
    // 1.
    wait(100);
    client.reset();
    client.reconnect();
    EXPECT_THAT(heard, ElementsAre("attempt 5", "attempt 1"));
}

TEST_F(NetTest, AHangUpIsSilentAndAFailedSendIsAnError) {
    logIn();
    server.hangUp();
    // Long enough for silence to trigger a reconnect, but a connection ended by the server is left
    // alone.
    wait(60);
    EXPECT_FALSE(client.isClose());
    EXPECT_THAT(heard, IsEmpty());

    logIn();
    server.abort();
    // It may take several sends until one fails, so the loop runs until the client notices, at
    // most 1000 times. The failure is reported once, and no reconnect follows.
    for (int i = 0; i < 1000 && client.isClose(); ++i) client.send("system.Heartbeat");
    wait(60);
    EXPECT_THAT(heard, ElementsAre("error 3"));
    EXPECT_TRUE(console.printed("network send error"));
}

} // namespace
} // namespace frameworks
