/*
 * Tests how things that are let go attach to others: cups to a tray's shelf, plates to plates and
 * toppings to cakes. Each test places a small scene on floor 0, carries a thing with the finger
 * and steps until it has settled. The parent object tells the outcome: the holder if the thing
 * attached, or `Floor0` if it stayed loose. Loose things that fall come to rest at y = 0.9, the
 * top of the ground.
 */
#include "game/core/objects/holding_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Shelves : public PlayStage {
protected:
    void StartWith(std::string_view things) {
        StartPlay(things);
        Step();
    }

    Ref<SceneObject> Thing(std::string_view name) { return World::Find("App/Building/Floor0/" + std::string(name)); }

    /// Carries a thing by its origin until the thing itself stands at `to`, and lets it go there.
    void Carry(Ref<SceneObject> thing, Vector3 to) {
        Press(0, thing->Position());
        // Gives the pick-up time to finish before the finger moves on.
        Step(15);
        // A held thing rides 0.4 above the finger, so to put it at y = 0.9 the finger goes to 0.5.
        MoveTo(0, to - Vector3(0, 0.4f, 0), 5);
        Lift(0);
    }
};

// The shelf line is 1 wide and centred on the tray, so with the tray at x = 8 it runs from 7.5 to
// 8.5. The zone is wider, 1.4, and accepts things a little beyond the ends of the line.
constexpr std::string_view kTray = R"(
- name: Tray
  at: [8, 0.5]
  components: [BoxCollider: {size: [1.4, 0.1], offset: [0, 0.05]}, ObjectBottom, GravityObject]
  children:
    - {name: Shelf, at: [0, 0.1], components: [BoxCollider: {size: [1.4, 0.6], offset: [0, 0.3], zone: true}, HoldingObject: {m_Width: 1}]}
- name: Cup
  at: [12, 0.5]
  components: [BoxCollider: {size: [0.3, 0.3], offset: [0, 0.15]}, ObjectBottom, GravityObject]
)";

TEST_F(Shelves, LineUpWhatIsLetGoOnThemAndCarryIt) {
    StartWith(kTray);
    const Ref<SceneObject> cup = Thing("Cup");
    // Let go at 8.7, inside the zone but past the end of the line, so the cup is drawn back to
    // 8.5.
    Carry(cup, {8.7f, 0.9f, 0});
    Step(20);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0/Tray/Shelf"));
    EXPECT_THAT(Vector2(cup->Position()), IsNear(Vector2(8.5f, 0.6f))) << "at the end of the shelf line";
    // A smaller z is nearer to the camera, which stands at z = -10, so the cup is drawn in front
    // of the shelf.
    EXPECT_LT(cup->Position().z, Thing("Tray/Shelf")->Position().z);

    const Ref<SceneObject> tray = Thing("Tray");
    // Takes the tray near its left end, clear of the cup at 8.5, so that the finger grabs the tray
    // and not the cup.
    Press(0, {7.5f, 0.55f, 0});
    Step(15);
    MoveTo(0, {6.5f, 2.55f, 0}, 5);
    Lift(0, 30);
    EXPECT_THAT(Vector2(cup->Position() - tray->Position()), IsNear(Vector2(0.5f, 0.1f))) << "it rode along";

    Press(0, cup->Position());
    // The cup leaves the shelf on the press itself, before the finger has moved.
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
    MoveTo(0, {11, 3, 0}, 5);
    Lift(0, 30);
    EXPECT_NEAR(cup->Position().y, 0.9f, 1e-3f);
}

