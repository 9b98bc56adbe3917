/*
 * Checks when routines resume, what ends or pauses them, and where their exceptions go. The
 * fixture starts a scene with one probe, and the routines below report through its Ring and Count.
 * FramesUntilRing steps the game until a ring turns up, so waits are measured in frames of 0.02
 * seconds. Game time, real time, deactivation and destruction are then set against that measure.
 */
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

class Routines : public ProbeStage {
protected:
    Routines() {
        Start("[{name: Floor, children: [{name: A, components: [Probe]}]}]");
        probe_ = The<Probe>("Floor/A");
    }

    /// The number of frames until the probe next rings; -1 if it does not.
    int FramesUntilRing() {
        // The limit lies well above the longest wait measured, which is 120 frames.
        for (int frames = 1; frames <= 200; ++frames) {
            Step();
            if (!Journal({"ring"}).empty()) return frames;
        }
        return -1;
    }

    Ref<Probe> probe_;
};

template <class Delay = Seconds>
Routine RingAfter(Probe* probe, float seconds) {
    co_await Delay(seconds);
    probe->Ring();
}

/// Rings every frame, and touches the probe once more when it is unwound.
Routine RingOn(Probe* probe) {
    // The deleter does not delete the probe but writes to it when the routine's locals are
    // destroyed. The routine therefore has to be unwound while its probe still exists.
    const std::shared_ptr<Probe> last(probe, [](Probe* ending) { ending->label = "unwound"; });
    for (;;) {
        co_await NextFrame();
        probe->Ring();
        // Shows that the routine runs on after whatever Ring has set off.
        probe->Count(1);
    }
}

Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("spilt");
}

Routine Nest(Probe* probe) {
    probe->Count(1);
    co_await RingAfter(probe, 0.04f);
    try {
        co_await Fail();
    } catch (const std::runtime_error&) {
        probe->Count(2);
    }
    // Nothing catches this one, so it leaves the routine and the last Count is not reached.
    co_await Fail();
    probe->Count(3);
}

TEST_F(Routines, DelaysEndInTheFrameOneExpects) {
    // A wait is rounded up to whole frames and takes at least one: 0.03 seconds take 2. The sum of
    // 120 frames must not miss 2.4 through rounding errors.
    for (const auto& [seconds, frames] : {std::pair(0.0f, 1), {0.02f, 1}, {0.03f, 2}, {0.3f, 15}, {2.4f, 120}}) {
        probe_->StartRoutine(RingAfter(probe_.Get(), seconds));
        EXPECT_EQ(FramesUntilRing(), frames) << seconds;
    }
    // The frame in which a wait begins does not count, although its routines run after its steps.
    Probe::plans["A.frame"] = [](Probe& probe) { probe.StartRoutine(RingAfter(&probe, 0.04f)); };
    EXPECT_EQ(FramesUntilRing(), 1 + 2);
}

TEST_F(Routines, AStallIsAThirdOfASecondInGameTimeButAllOfItInRealTime) {
    probe_->StartRoutine(RingAfter<RealSeconds>(probe_.Get(), 4));
    probe_->StartRoutine(RingAfter<Seconds>(probe_.Get(), 1));
    driver_->Host().Stall(std::chrono::seconds(5));
    Step();
    // Sixteen steps of 0.02 seconds fit into a third of a second. The journal is read directly
    // here, as Journal would clear it.
    EXPECT_EQ(std::ranges::count(Probe::journal, "A.physics"), 16);
    EXPECT_EQ(Journal({"ring"}), "A.ring");
    EXPECT_NEAR(Time::Now(), 1 / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(Time::RealNow(), 5.02f);
    // Two thirds of a second are left of the wait in game time, which is 33.3 frames and so 34.
    EXPECT_EQ(FramesUntilRing(), 34);
}

TEST_F(Routines, DeactivationEndsOneKindAndPausesTheOtherAndDelayedCalls) {
    const auto awayFor = [&](int frames) {
        // Four frames use up 0.08 of the 0.2 seconds, which leaves 6 frames for a wait that is
        // paused.
        Step(4);
        At("Floor").SetActive(false);
        Step(frames);
        At("Floor").SetActive(true);
    };
    const RoutineHandle ending = probe_->StartRoutine(RingAfter(probe_.Get(), 0.2f));
    // Switching off and on again within the same frame is enough to end the routine.
    awayFor(0);
    EXPECT_FALSE(ending.IsRunning());
    EXPECT_EQ(FramesUntilRing(), -1);

    probe_->StartPausingRoutine(RingAfter(probe_.Get(), 0.2f));
    awayFor(100);
    EXPECT_EQ(FramesUntilRing(), 6);

    probe_->CallAfter("Ring", 0.2f);
    // Neither stopping the routines nor disabling the component touches a delayed call; only the
    // inactive object holds it up.
    probe_->StopRoutines();
    probe_->SetEnabled(false);
    awayFor(100);
    EXPECT_EQ(FramesUntilRing(), 6);
    // A wrong name is refused at the call, not when the time is up.
    EXPECT_THROW(probe_->CallAfter("Rnig", 1), std::invalid_argument);
}

TEST_F(Routines, OneThatCutsItselfOffRunsToItsNextWaitAndIsUnwound) {
    const std::function<void(Probe&)> deeds[]{
        [](Probe& p) { p.StopRoutines(); },       [](Probe& p) { p.Object().SetActive(false); },
        [](Probe& p) { Destroy(p.Object()); },    [](Probe& p) { DestroyNow(p); },
        [](Probe& p) { DestroyNow(p.Object()); },
    };
    for (const auto& deed : deeds) {
        const Ref<Probe> probe = SceneObject::Create("B")->AddComponent<Probe>();
        Probe::plans["B.ring"] = deed;
        const RoutineHandle routine = probe->StartRoutine(RingOn(probe.Get()));
        Step(3);
        // The count after the ring shows that the routine is not cut off in the middle, and the
        // lack of a second ring that it does not resume.
        EXPECT_EQ(Journal({"ring", "count"}), "B.ring, B.count 1");
        EXPECT_FALSE(routine.IsRunning());
        // Where the deed has destroyed the probe there is no label left to read.
        EXPECT_TRUE(!probe || probe->label == "unwound");
    }
    // This one is still waiting when the run ends.
    probe_->StartPausingRoutine(RingOn(probe_.Get()));
}

TEST_F(Routines, NestedOnesRunInLineAndPassTheirExceptionsUp) {
    probe_->StartRoutine(Nest(probe_.Get()));
    // A routine runs up to its first wait inside StartRoutine, before any step.
    EXPECT_EQ(Journal({"count"}), "A.count 1");
    Step(10);
    EXPECT_EQ(Journal({"ring", "count"}), "A.ring, A.count 2");
    // The first exception was caught by the outer routine, so only the second is logged, with the
    // path of the component that started it.
    EXPECT_THAT(TakeFaults(), ElementsAre("Exception: spilt [Floor/A (Probe)]"));
}

}  // namespace
}  // namespace topsy
