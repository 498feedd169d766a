#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <list>

#include "backend/BackendTest.h"

namespace backend {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

using HttpServer = BackendTest;

/// A bare connection, for what a well-behaved client would not do.
class Connection {
public:
    Connection(int port, const std::string& text) {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        say(text);
    }
    Connection(const Connection&) = delete;
    ~Connection() { close(socket_); }

    void say(const std::string& text) { EXPECT_EQ(write(socket_, text.data(), text.size()), std::ssize(text)); }

    /// Everything up to the server's closing.
    std::string hear() {
        std::string heard;
        // The loop ends at the server's close or at an error, so it blocks for as long as the
        // server keeps the connection open.
        for (char byte = 0; read(socket_, &byte, 1) == 1;) heard += byte;
        return heard;
    }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

const std::string AddGold = "POST /v2/addgold.php HTTP/1.1\r\n";

std::string oneDiamondFor(std::int64_t playerid) {
    const std::string body = Json{{"playerid", playerid}, {"gold", 1}}.dump();
    return fmt::format("{}Content-Length: {}\r\n\r\n{}", AddGold, body.size(), body);
}

TEST_F(HttpServer, EveryRequestOfABurstCountsOnce) {
    const std::int64_t me = join();
    // A list builds each connection in place and does not move it later, which a type without copy
    // or move needs.
    std::list<Connection> burst;
    // All 60 requests are sent before the first reply is read. Each adds one, so a total of 60
    // shows none lost and none counted twice.
    for (int count = 0; count < 60; ++count) burst.emplace_back(port, oneDiamondFor(me));
    for (Connection& connection : burst) EXPECT_THAT(connection.hear(), StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(record(me)["gold"], 60);
}

TEST_F(HttpServer, OddBodiesAreRefused) {
    // The chunk size is hexadecimal: 20000 is 131072 bytes, filled by an empty object and spaces.
    // The JSON is valid, so the size alone earns the 413.
    const std::string chunked =
        fmt::format("Transfer-Encoding: chunked\r\n\r\n20000\r\n{: <131072}\r\n0\r\n\r\n", "{}");
    EXPECT_THAT(Connection(port, AddGold + chunked).hear(), StartsWith("HTTP/1.1 413"));
    EXPECT_THAT(Connection(port, AddGold + "\r\n").hear(), HasSubstr("not a JSON object"));
    EXPECT_THAT(Connection(port, AddGold + "Content-Type: multipart/form-data; boundary=x\r\n\r\n").hear(),
                StartsWith("HTTP/1.1 415"));
}

TEST_F(HttpServer, AStalledClientHoldsUpNeitherOthersNorClosing) {
    const std::int64_t me = join();
    const std::string request = oneDiamondFor(me);
    const auto began = std::chrono::steady_clock::now();
    const Connection silent(port, "");
    // One byte short of its Content-Length, so the server is left waiting. The balance of 10
    // below, not 11, shows that the unfinished request did not count.
    const Connection halfway(port, request.substr(0, request.size() - 1));
    post("addgold", me, {{"gold", 10}});
    standIn.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 4s);

    start();
    EXPECT_EQ(record(me)["gold"], 10);
}

TEST_F(HttpServer, APortIsNeverSharedAndIsFreeAgainAtOnce) {
    const support::TempDir elsewhere;
    // A directory of its own leaves the port as the only thing the two instances could clash over.
    const StandIn::Options samePort{.port = port, .dataDir = elsewhere.path()};
    EXPECT_THAT([&] { StandIn second(samePort); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("cannot listen on " + standIn->address())));

    // A served request can leave a closed connection in TIME_WAIT, which may block a plain bind to
    // the same port.
    join();
    standIn.reset();
    for (int run = 0; run < 20; ++run) EXPECT_EQ(StandIn(samePort).port(), port);
}

} // namespace
} // namespace backend