// Sets the state by hand instead of with a finger, to test each condition alone. The cup is
// accepted first, so each later refusal can only come from the one flag that was changed.
TEST_F(Shelves, TakeNothingWhileTheirCarrierMoves) {
    StartWith(kTray);
    auto& shelf = The<HoldingObject>("App/Building/Floor0/Tray/Shelf");
    SceneObject& cup = *Thing("Cup");
    cup.GetComponent<GravityObject>()->SetPressed(true);
    EXPECT_TRUE(shelf.CanAddObject(cup));
    auto& tray = The<GravityObject>("App/Building/Floor0/Tray");
    for (bool* busy : {&tray.m_IsDraggable, &tray.m_IsFalling}) {
        *busy = true;
        EXPECT_FALSE(shelf.CanAddObject(cup));
        *busy = false;
    }
    EXPECT_FALSE(shelf.CanAddObject(tray.Object())) << "nor the carrier itself";
    cup.GetComponent<GravityObject>()->SetPressed(false);
}

// The zone is 1.6 high and the cup is inside it from the start, so no entry into the zone happens
// while the cup is held. The shelf must still take it on release.
TEST_F(Shelves, TakeAThingThatWasPickedUpInTheirZone) {
    // The tray was set down over the cup, so the cup never entered the zone while it was held.
    StartWith(R"(
- name: Tray
  at: [8, 0.5]
  components: [BoxCollider: {size: [1.4, 0.1], offset: [0, 0.05]}, ObjectBottom, GravityObject]
  children:
    - {name: Shelf, layer: Untouchable, at: [0, 0.1], components: [BoxCollider: {size: [1.4, 1.6], offset: [0, 0.8], zone: true}, HoldingObject: {m_Width: 1}]}
- name: Cup
  at: [8.2, 0.75]
  components: [BoxCollider: {size: [0.3, 0.3], offset: [0, 0.15]}, ObjectBottom, GravityObject]
)");
    const Ref<SceneObject> cup = Thing("Cup");
    ASSERT_EQ(cup->Parent(), At("App/Building/Floor0"));
    Press(0, cup->Position() + Vector3(0, 0.1f, 0));
    Step(15);
    MoveTo(0, {7.9f, 0.95f, 0}, 5);
    Lift(0);
    Step(20);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0/Tray/Shelf"));
    // Being in the zone and then being picked up there must not enter the cup into the list twice.
    EXPECT_EQ(The<HoldingObject>("App/Building/Floor0/Tray/Shelf").m_HoldingObjects.size(), 1u) << "listed once";
}

// The snap point is 0.12 above a plate's origin and slightly nearer to the camera, so an upper
// plate is drawn over the lower one.
constexpr std::string_view kPlates = R"(
- name: Plate1
  at: [8, 0.9]
  components: [BoxCollider: {size: [0.6, 0.2], offset: [0, 0.1], zone: true}, ObjectBottom, PlaceSameObjetOnAnother]
  children: [{name: SnapPoint, at: [0, 0.12, -0.01]}]
- name: Plate2
  at: [12, 0.5]
  components: [BoxCollider: {size: [0.6, 0.2], offset: [0, 0.1], zone: true}, ObjectBottom, PlaceSameObjetOnAnother]
  children: [{name: SnapPoint, at: [0, 0.12, -0.01]}]
)";

// Two plates are of one kind when their names match apart from the number: "Plate1" goes with
// "Plate22", but "Plate" does not go with "Plates".
TEST_F(Shelves, PlatesStackOnTheirKind) {
    EXPECT_TRUE(PlaceSameObjetOnAnother::AreStringsEquals("Plate1", "Plate22"));
    EXPECT_FALSE(PlaceSameObjetOnAnother::AreStringsEquals("Plate", "Plates"));
    StartWith(kPlates);
    const Ref<SceneObject> top = Thing("Plate2");
    Carry(top, {8.1f, 1.1f, 0});
    Step(10);
    // The parent changes early, while the plate is still gliding; its position is checked only
    // after 15 more frames.
    EXPECT_EQ(top->Parent(), At("App/Building/Floor0/Plate1"));
    Step(15);
    EXPECT_THAT(top->Position(), IsNear(Thing("Plate1/SnapPoint")->Position()));
    Step(50);
    EXPECT_THAT(top->Position(), IsNear(Thing("Plate1/SnapPoint")->Position())) << "and stays there";

    // Out of the lower plate's zone it is a plate of its own, and a release far away no longer glides back.
    Press(0, top->Position());
    MoveTo(0, {12, 2, 0}, 10);
    Lift(0, 40);
    EXPECT_EQ(top->Parent(), At("App/Building/Floor0"));
    EXPECT_NEAR(top->Position().x, 12, 0.01f);
    // Both plates must forget the stack, or the lower one would still count a top that has been
    // carried away.
    EXPECT_FALSE(The<PlaceSameObjetOnAnother>("App/Building/Floor0/Plate1").m_SnappedTop);
    EXPECT_FALSE(top->GetComponent<PlaceSameObjetOnAnother>()->m_Pressed);
}

