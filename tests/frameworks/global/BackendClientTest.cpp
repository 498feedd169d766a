/*
 * Drives the HTTP client against canned replies and checks what it sends, which callbacks run and
 * what it prints. A test queues requests with post() or get(), and answer() then sets the reply
 * and runs frames until the callbacks have been called. `handled` counts the handlers that got as
 * far as using their data. The last two tests cover the JSON reader behind those handlers and the
 * seeding of the random numbers.
 */
#include "frameworks/global/BackendClient.h"

#include "frameworks/global/Reseed.h"
#include "support/EngineTest.h"

namespace frameworks {
namespace {

using testing::ElementsAre;

class BackendClientTest : public support::EngineTest {
protected:
    // Clearing the console first limits the later checks to what this reply caused. The same reply
    // serves every request that is waiting, so a test may queue several before calling this.
    void answer(engine::HttpResponse response) {
        console.clear();
        reply = std::move(response);
        frames(2);
    }

    BackendClient backend{"example.test:81"};
    int handled = 0;
    BackendClient::Handler needsData = [this](const JsonReader& decoded) {
        // A reply without "data" ends the handler here, before the count; the client then reports
        // it as a data error.
        required(decoded.text("data"));
        ++handled;
    };
};

TEST_F(BackendClientTest, PostsItsBodyAsJson) {
    // 2^53 must appear digit by digit and 3.0 as a plain 3. The byte 0xff is not valid UTF-8 and
    // becomes the replacement character, so the body stays valid JSON. Members keep the order
    // given here.
    backend.post("/v2/a.php", {{"id", std::int64_t{1} << 53},
                               {"whole", 3.0},
                               {"hours", 0.25},
                               {"name", "兽\"\n\xff"},
                               {"items", JsonBody{{"5", JsonBody{}}}}});
    frames();

    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].url, "http://example.test:81/v2/a.php");
    EXPECT_THAT(requests[0].headers, ElementsAre("Content-Type: application/json"));
    EXPECT_EQ(requests[0].body, R"({"id":9007199254740992,"whole":3,"hours":0.25,"name":"兽\"\n�","items":{"5":{}}})");
}

