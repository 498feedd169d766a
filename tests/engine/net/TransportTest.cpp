/*
 * Checks how requests are sent and answered, first over a real local server and then over the
 * simulated network of the test fixture. In both, send returns at once and hands the answer to a
 * callback later, whereas exchange waits for its response. A status of 0 stands for a request that
 * got no usable answer. The simulated tests move time on by wait, so they can place an answer to a
 * tenth of a second.
 */
#include <httplib.h>

#include "engine/net/CurlTransport.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(CurlTransport, NeverWaitsForAnAnswerAndEndsEveryRequestOnce) {
    std::atomic<bool> released = false;
    httplib::Server server;
    server.Post("/slow", [&](const httplib::Request& request, httplib::Response& response) {
        // Holds this request open for as long as the flag is false, so the test decides when the
        // answer can come.
        released.wait(false);
        response.set_content(request.get_header_value("X-Word") + request.body, "text/plain");
    });
    // Replies with 2 MiB, more than the transport accepts, which is why the exchange below ends
    // with status 0.
    server.Get("/huge",
               [](const auto&, httplib::Response& r) { r.set_content(std::string(2 << 20, 'x'), "text/plain"); });
    // Lets the system pick a free port, so that tests running side by side do not collide.
    const std::string root = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    std::thread serving([&] { server.listen_after_bind(); });

    CurlTransport transport;
    std::vector<std::string> answers;
    transport.send({HttpRequest::Method::Post, root + "/slow", {"X-Word: 妖"}, "兽"},
                   [&](const HttpResponse& response) { answers.push_back(response.body); });
    // These exchanges finish while the slow request is still open, which proves that one waiting
    // request does not hold up the others.
    EXPECT_EQ(transport.exchange({.url = root + "/missing"}).status, 404);
    EXPECT_EQ(transport.exchange({.url = root + "/huge"}).status, 0);
    EXPECT_THAT(answers, ElementsAre());

    released = true;
    // Needed as well as the store: a thread asleep in wait is woken only by a notification.
    released.notify_all();
    transport.drain(10);
    // The answer joins the header and the body, so both kept their UTF-8 bytes on the way.
    EXPECT_THAT(answers, ElementsAre("妖兽"));

    server.stop();
    // The order matters: listening returns only after stop, and destroying a thread that was not
    // joined ends the program.
    serving.join();
    EXPECT_EQ(transport.exchange({.url = root + "/slow"}).status, 0);
}

using Simulated = support::EngineTest;

TEST_F(Simulated, RulesDelayTheWayOutAndTheWayBack) {
    std::vector<std::string> answered;
    network.setDelay("slow", 9, 9);
    // A second rule for the same name replaces the first; with 9 and 9 still in force the times
    // below would not fit.
    network.setDelay("slow", 1, 2);
    for (const std::string path : {"slow", "quick"}) {
        // Both requests have slow in the host and in the query, yet only the one with that path is
        // delayed.
        http().send({.url = "http://slow.example/" + path + "?slow"},
                    [&, path](const auto&) { answered.push_back(path); });
    }
    frames();
    EXPECT_EQ(requests.size(), 1U);
    EXPECT_THAT(answered, ElementsAre());
    // The slow request leaves after 1 s and its answer needs 2 s more, so it arrives at 3 s and
    // not at 2.9.
    wait(1);
    EXPECT_EQ(requests.size(), 2U);
    wait(1.9);
    EXPECT_THAT(answered, ElementsAre("quick"));
    wait(0.1);
    EXPECT_THAT(answered, ElementsAre("quick", "slow"));
}

TEST_F(Simulated, GivesUpOnAReplyAtTheTimeLimitButStillDeliversALateRequest) {
    static_assert(HttpTransport::TimeLimit == 15);
    struct Case {
        double out, back;
        int status; ///< of the answer, which comes 15 s after the request in each case
    };
    for (const auto& [out, back, status] :
         {Case{5, 10, 200}, Case{5, 10.5, 0}, Case{0, 30, 0}, Case{17, 0, 0}, Case{30, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << "out " << out << ", back " << back);
        network.setDelay("*", out, back);
        requests.clear();
        std::vector<HttpResponse> answers;
        http().send({.url = "http://backend.example/v2/reducecoin.php"},
                    [&](const HttpResponse& response) { answers.push_back(response); });
        wait(14.9);
        EXPECT_THAT(answers, ElementsAre());
        wait(0.2);
        ASSERT_THAT(answers, testing::SizeIs(1));
        EXPECT_EQ(answers[0].status, status);
        // Given up on, it may have reached the backend: it does, when it falls due.
        EXPECT_TRUE(status != 0 || answers[0].reached);
        // With 17 s on the way out, the sender has given up before the backend sees anything.
        EXPECT_EQ(requests.size(), out < 15 ? 1U : 0U);
        // Waits until the late request and its reply have fallen due, to show that the callback is
        // not run a second time. It also keeps a late reply from reaching the answers of this
        // round after they are gone.
        wait(out + back);
        EXPECT_EQ(requests.size(), 1U);
        EXPECT_THAT(answers, testing::SizeIs(1));
    }
}

} // namespace
} // namespace engine
