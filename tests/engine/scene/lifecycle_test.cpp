/*
 * Pins down the order in which components wake, turn on, start, step, turn off and end, and what
 * happens when a step upsets that order. Probes write each step to a journal, and Probe::plans
 * runs a test's own deed inside a chosen step, under a key of label and step. Journal returns the
 * entries and clears them, so a bare call discards what came before. Plans for waking have to be
 * set before Start, which wakes the scene, while the later phases run in Step. Events, callbacks,
 * messages, scenes and statics are checked against the same lifetimes.
 */
#include "engine/core/callback.h"
#include "engine/core/random.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;
using Lifecycle = ProbeStage;

// The probes bear the names of their objects. A and B are parent and child, and C stands apart to
// show what must not be affected.
constexpr const char* kFamily = R"(
- name: A
  components: [Probe]
  children:
    - {name: B, components: [Probe]}
- {name: C, components: [Probe]}
)";

TEST_F(Lifecycle, ASceneWakesWholeParentFirstAndThenStarts) {
    // C has not woken yet, but the reference to it is already resolved.
    Probe::plans["A1.wake"] = [](Probe& probe) { EXPECT_EQ(probe.other->name, "C"); };
    Start(R"(
- name: A
  components:
    - Probe: {label: A1, other: /C}
    - Probe: {label: A2, enabled: false}
  children:
    - {name: B, active: false, components: [Probe]}
- {name: C, components: [Probe]}
)");
    // A disabled component wakes without turning on, and one on an inactive object does not even
    // wake.
    EXPECT_EQ(Journal(), "A1.wake, A1.on, A2.wake, C.wake, C.on");
    Step();
    // A phase is finished for all components before the next begins, so C starts before A1 has its
    // first physics step.
    EXPECT_EQ(Journal(), "A1.start, C.start, A1.physics, C.physics, A1.frame, C.frame, A1.late, C.late");

    At("A/B").SetActive(true);
    At("A").SetActive(false);
    Step();
    At("A").SetActive(true);
    Step();
    // B wakes at once when activated but is off again before a step comes, so its start waits
    // until it is back on. A1 has started already and does not do so again.
    EXPECT_EQ(Journal({"wake", "on", "off", "start"}), "B.wake, B.on, A1.off, B.off, A1.on, B.on, B.start");
}

Routine NoteBothPhases(Probe* probe) {
    // Resumes after the frame steps and before the late ones.
    co_await NextFrame();
    probe->Note("routine");
    co_await EndOfFrame();
    probe->Note("drawn");
}

TEST_F(Lifecycle, AFrameRunsItsPhasesInOrder) {
    Start(R"(
- name: A
  components:
    - Probe
    - BoxCollider: {zone: true}
    - ClipPlayer: {clips: [{length: 1, events: [{time: 0, call: Ring}]}]}
- {name: B, components: [BoxCollider]}
)");
    Probe& probe = The<Probe>("A");
    probe.StartRoutine(NoteBothPhases(&probe));
    // A doomed object still goes through the whole frame, its very first start included, and is
    // taken away after the routines that wait for the end of the frame.
    Destroy(At("A"));
    Journal();
    Step();
    EXPECT_EQ(Journal(), "A.start, A.physics, A.enter B, A.frame, A.routine, A.ring, A.late, A.drawn, A.off, A.end");
}

TEST_F(Lifecycle, WhatIsMadeDuringAFrameStartsBeforeItsFirstStep) {
    Start(kFamily);
    // The new object wakes inside the call that makes it. Its start comes before the late steps,
    // and it has no frame step until the next frame.
    Probe::plans["C.frame"] = [](Probe&) { SceneObject::Create("New")->AddComponent<Probe>(); };
    Step();
    EXPECT_THAT(Journal(), EndsWith("C.frame, New.wake, New.on, New.start, A.late, B.late, C.late, New.late"));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    Start(kFamily);
    const Ref<Probe> child = The<Probe>("A/B");
    Probe::plans["A.frame"] = [](Probe& probe) { Destroy(probe.Object()); };
    // Being doomed passes down to the children at once, but the Ref stays usable until the end of
    // the frame.
    Probe::plans["C.late"] = [&](Probe&) { EXPECT_TRUE(child->IsDoomed()); };
    // Something destroyed during the clearing itself goes in the same clearing and does not wait
    // for another frame.
    Probe::plans["A.end"] = [&](Probe&) { Destroy(At("C")); };
    Step();
    EXPECT_EQ(Journal({"off", "end"}), "A.off, B.off, A.end, B.end, C.off, C.end");

    // The slot is taken again at once, and must not bring the old Ref back.
    for (int i = 0; i < 10; ++i) SceneObject::Create("Later");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Ring(), std::logic_error);
}