TEST_F(BackendClientTest, APostActsOnlyOnAUsableReplyOfStatus200) {
    // The outcome depends on "code" alone, not on the handler: 1, also as text, is Accepted, 0 is
    // Refused, and a missing code or one that is no number is Unknown. An empty reply of status
    // 200 runs no handler and prints no error here, unlike for a GET.
    const struct {
        engine::HttpResponse response;
        int handled, errorLines;
        Outcome outcome;
    } cases[] = {
        {{200, R"({"data":1})"}, 1, 0, Outcome::Unknown},
        {{200, R"({"data":1,"code":"1"})"}, 1, 0, Outcome::Accepted},
        {{200, R"({"data":1,"code":0})"}, 1, 0, Outcome::Refused},
        {{200, "{}"}, 0, 1, Outcome::Unknown},
        {{200, "[]"}, 0, 1, Outcome::Unknown},
        {{200, R"({"data":1,"code":null})"}, 1, 0, Outcome::Unknown},
        {{200, R"({"data":1,"code":{}})"}, 1, 0, Outcome::Unknown},
        {{200, R"({"data":1,"code":true})"}, 1, 0, Outcome::Unknown},
        {{200, R"({"data":1,"code":""})"}, 1, 0, Outcome::Unknown},
        {{200, "<html>"}, 0, 1, Outcome::Unknown},
        {{200, "null"}, 0, 1, Outcome::Unknown},
        {{200, ""}, 0, 0, Outcome::Unknown},
        {{201, R"({"data":1})"}, 0, 0, Outcome::Unknown},
        // A gateway's error, or a line that gave up, does not tell that the backend did nothing; only a request that
        // never reached it does.
        {{500, R"({"data":1})"}, 0, 0, Outcome::Unknown},
        {{504, ""}, 0, 0, Outcome::Unknown},
        {{0, "", true}, 0, 0, Outcome::Unknown},
        {{0, ""}, 0, 0, Outcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.response.status, c.response.body));
        handled = 0;
        // Starts empty, so a request whose onEnd is never called fails the comparison instead of
        // passing as Unknown.
        std::optional<Outcome> outcome;
        backend.post("/p", {}, needsData, {.onEnd = [&](Outcome ended) { outcome = ended; }});
        answer(c.response);

        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(console.count("response data error"), c.errorLines);
        EXPECT_FALSE(console.printed("network is error"));
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST_F(BackendClientTest, AGetActsOnStatus200To300AndSurvivesGarbage) {
    // Both ends of the range count: 300 is handled and 301 is a failure. An empty or broken body
    // of status 200 is a data error and not a failure, so onFailure stays silent. The 100,000 open
    // brackets check that deep nesting ends in an error line and not in a stack overflow.
    const struct {
        engine::HttpResponse response;
        int handled, failures, errorLines;
    } cases[] = {
        {{200, R"({"data":"x"})"}, 1, 0, 0},
        {{300, R"({"data":"x"})"}, 1, 0, 0},
        {{301, R"({"data":"x"})"}, 0, 1, 0},
        {{0, ""}, 0, 1, 0},
        {{200, ""}, 0, 0, 1},
        {{200, std::string(100'000, '[')}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response.status);
        // Resets both counters, since `handled` belongs to the fixture and would carry over from
        // the previous case.
        int failures = handled = 0;
        backend.get("/g", needsData, {.onFailure = [&] { ++failures; }});
        answer(c.response);

        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(console.count("network is error"), c.failures);
        EXPECT_EQ(console.count("response data error"), c.errorLines);
    }
}

TEST_F(BackendClientTest, OptionsChangeWhatIsPrinted) {
    // By default a failed POST is silent and a failed GET prints; both options are reversed here,
    // so the single line comes from the POST.
    backend.post("/p", {}, {}, {.printFailure = true});
    backend.get("/g", needsData, {.printFailure = false});
    answer({500, ""});
    EXPECT_THAT(console.lines(), ElementsAre("network is error"));

    // "done" is not JSON, so the first request prints its own error line and, with printReply off,
    // not the reply. The second has no handler to fail: it prints the reply and calls onAnswer,
    // which accounts for the one count.
    backend.post("/p", {}, needsData, {.printReply = false, .errorLine = "response data error---333"});
    backend.post("/p", {}, {}, {.onAnswer = [this] { ++handled; }});
    answer({200, "done"});
    EXPECT_THAT(console.lines(), ElementsAre("response data error---333", "done"));
    EXPECT_EQ(handled, 1);
}

TEST_F(BackendClientTest, AReplyIsDroppedOnceItsOwnerIsGone) {
    engine::Lifetime screen;
    backend.post("/p", {}, needsData, {.owner = &screen, .onEnd = [this](Outcome) { ++handled; }});
    backend.get("/g", needsData, {.owner = &screen});
    // Ending the owner before the reply arrives suppresses the handlers and also onEnd.
    screen.end();
    answer({200, R"({"data":1})"});
    EXPECT_EQ(handled, 0);
}

TEST_F(BackendClientTest, NeverPrintsAPassword) {
    // The first body hides a second password inside a list; the second breaks off within the
    // string and cannot be parsed, so masking must not depend on successful decoding.
    for (const char* body : {R"({"playerid":7,"pwd":"hunter2","a":[{"pwd":"hunter2"}]})", R"({"pwd":"hunter2)"}) {
        backend.post("/p", {}, BackendClient::printDecoded);
        answer({200, body});
        // Something must have been printed, or the next check would prove nothing.
        EXPECT_FALSE(console.lines().empty());
        EXPECT_FALSE(console.printed("hunter2"));
    }
}

TEST(JsonReaderTest, TakesNumbersAsTextAndRefusesUselessOnes) {
    const auto reply = JsonReader::parse(R"({"n":7.9,"t":" -12 ","list":{"a":{"v":"1"},"b":3},"qq":12345,
        "word":"12x","nan":"nan","inf":"inf","huge":1e300,"hugeText":"1e999","blank":"","null":null,"flag":true})");
    ASSERT_TRUE(reply);

    // Fractions are cut off, not rounded, and spaces around a number in text are ignored.
    EXPECT_EQ(reply->integer("n"), 7);
    EXPECT_EQ(reply->integer("t"), -12);
    EXPECT_EQ(reply->text("qq"), "12345");
    // Text that is only partly a number, values that are not finite or too large, and other JSON
    // types all count as absent; none of them turns into 0.
    for (const char* key : {"word", "nan", "inf", "huge", "hugeText", "blank", "null", "flag", "list", "missing"}) {
        EXPECT_EQ(reply->number(key), std::nullopt) << key;
    }

    // An object serves as a list of its values. The 3 under "b" still takes a place, as an entry
    // without fields, so positions are kept.
    const auto entries = reply->list("list");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].number("v"), 1);
    EXPECT_EQ(entries[1].number("v"), std::nullopt);
    EXPECT_TRUE(reply->list("n").empty());
    // A missing object reads as an empty one, which lets calls be chained without a check in
    // between.
    EXPECT_EQ(reply->object("missing").text("deeper"), std::nullopt);
}

using ReseedTest = support::EngineTest;

TEST_F(ReseedTest, SeedsWithTheClocksDigitsBackwards) {
    clock.advance(120); // 1700000120
    const auto expected = engine::makeRandom();
    // 1700000120 read backwards is 0210000071, and the leading zero falls away.
    expected->seed(210'000'071);

    reseedFromClock();
    EXPECT_EQ(engine::dice().between(1, 1'000'000), expected->between(1, 1'000'000));
}

} // namespace
} // namespace frameworks
