/*
 * Plays the login server against the real client over a local connection. The server sends a
 * challenge, both sides exchange keys, the client proves the secret and sends its encrypted token,
 * and the server answers with a result code. On success the client stores the credentials and then
 * connects the game transport, which is a mock here. Errors arrive through the bus and are
 * collected in `errors`.
 */
#include "frameworks/global/LoginNet.h"

#include "frameworks/global/Crypt.h"
#include "support/EngineTest.h"
#include "support/FrameServer.h"

namespace frameworks {
namespace {

using namespace crypt;
using testing::ElementsAre;
using testing::IsEmpty;

struct MockTransport : Transport {
    MOCK_METHOD(void, connect, (), (override));
    MOCK_METHOD(void, close, (), (override));
    MOCK_METHOD(void, send, (std::string_view, engine::PayloadRef), (override));
};

class LoginNetTest : public support::EngineTest {
protected:
    LoginNetTest() {
        bus.on(net::NetError, [this](int code) { errors.push_back(code); });
    }

    void connect() {
        login.connect();
        ASSERT_TRUE(server.accept());
        frames();
    }

    void say(const std::string& body) {
        server.write(body);
        frames();
    }

    /// Plays the server's part up to the result, and gives the secret.
    std::string exchangeKeys() {
        say(base64encode("challenge"));
        const std::string key = randomkey();
        // value() throws when the client has sent nothing or something unreadable, so a broken
        // exchange ends the test here. The secret is computed before the server's key goes out,
        // from the client's key that has just been read.
        const std::string secret = dhsecret(base64decode(server.read().value()).value(), key).value();
        say(base64encode(dhexchange(key)));
        // The proof and the token follow in two separate frames, in this order.
        EXPECT_EQ(server.read(), base64encode(hmac64("challenge", secret)));
        EXPECT_EQ(server.read(), base64encode(desencode(secret, "east:my-token:sdk")));
        return secret;
    }

    support::FrameServer server;
    Event bus;
    Credentials credentials;
    // Being strict, the mock fails a test on an unexpected call, which is how a refused login is
    // known not to connect.
    testing::StrictMock<MockTransport> game;
    std::vector<int> errors;
    // Declared last, because it uses the members above, including the server's port; it is also
    // destroyed before them.
    LoginNet login{{bus, credentials, game}, {"127.0.0.1", server.port()}, "east", "sdk", "my-token"};
};

TEST_F(LoginNetTest, AnAcceptedLoginCountsEvenWhenTheServerHangsUpAtOnce) {
    connect();
    EXPECT_EQ(server.read(20), std::nullopt) << "the server speaks first";
    const std::string secret = exchangeKeys();

    // The check sits inside the call, so it proves that the secret is stored before the game
    // connection starts.
    EXPECT_CALL(game, connect).WillOnce([&] { EXPECT_EQ(credentials.secret_, secret); });
    // The content decodes to user "7" and sub-id "3", and what follows the second colon is
    // ignored. The game server "east" comes from the client's own settings.
    server.write("200" + base64encode("7:3:more"));
    server.hangUp();
    // Long enough for a timeout to show, had the accepted login left one running.
    wait(40);

    EXPECT_EQ(credentials.uid_ + credentials.subid_ + credentials.gameserver_, "73east");
    EXPECT_EQ(login.state(), LoginNet::State::End);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(console.lines(), ElementsAre("BEGIN", "SEND_KEY", "SEND_TOKEN")) << "no token and no secret";
}

TEST_F(LoginNetTest, ARefusalStoresNothing) {
    connect();
    exchangeKeys();
    say("401 no");
    wait(40);
    EXPECT_TRUE(console.printed("net Error code:401"));
    EXPECT_EQ(credentials.secret_, "");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(LoginNetTest, SkipsUnusableFramesAndAcceptsCode200WithAnyContent) {
    connect();
    say("not base64!");
    // The bad frame is dropped without a change of state, so the proper challenge still works
    // afterwards.
    EXPECT_EQ(login.state(), LoginNet::State::Begin);
    exchangeKeys();
    EXPECT_CALL(game, connect);
    // "!" is not base64, but the code alone decides, and the transport is still connected.
    say("200!");
    EXPECT_EQ(credentials.gameserver_, "east");
}

TEST_F(LoginNetTest, SilenceAndAnUnreachableServerAreErrorsButHangingUpIsNot) {
    connect();
    server.hangUp();
    wait(40);
    EXPECT_TRUE(console.printed("net close"));
    EXPECT_THAT(errors, IsEmpty());

    connect();
    // 30 seconds of silence are still tolerated. The 40 after them bring exactly one error, so the
    // timeout does not repeat.
    wait(30);
    EXPECT_THAT(errors, IsEmpty());
    wait(40);
    EXPECT_THAT(errors, ElementsAre(1));

    server.stopListening();
    login.connect();
    wait(31);
    EXPECT_THAT(errors, ElementsAre(1, 1));
}

} // namespace
} // namespace frameworks