TEST_F(Lifecycle, ADelayedDestructionCountsGameTimeEvenWhileInactive) {
    Start(kFamily);
    const Ref<SceneObject> object = At("C");
    object->SetActive(false);
    Destroy(object, 0.3f);
    // A frame lasts 0.02 seconds, so 0.3 seconds are up in the fifteenth.
    Step(14);
    EXPECT_TRUE(object);
    Step();
    EXPECT_FALSE(object);
}

// Whatever a step does to its own family, every component alternates on and off, and ends once if it woke.
TEST_F(Lifecycle, AnyStepMayDeactivateMoveOrDestroyItsOwnFamily) {
    const std::map<std::string, std::function<void(Probe&)>> deeds{
        {"disable itself", [](Probe& p) { p.SetEnabled(false); }},
        {"deactivate", [](Probe& p) { p.Object().SetActive(false); }},
        {"blink",
         [](Probe& p) {
             p.Object().SetActive(false);
             p.Object().SetActive(true);
         }},
        {"destroy", [](Probe& p) { Destroy(p.Object()); }},
        {"destroy itself now", [](Probe& p) { DestroyNow(p); }},
        {"destroy the family now", [](Probe&) { DestroyNow(World::Find("A")); }},
        {"move the child out", [](Probe&) { World::Find("A/B")->SetParent(nullptr); }},
        {"adopt", [](Probe& p) { World::Find("C")->SetParent(p.Object()); }},
        {"add", [](Probe& p) { p.Object().AddComponent<Probe>()->label = "added"; }},
    };
    // Two probes, eight steps and nine deeds make 144 runs. B is tried as well as A because a
    // child can upset the walk over the family it is part of.
    for (const std::string who : {"A", "B"}) {
        for (const char* step : {"wake", "on", "start", "physics", "frame", "late", "off", "end"}) {
            for (const auto& [name, deed] : deeds) {
                SCOPED_TRACE(who + " in " + step + ": " + name);
                // Ending the previous run writes entries of its own, so the journal is cleared
                // after it.
                End();
                Journal();
                Probe::plans[who + "." + step] = deed;
                Start(kFamily);
                Step(2);
                // World::Find returns an empty Ref if the deed has already removed A, where At has
                // to give an object.
                Destroy(World::Find("A"));
                Step();
                End();
                if (name == "add") continue;  // The newcomer's first entries bear its object's name.

                for (const std::string label : {"A", "B", "C"}) {
                    std::string steps;
                    for (const std::string& entry : Probe::journal) {
                        if (entry.starts_with(label)) steps += entry.substr(2) + " ";
                    }
                    // "wake on start off on off end" fits, while two "on" in a row or an "end"
                    // without a "wake" do not. The empty string fits as well, for a B whose family
                    // was destroyed before it woke.
                    EXPECT_THAT(steps, MatchesRegex("(wake (on (start |physics |frame |late |quit )*off )*end )?"));
                }
            }
        }
    }
}

TEST_F(Lifecycle, WhatEscapesAStepIsLoggedWithItsPathAndTheRestGoOn) {
    Start(kFamily);
    // The field other was never set, and using an empty Ref throws.
    Probe::plans["B.frame"] = [](Probe& probe) { probe.other->SetActive(false); };
    Step(2);
    EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr("SceneObject is missing"), HasSubstr("A/B (Probe)"))));
    // The exception stops neither C in the same frame nor B in the next.
    EXPECT_EQ(Journal({"frame"}), "A.frame, B.frame, C.frame, A.frame, B.frame, C.frame");
}

TEST_F(Lifecycle, MessagesReachEveryComponentThatHasThem) {
    Start("[{name: A, components: [Probe, BoxCollider, Probe: {label: Second}]}]");
    Journal();
    EXPECT_TRUE(At("A").SendMessage("Count", 7));
    // The result tells whether a component took the message. The collider between the two probes
    // is passed over.
    EXPECT_FALSE(At("A").SendMessage("Unheard"));
    EXPECT_EQ(Journal(), "A.count 7, Second.count 7");

    // An argument of the wrong type is logged and not thrown at the caller.
    The<Probe>("A").Receive("Count", std::string("seven"));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("argument of type int")));
}