// The plate is let go at y = 3, straight above the other and out of its reach, so it can only be
// caught as it falls past.
TEST_F(Shelves, AFallingPlateStacksOnTheWay) {
    StartWith(kPlates);
    const Ref<SceneObject> top = Thing("Plate2");
    Press(0, top->Position());
    Step(15);
    MoveTo(0, {8, 3, 0}, 5);
    Lift(0, 40);
    EXPECT_EQ(top->Parent(), At("App/Building/Floor0/Plate1"));
    EXPECT_THAT(top->Position(), IsNear(Thing("Plate1/SnapPoint")->Position()));
}

// The two cake zones overlap from x = 9.3 to 10.1. A cherry dropped at 10 is in both, 0.5 from the
// centre of `Near` and 0.8 from that of `Far`, which is listed first, so the order of the list
// can't explain the result.
constexpr std::string_view kToppings = R"(
- name: Cherry
  at: [4, 0.5]
  components:
    - BoxCollider: {size: [0.3, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - MountOnly: {m_AvailableTags: [Cake], m_Position: [0, 0.3]}
    - GravityObject
- {name: Far, tag: Cake, at: [10.8, 1.5], components: [BoxCollider: {size: [3, 1], zone: true}]}
- {name: Near, tag: Cake, at: [9.5, 1.5], components: [BoxCollider: {size: [1.2, 1], zone: true}]}
)";

TEST_F(Shelves, AToppingSticksToTheNearestTargetItAccepts) {
    for (const bool accepts : {true, false}) {
        StartWith(kToppings);
        // With no tags left, neither cake is a target, and the same drop has to end on the ground.
        if (!accepts) The<MountOnly>("App/Building/Floor0/Cherry").m_AvailableTags.clear();
        const Ref<SceneObject> cherry = Thing("Cherry");
        Carry(cherry, {10, 1.5f, 0});
        Step(30);
        if (accepts) {
            EXPECT_EQ(cherry->Parent(), At("App/Building/Floor0/Near"));
            // The place is `m_Position` measured from the cake, not the point where the cherry was
            // let go.
            EXPECT_THAT(cherry->LocalPosition(), IsNear(Vector3(0, 0.3f, 0)));
        } else {
            EXPECT_EQ(cherry->Parent(), At("App/Building/Floor0"));
            EXPECT_NEAR(cherry->Position().y, 0.9f, 1e-3f);
        }
    }
}

TEST_F(Shelves, AToppingThatCannotComeOffStaysWhenPressed) {
    StartWith(kToppings);
    const Ref<SceneObject> cherry = Thing("Cherry");
    Carry(cherry, {10, 1.5f, 0});
    Step(30);
    ASSERT_EQ(cherry->Parent(), At("App/Building/Floor0/Near"));
    const Vector3 mounted = cherry->Position();
    Press(0, mounted);
    // The same gesture would carry a loose thing away to (6, 3); here neither the parent nor the
    // position may change.
    MoveTo(0, {6, 3, 0}, 10);
    Lift(0, 30);
    EXPECT_EQ(cherry->Parent(), At("App/Building/Floor0/Near"));
    EXPECT_THAT(cherry->Position(), IsNear(mounted));
}

}  // namespace
}  // namespace topsy
