/*
 * Checks the enter, stay and exit notices that colliders send when at least one of a touching pair
 * is a zone. Most tests build a small scene, advance it one step at a time and compare the journal
 * of the Probe components with the exact expected order. They change, switch off or destroy
 * objects between steps, or from inside a notice by way of Probe::plans. Two further tests compare
 * the notices with a check of every pair of boxes and count allocations while a collider is
 * dragged through a zone.
 */
#include <array>
#include <functional>
#include <set>

#include "drive/allocations.h"
#include "engine/core/random.h"
#include "support/probe.h"

namespace topsy {
namespace {

class Zones : public ProbeStage {
protected:
    // Leaves Z and A in contact with their enter notices already read, so the next step brings
    // stay. Solid is as far from A as A is from Z, yet that pair sends nothing because neither of
    // them is a zone.
    void StartTouching() {
        Start(R"(
- name: Floor
  children:
    - {name: Z, components: [Probe, BoxCollider: {zone: true}, CircleCollider]}
    - {name: A, at: [0.9, 0], components: [Probe, BoxCollider]}
    - {name: Solid, at: [1.8, 0], components: [Probe, BoxCollider]}
)");
        EXPECT_EQ(Notices(), "Z.enter A, A.enter Z");
    }

    // Advances exactly one step per call, so two calls in a row look at two successive steps.
    std::string Notices() {
        Step();
        return Journal({"enter", "stay", "exit"});
    }
};

TEST_F(Zones, TellBothObjectsOfEnterStayAndExit) {
    StartTouching();
    EXPECT_EQ(Notices(), "Z.stay A, A.stay Z");
    // Turned, its bounds still overlap the zone's but its sides do not.
    At("Floor/A").SetAngles({0, 0, 45});
    At("Floor/A").SetPosition({1, 1, 0});
    EXPECT_EQ(Notices(), "Z.exit A, A.exit Z");
    EXPECT_EQ(Notices(), "");
}

TEST_F(Zones, SwitchingOffGivesTheExitAndDestroyingGivesNone) {
    StartTouching();
    The<Collider>("Floor/A").SetEnabled(false);
    EXPECT_EQ(Notices(), "Z.exit A, A.exit Z");
    The<Collider>("Floor/A").SetEnabled(true);
    EXPECT_EQ(Notices(), "Z.enter A, A.enter Z");
    At("Floor/Z").SetActive(false);
    EXPECT_EQ(Notices(), "Z.exit A, A.exit Z");
    At("Floor/Z").SetActive(true);
    EXPECT_EQ(Notices(), "Z.enter A, A.enter Z");

    // The plan runs inside Z's own notice. Destroy still lets A hear its stay in this step, and no
    // exit follows in the next.
    Probe::plans["Z.stay A"] = [](Probe&) { Destroy(At("Floor/A")); };
    EXPECT_EQ(Notices(), "Z.stay A, A.stay Z");
    EXPECT_EQ(Notices(), "");
}

TEST_F(Zones, ANoticeMayDestroyEitherSideAtOnce) {
    for (const char* victim : {"Floor/A", "Floor/Z", "Floor"}) {
        StartTouching();
        // Unlike Destroy, DestroyNow takes effect within the notice, so A's half of the pair is no
        // longer delivered, whichever side or parent goes.
        Probe::plans["Z.stay A"] = [&](Probe&) { DestroyNow(At(victim)); };
        EXPECT_EQ(Notices(), "Z.stay A");
        EXPECT_EQ(Notices(), "");
    }
}

TEST_F(Zones, ANoticeThatSwitchesOffOrMovesTheOtherSideIsSeenByItsNextNotice) {
    // Switching A off in the middle of the step silences its stay, while moving it away does not:
    // the contact found for this step still stands. In all three cases the exit reaches both sides
    // one step later.
    const std::array<std::pair<std::function<void()>, const char*>, 3> cases{{
        {[] { The<Collider>("Floor/A").SetEnabled(false); }, "Z.stay A"},
        {[] { At("Floor/A").SetActive(false); }, "Z.stay A"},
        {[] {
             At("Floor/A").SetPosition({5, 0, 0});
         },
         "Z.stay A, A.stay Z"},
    }};
    for (const auto& [change, notices] : cases) {
        StartTouching();
        Probe::plans["Z.stay A"] = [&](Probe&) { change(); };
        EXPECT_EQ(Notices(), notices);
        // Dropped before the next step, as the plan refers to this round's change.
        Probe::plans.clear();
        EXPECT_EQ(Notices(), "Z.exit A, A.exit Z");
    }
}

TEST_F(Zones, NoticesGoOutInTheOrderInWhichTheOlderCollidersWereMade) {
    // Each zone meets only what was made after both zones.
    Start(R"(
- name: Floor
  children:
    - {name: Z1, components: [Probe, BoxCollider: {zone: true}]}
    - {name: Z2, at: [3, 0], components: [Probe, BoxCollider: {zone: true}]}
    - {name: X, at: [3.9, 0], components: [Probe, BoxCollider]}
    - {name: Y, at: [-0.9, 0], components: [Probe, BoxCollider]}
)");
    // Y was made after X, yet its pair comes first because Z1 is older than Z2. Sorting by the
    // younger collider would put X first.
    EXPECT_EQ(Notices(), "Z1.enter Y, Y.enter Z1, Z2.enter X, X.enter Z2");
}

TEST_F(Zones, StayNoticesReachTheirHearersAsComponentsComeAndGo) {
    Start(R"(
- name: Floor
  children:
    - {name: Z, components: [Probe: {label: Z1}, BoxCollider: {zone: true}, Probe: {label: Z2}]}
    - {name: A, at: [0.9, 0], components: [BoxCollider]}
)");
    // A has no Probe, so only the two on Z write to the journal, each under its own label.
    EXPECT_EQ(Notices(), "Z1.enter A, Z2.enter A");
    EXPECT_EQ(Notices(), "Z1.stay A, Z2.stay A");
    // The one that stays moves up to the first one's place.
    DestroyNow(&The<Probe>("Floor/Z"));
    EXPECT_EQ(Notices(), "Z2.stay A");
    At("Floor/Z").AddComponent<Probe>()->label = "Z3";
    // Z3 joined while the contact was already under way, so it hears stay without ever having
    // heard enter.
    EXPECT_EQ(Notices(), "Z2.stay A, Z3.stay A");
}

TEST_F(Zones, AFloorThatIsLeftIsFrozenAsItIs) {
    StartTouching();
    At("Floor").SetActive(false);
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(Notices(), "");
    At("Floor").SetActive(true);
    // Contacts outlive the pause: the floor's return brings stay and not a second enter, whereas
    // switching off Z alone gives an exit.
    EXPECT_EQ(Notices(), "Z.stay A, A.stay Z");

    // What was switched off meanwhile leaves when the floor is back.
    At("Floor").SetActive(false);
    The<Collider>("Floor/A").SetEnabled(false);
    EXPECT_EQ(Notices(), "");
    At("Floor").SetActive(true);
    EXPECT_EQ(Notices(), "Z.exit A, A.exit Z");

    // One destroyed meanwhile is forgotten without a word, the floor still off.
    The<Collider>("Floor/A").SetEnabled(true);
    EXPECT_EQ(Notices(), "Z.enter A, A.enter Z");
    At("Floor").SetActive(false);
    EXPECT_EQ(Notices(), "");
    DestroyNow(&The<Collider>("Floor/A"));
    EXPECT_EQ(Notices(), "");
    At("Floor").SetActive(true);
    EXPECT_EQ(Notices(), "");
}

/// Keeps the set of colliders that its notices say it touches.
class Tally final : public Component {
public:
    COMPONENT(Tally, Component)

