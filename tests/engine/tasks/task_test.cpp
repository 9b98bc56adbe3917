/*
 * Checks coroutine tasks against a stepped clock: how results and exceptions climb through
 * awaiting tasks, what happens at a time limit, and how routines and observers follow the object
 * that owns them. Small coroutines at the top wait, return or throw, and the tests advance frames
 * and then look at results, logged faults or the probe's journal. The step counts rest on frames
 * of 0.02 s, so 100 steps make 2 s.
 */
#include "engine/tasks/task.h"

#include "engine/tasks/observable_value.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

class Tasks : public ProbeStage {
protected:
    Tasks() { Start("[{name: A, components: [Probe]}]"); }
};

Task<std::string> Bake(float seconds) {
    if (seconds > 0) co_await Seconds(seconds);
    co_return "a loaf that is too long for a short string";
}

Task<> Burn(float seconds) {
    co_await Seconds(seconds);
    throw std::runtime_error("burnt");
}

// Each link waits one frame before calling the next, so Relay(3) spends 4 frames on links 3 to 0
// and then 5 frames of 0.02 s in Bake, 9 in all.
Task<std::size_t> Relay(int links) {
    co_await NextFrame();
    if (links > 0) co_return co_await Relay(links - 1);
    const std::string loaf = co_await Bake(0.1f);
    co_return loaf.size();
}

Task<std::optional<std::string>> BakeWithin(float seconds, float limit) {
    co_return co_await Bake(seconds).Within(Seconds(limit));
}

Task<bool> BurnWithin(float seconds, float limit) {
    co_return co_await Burn(seconds).Within(RealSeconds(limit));
}

Routine RingWhenBaked(Probe* probe) {
    co_await Bake(0.1f);
    probe->Ring();
}

TEST_F(Tasks, RunAtOnceAndHandTheirResultUpAChainWithinOneFrame) {
    EXPECT_THAT(Bake(0).Result(), StartsWith("a loaf"));

    Task<std::size_t> relay = Relay(3);
    Step(4 + 4);
    EXPECT_FALSE(relay.IsDone());
    Step();
    ASSERT_TRUE(relay.IsDone());
    EXPECT_EQ(relay.Result(), 42u);
}

TEST_F(Tasks, ATimeOutGivesNothingAndLetsTheLateTaskGoOn) {
    auto inTime = BakeWithin(0.1f, 2);
    auto late = BakeWithin(3, 2);
    auto failsLate = BurnWithin(2.5f, 2);
    Step(99);
    EXPECT_TRUE(inTime.Result());
    EXPECT_FALSE(late.IsDone());
    Step();
    EXPECT_EQ(late.Result(), std::nullopt);
    EXPECT_FALSE(failsLate.Result());
    // Burn fails at 2.5 s, in frame 125, after its limit has passed in frame 100, so nobody
    // receives the exception and it is logged.
    Step(30);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("burnt")));
    Relay(5).Forget();  // The run ends under it.
}

TEST_F(Tasks, AFailureIsLoggedOnlyWhenNobodyReceivesIt) {
    auto watched = BurnWithin(0.02f, 1);
    Step(2);
    EXPECT_THROW(watched.Result(), std::runtime_error);
    EXPECT_THAT(TakeFaults(), IsEmpty());

    Burn(0.02f).Forget();
    Step();
    EXPECT_THAT(TakeFaults(), ElementsAre("Exception: burnt"));
}

TEST_F(Tasks, ARoutineThatWaitsForOneStillPausesAndEndsWithItsOwner) {
    Probe& probe = The<Probe>("A");
    probe.StartPausingRoutine(RingWhenBaked(&probe));
    At("A").SetActive(false);
    // The 0.1 s of Bake runs out while the object is inactive, so the routine has only to resume,
    // and rings in the first active frame.
    Step(20);
    EXPECT_EQ(Journal({"ring"}), "");
    At("A").SetActive(true);
    Step();
    EXPECT_EQ(Journal({"ring"}), "A.ring");

    probe.StartPausingRoutine(RingWhenBaked(&probe));
    Destroy(probe);
    Step(20);
    EXPECT_EQ(Journal({"ring"}), "");
}

TEST_F(Tasks, AnObserverHearsThePresentValueAndEachLaterOne) {
    Probe& probe = The<Probe>("A");
    ObservableValue<int> value(1);
    value.Observe({&probe, [&](int number) { probe.Count(number); }});
    value.Set(2);
    value.StopObserving(probe);
    value.Set(3);
    EXPECT_EQ(Journal({"count"}), "A.count 1, A.count 2");
}

}  // namespace
}  // namespace topsy