TEST_F(Lifecycle, CallbacksGoWithTheirOwnerAndMayChangeTheirOwnList) {
    Start(kFamily);
    Journal();
    Probe& a = The<Probe>("A");
    Probe& c = The<Probe>("C");
    Event<> event;
    event.Add({&c, [&] {
                   event.Clear();
                   event.Add({&c, &Probe::Ring});
                   event.Add({&a, &Probe::Ring});
               }});
    event.Add({&a, [&] { a.Count(1); }});
    event.Raise();
    // Raise goes through the list as it stood when it began: the second callback still runs
    // although it was cleared, and the two that were added wait for the next Raise.
    EXPECT_EQ(Journal(), "A.count 1");

    DestroyNow(c);
    event.Raise();
    // The callback owned by c is gone with it, so a alone rings.
    EXPECT_EQ(Journal({"ring"}), "A.ring");
}

TEST_F(Lifecycle, ACallbackThatReplacesItselfFinishesWithWhatItCaptured) {
    Start(kFamily);
    Journal();
    Probe& a = The<Probe>("A");
    // One small enough to be kept in place, and one that is not, each replaced by the other while it runs.
    Callback<int> callback;
    const std::string longName(100, 'x');
    const auto large = [&, longName](int n) {
        callback = {&a, [&](int m) { a.Count(m); }};
        a.Count(n + static_cast<int>(longName.size()));
    };
    callback = {&a, [&, large, seven = 7](int n) {
                    callback = {&a, large};
                    a.Count(n * seven);
                }};
    // Taken before the first call, so it keeps the original function whatever happens to callback.
    const Callback<int> copy = callback;
    callback(1);
    callback(2);
    callback(3);
    copy(4);
    // The captures are used after the replacement and have to live until the call returns. The
    // calls give 1 * 7 = 7, then 2 + 100 = 102, then 3 from the small one, and the copy still
    // multiplies, 4 * 7 = 28.
    EXPECT_EQ(Journal(), "A.count 7, A.count 102, A.count 3, A.count 28");

    DestroyNow(a);
    Journal();
    callback(5);
    EXPECT_EQ(Journal(), "");
}

TEST_F(Lifecycle, ScenesLoadBesideEachOtherAndTakeTheirStraysAlong) {
    Write("scenes/Game.yaml", "[{name: Room, children: [{name: Toy, components: [Probe]}]}]");
    Start("[{name: Root}]");
    const auto load = Scenes::Load("Game");
    // A scene that loads beside others is not there until the next step.
    EXPECT_FALSE(load->done);
    Step();
    EXPECT_TRUE(load->done && !load->failed);

    const Ref<SceneObject> toy = At("Room/Toy");
    const Ref<SceneObject> copy = Instantiate(toy);
    const Ref<SceneObject> made = SceneObject::Create("Made");
    toy->SetParent(nullptr);
    EXPECT_FALSE(toy->Parent() || copy->Parent());
    const auto unload = Scenes::Unload("Game");
    Step();
    EXPECT_TRUE(unload->done);
    EXPECT_FALSE(toy || copy || Scenes::IsLoaded("Game"));
    // An object belongs to its scene even after it has moved to the top level, and a copy belongs
    // to the scene of its original. What Create makes counts as part of the first scene and stays.
    EXPECT_THAT(World::TopLevel(), ElementsAre(Ref(At("Root")), made));
}

TEST_F(Lifecycle, StaticsEndWithTheirRunAndASeedRepeatsItself) {
    static Ref<Probe> instance;
    static RunLocal<std::vector<int>> numbers;
    const auto draw = [&](std::uint64_t seed) {
        // The seed has to be set before Start, which begins the run that uses it.
        options_.seed = seed;
        Start(kFamily);
        // The static Ref still holds the probe of the previous run, which is gone, so it reads as
        // empty.
        EXPECT_FALSE(instance);
        instance = The<Probe>("A");
        for (int i = 0; i < 200; ++i) numbers->push_back(Random::Range(-2, 3));
        return *numbers;
    };
    const std::vector<int> first = draw(5);
    // The upper bound is left out: Range(-2, 3) gives -2 to 2.
    EXPECT_EQ(std::set(first.begin(), first.end()), std::set({-2, -1, 0, 1, 2}));
    EXPECT_NE(draw(6), first);
    // This also fails if numbers were carried over from an earlier run, since the list would be
    // longer.
    EXPECT_EQ(draw(5), first);
}

}  // namespace
}  // namespace topsy