    std::set<Id> touching;

    // An insert that finds the id already there means a second enter without an exit between; an
    // erase that removes nothing means an exit without an enter.
    void OnZoneEnter(Collider& other) override { EXPECT_TRUE(touching.insert(other.GetId()).second); }
    void OnZoneExit(Collider& other) override { EXPECT_EQ(touching.erase(other.GetId()), 1u); }
};

TEST_F(Zones, AgreeWithTestingEveryPairWhateverMoves) {
    Start();
    const auto anywhere = [] { return Vector3{Random::Range(-12.0f, 12.0f), Random::Range(-6.0f, 6.0f), 0}; };
    std::vector<Ref<BoxCollider>> boxes;
    for (int i = 0; i < 60; ++i) {
        const Ref<SceneObject> thing = SceneObject::Create("Thing");
        thing->SetPosition(anywhere());
        thing->AddComponent<Tally>();
        boxes.push_back(thing->AddComponent<BoxCollider>());
        // Every third box is a zone, 20 of the 60, leaving plenty of pairs in which neither is one
        // and which must stay silent.
        boxes.back()->SetZone(i % 3 == 0);
    }
    for (int frame = 0; frame < 200; ++frame) {
        for (int change = 0; change < 15; ++change) {
            // The upper bound has to be exclusive here, since index 60 would be one past the last
            // box.
            BoxCollider& box = *boxes[static_cast<std::size_t>(Random::Range(0, 60))];
            const int kind = Random::Range(0, 10);
            if (kind == 0) box.SetEnabled(!box.IsEnabled());
            if (kind == 1) box.SetSize({Random::Range(0.2f, 10.0f), Random::Range(0.2f, 3.0f)});
            if (kind == 2) box.Object().SetPosition(anywhere());
            // The commonest change is a small nudge, at most 0.3 across and 0.15 up, so that
            // contacts persist over frames as well as begin and end.
            if (kind > 2) box.Object().SetPosition(box.Object().Position() + anywhere() / 40.0f);
        }
        Step();
        for (const Ref<BoxCollider> own : boxes) {
            std::set<Id> expected;
            for (const Ref<BoxCollider> other : boxes) {
                // Bounds are enough for the reference because no box is ever turned. A disabled
                // box expects an empty set, so switching off must have sent its exits.
                if (own != other && own->IsEnabled() && other->IsEnabled() && (own->IsZone() || other->IsZone()) &&
                    own->Bounds().Overlaps(other->Bounds())) {
                    expected.insert(other->GetId());
                }
            }
            ASSERT_EQ(own->Object().GetComponent<Tally>()->touching, expected) << "frame " << frame;
        }
    }
}

TEST_F(Zones, DraggingThroughThemAllocatesNothing) {
    Start("[{name: Z, components: [BoxCollider: {zone: true}]}, {name: A, components: [CircleCollider]}]");
    SceneObject& dragged = At("A");
    const auto drag = [&] {
        const std::int64_t before = AllocationCount();
        for (float x = -9; x < 9; x += 0.2f) {
            dragged.SetPosition({x, 0, 0});
            Step();
        }
        return AllocationCount() - before;
    };
    // The first pass has to allocate, which also proves that the counter works. The second is left
    // unjudged, and from the third on nothing may be allocated, although A enters and leaves the
    // zone each time.
    EXPECT_GT(drag(), 0);
    drag();
    EXPECT_EQ(drag(), 0);
}

}  // namespace
}  // namespace topsy
