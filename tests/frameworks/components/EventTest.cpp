/*
 * Tests the event bus: registering listeners, dispatching payloads, removing listeners and
 * tracing. Names match without regard to case, and on() returns a handle as text that
 * removeEventListener() and scoped() take. Most tests append a letter to a string for each call,
 * so one comparison proves both which listeners ran and in what order.
 */
#include "frameworks/components/Event.h"

#include <gmock/gmock.h>

#include "support/ConsoleCapture.h"

namespace frameworks {
namespace {

constexpr engine::Topic<int> Number{"Player.Number"};

TEST(Event, DeliversThePayloadItselfUnderAnyCase) {
    Event bus;
    const int payload = 7;
    const int* received = nullptr;
    EXPECT_EQ(bus.on(Number, [&](const int& value) { received = &value; }), "1");
    bus.dispatchEvent("PLAYER.number", engine::PayloadRef::to(payload));
    // Comparing addresses proves that the listener gets the caller's own object and not a copy.
    EXPECT_EQ(received, &payload);

    EXPECT_EQ(Event().on(Number, [] {}), "1") << "each bus counts its own handles";
    EXPECT_THROW(bus.on("", nullptr), std::invalid_argument);
}

TEST(Event, AListenerThatFailsStopsNoOther) {
    support::ConsoleCapture console;
    Event bus("sapp");
    std::string calls;
    bus.on(Number, [&](int) { calls += 'a'; });
    bus.on(Number, [&](int) { calls += 'b'; });
    // A listener without a parameter ignores the payload, so it also runs when the payload is
    // absent or of another type.
    bus.on(Number, [&] { calls += 'c'; });

    bus.dispatchEvent(Number.name); // no payload, where the first two want a number
    bus.dispatchEvent(Number.name, engine::PayloadRef::to(std::string("seven")));
    bus.dispatch(Number, 7);

    // The first two dispatches reach only the third listener, giving "cc", and the last reaches
    // all three. Two failures in each of the first two dispatches make the four faults below.
    EXPECT_EQ(calls, "ccabc");
    EXPECT_THAT(
        console.takeFaults(),
        testing::ElementsAre(
            "sapp [Event] listener 1 of PLAYER.NUMBER failed: an event carries the wrong kind of payload",
            testing::HasSubstr("listener 2"), testing::HasSubstr("listener 1"), testing::HasSubstr("listener 2")));
}

TEST(Event, ListenersMayChangeTheBusDuringADispatch) {
    Event bus;
    std::string calls;
    bus.on(Number, [&] {
        calls += 'a';
        // The listener removes itself and still uses its captures on the next line, so its closure
        // must live until the call returns. The removed listener 2 is skipped in the running
        // dispatch, and the one added here is first called in the next, hence "a" and then "ac".
        bus.removeEventListener("1").removeEventListener("2");
        bus.on(Number, [&] { calls += 'c'; });
    });
    bus.on(Number, [&] { calls += 'b'; });
    bus.dispatch(Number, 1);
    EXPECT_EQ(calls, "a");
    bus.dispatch(Number, 1);
    EXPECT_EQ(calls, "ac");
}

TEST(Event, RemovesByTagNameAndScope) {
    // Declared before the bus and therefore destroyed after it: the subscription's destructor has
    // to cope with a bus that is gone.
    engine::Subscription outlivesTheBus;
    Event bus;
    const engine::Listener ignore = [](engine::PayloadRef) {};
    bus.on("tagged", ignore, "tag");
    bus.on("named", ignore);
    outlivesTheBus = bus.scoped(bus.on("kept", ignore));
    // Resetting a scoped subscription removes its listener at once.
    bus.scoped(bus.on("scoped", ignore)).reset();
    // The unknown handle "99" is ignored, so only "kept" remains.
    bus.removeEventListenersByTag("tag").removeEventListenersByEvent("Named").removeEventListener("99");

    EXPECT_EQ(bus.listenerCount(), 1U);
    EXPECT_TRUE(bus.hasEventListener("KEPT"));
    EXPECT_FALSE(bus.hasEventListener("tagged"));
}

TEST(Event, TracesOnlyAboveDebugLevelOne) {
    support::ConsoleCapture console;
    Event("quiet", 1).on(Number, [] {});
    Event("loud", 2).on(Number, [] {});
    EXPECT_THAT(console.lines(),
                testing::ElementsAre("loud [Event] addEventListener() - event: PLAYER.NUMBER, handle: 1, tag: \"\""));
}

} // namespace
} // namespace frameworks
