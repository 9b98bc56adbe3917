/*
 * Taps objects that switch between two states and checks what shows, moves, sounds or runs
 * afterwards. The fixture loads one shared scene before each test, and the tests reach its objects
 * by their path under Floor0. Timed results are read after a counted number of 0.02 s steps,
 * chosen to fall shortly before or after a tween or timer ends. Sounds() hands over what was
 * recorded since its last call, so reading it also clears the record for the next check.
 */
#include "game/objects/toggles.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "game/objects/visual_behaviours.h"
#include "play_stage.h"

namespace topsy {
namespace {

// The tweens of the door, drawer, curtains, van doors and pot are disabled here, so that nothing
// plays until a component starts it. The Pot lists no collider, so its test calls the component
// instead of tapping.
constexpr std::string_view kToggles = R"(
- name: Door
  at: [3, 3]
  components:
    - BoxCollider: {size: [0.8, 1.6]}
    - TweenRotation: {duration: 0.3, enabled: false}
    - ToggleDoors: {m_OpenRotation: [0, 70, 0], m_CanOrder: false}
- name: Lamp
  at: [5, 3]
  components: [BoxCollider: {size: [0.6, 0.6]}, ToggleLamp: {m_Target: Glow, m_CanOrder: false}]
  children: [{name: Glow, active: false}]
- name: Drawer
  at: [7, 2]
  components:
    - BoxCollider: {size: [1, 0.4]}
    - TweenLocalPosition: {duration: 0.4, enabled: false}
    - Drawer: {m_OpenPosition: [7, 1.6], m_OpenSound: test/Ding, m_CloseSound: test/Ding, m_CanOrder: false}
  children: [{name: HoldParent, active: false}]
- name: Curtains
  at: [10, 3]
  components:
    - BoxCollider: {size: [2, 2]}
    - TweenScale: {duration: 0.5, enabled: false}
    - Curtains: {m_ShrinkedScale: [0.2, 1, 1], m_GroundCollider: ../Backstage, m_CanOrder: false}
- {name: Backstage, at: [10, 1]}
- name: Van
  at: [13, 2]
  components: [BoxCollider: {size: [2, 1]}, CarBackdoors: {m_OpenSound: test/Ding, m_CloseSound: test/Ding}]
  children:
    - name: BackDoors
      at: [1, 0.3, -0.1]
      components:
        - BoxCollider: {size: [0.4, 0.8]}
        - TweenRotation: {duration: 0.3, enabled: false}
        - InteractableObject: {m_CanOrder: false}
    - {name: Collider, layer: Counter, at: [1.2, 0], components: [BoxCollider: {size: [0.6, 0.1]}]}
- name: Disco
  at: [17, 4]
  components: [BoxCollider: {size: [0.6, 0.6]}, DiscoBallClick: {m_EnabledColor: pink, m_Light: Light, m_CanOrder: false}]
  children:
    - name: Light
      components: [Rotate, MeshRenderer: {mesh: {quad: [0, 0, 1, 1]}}]
      children: [{name: Spot1}, {name: Spot2}]
- name: Spot
  at: [20, 4]
  components: [BoxCollider: {size: [0.6, 0.6]}, LightsClick: {m_Light: Head, m_CanOrder: false}]
  children:
    - name: Head
      components: [TweenRotation: {to: [0, 0, 30], duration: 1, style: PingPong}]
      children: [{name: Beam, active: false}]
- name: Toy
  at: [23, 2]
  components: [BoxCollider: {size: [0.6, 0.6]}, EnableObjectOnClick: {m_Target: Jack, m_DeactivateTime: 2, m_CanOrder: false}]
  children: [{name: Jack, active: false}]
- name: Frame
  at: [25, 2]
  components:
    - SpriteRenderer: {sprite: test/square}
    - BoxCollider: {size: [0.6, 0.6]}
    - SwitchSpriteOnClick: {m_IdleSprite: test/square, m_ClickedSprite: test/red, m_DeactivateTime: 1, m_CanOrder: false}
- name: Pot
  at: [27, 2]
  components:
    - TweenScale: {from: [1, 1, 1], to: [1.2, 1.2, 1], duration: 0.2, enabled: false}
    - EnableTweenOnClick: {m_CanOrder: false}
)";

class Toggles : public PlayStage {
protected:
    // The step lets the components do their start work, such as darkening the disco ball, before a
    // test looks at them. Sounds() then empties the record, so that exact lists of sounds hold
    // just what the test caused.
    Toggles() {
        StartPlay(kToggles);
        Step();
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }
    template <class T>
    static T& Part(std::string_view path) {
        // The result is dereferenced unchecked, so the object must exist and carry a T.
        return *Thing(path).GetComponent<T>();
    }
    // Presses at the object's own position, so its collider has to cover that point. The position
    // is read anew at each call, which matters for things that move.
    void TapAt(std::string_view path) {
        Press(0, Thing(path).Position());
        Lift(0);
    }
};

TEST_F(Toggles, ADoorSwingsAtEachPressAndItsReleaseIsNoTap) {
    int clicks = 0;
    ToggleDoors& door = Part<ToggleDoors>("Door");
    // Counts the Click events the door raises. Two taps must give 2; if the release counted as
    // well, there would be 4.
    door.AddEvent(ActionType::Click, Thing("Lamp"), {&door, [&] { ++clicks; }}, 5);
    Step(30);
    TapAt("Door");
    // 20 steps are 0.4 s, enough for the 0.3 s swing to finish.
    Step(20);
    EXPECT_THAT(Thing("Door").LocalAngles(), IsNear(Vector3(0, 70, 0)));
    TapAt("Door");
    Step(20);
    EXPECT_THAT(Thing("Door").LocalAngles(), IsNear(Vector3(0)));
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/Doors2", "game/Doors1"));
    EXPECT_EQ(clicks, 2) << "once a press, not again at the release";
}

TEST_F(Toggles, ALampShowsAndHidesItsLight) {
    TapAt("Lamp");
    EXPECT_TRUE(Thing("Lamp/Glow").IsActive());
    TapAt("Lamp");
    EXPECT_FALSE(Thing("Lamp/Glow").IsActive());
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/LightOn", "game/LightOff"));
}

TEST_F(Toggles, ADrawerShowsItsInsideAtOnceAndHidesItWhenShut) {
    TapAt("Drawer");
    // Checked without a step in between: the inside has to show with the tap itself, not when the
    // drawer has slid out.
    EXPECT_TRUE(Thing("Drawer/HoldParent").IsActive());
    Step(25);
    EXPECT_THAT(Thing("Drawer").LocalPosition(), IsNear(Vector3(7, 1.6f, 0)));
    TapAt("Drawer");
    // 0.1 s into a slide of 0.4 s, so the drawer is still closing. The 25 steps that follow take
    // it past the end, where the inside is hidden.
    Step(5);
    EXPECT_TRUE(Thing("Drawer/HoldParent").IsActive()) << "until it has slid shut";
    Step(25);
    EXPECT_FALSE(Thing("Drawer/HoldParent").IsActive());
    EXPECT_THAT(Thing("Drawer").LocalPosition(), IsNear(Vector3(7, 2, 0)));
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding", "test/Ding"));
}

// Closing hides the inside when the slide ends. Reopening 0.06 s into that slide must cancel the
// hiding, and the 40 steps (0.8 s) wait until well after the moment it would have happened.
TEST_F(Toggles, ADrawerOpenedAgainWhileClosingKeepsItsInsideShown) {
    TapAt("Drawer");
    Step(25);
    TapAt("Drawer");
    Step(3);
    Part<Drawer>("Drawer").ActionClick(Vector3(0));
    Step(40);
    EXPECT_TRUE(Part<Drawer>("Drawer").m_IsOpened);
    EXPECT_TRUE(Thing("Drawer/HoldParent").IsActive());
}

TEST_F(Toggles, CurtainsGatherWithTheirGroundAndSpreadWithout) {
    // The scene lists Backstage as active, so it is the start of the curtains that switched it
    // off. It is on only while they are gathered.
    EXPECT_FALSE(Thing("Backstage").IsActiveSelf());
    TapAt("Curtains");
    Step(30);
    EXPECT_THAT(Thing("Curtains").LocalScale(), IsNear(Vector3(0.2f, 1, 1)));
    EXPECT_TRUE(Thing("Backstage").IsActiveSelf());
    TapAt("Curtains");
    Step(30);
    EXPECT_THAT(Thing("Curtains").LocalScale(), IsNear(Vector3(1)));
    EXPECT_FALSE(Thing("Backstage").IsActiveSelf());
}

TEST_F(Toggles, TheVanOpensFromItsDoorsAndShutsFromItsBody) {
    const Collider& load = *Thing("Van/Collider").GetComponent<Collider>();
    EXPECT_FALSE(load.IsEnabled());
    // Opening goes through the InteractableObject on the doors and shutting through the
    // CarBackdoors on the van. Both are called directly, without a finger. The load collider is
    // enabled just while the doors are open.
    Part<InteractableObject>("Van/BackDoors").ActionDown(Vector3(0));
    Step(20);
    EXPECT_THAT(Thing("Van/BackDoors").LocalAngles(), IsNear(Vector3(0)));
    EXPECT_TRUE(load.IsEnabled());
    Part<CarBackdoors>("Van").ActionClick(Vector3(0));
    Step(20);
    // Compares rotations as quaternions, because one rotation can be written as several sets of
    // Euler angles. For two unit quaternions a dot product of 1 means they are equal.
    EXPECT_NEAR(glm::dot(Thing("Van/BackDoors").LocalRotation(), FromEuler({-179, 0, 0})), 1, 1e-4f);
    EXPECT_FALSE(load.IsEnabled());
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding", "test/Ding"));
}

TEST_F(Toggles, ADiscoBallStartsDarkAndStillAndATapLightsIt) {
    const auto spin = Thing("Disco/Light").GetComponent<Rotate>();
    // The scene leaves Rotate enabled and both spots active, so the dark and still state comes
    // from the component's start.
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_FALSE(Thing("Disco/Light/Spot1").IsActive());
    TapAt("Disco");
    EXPECT_TRUE(spin->IsEnabled());
    EXPECT_TRUE(Thing("Disco/Light/Spot2").IsActive());
    // White would mean that the light was left untinted; the scene asks for pink.
    EXPECT_NE(Part<MeshRenderer>("Disco/Light").OwnMaterial()->GetColor("_Color"), Color::White());
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/DiscoOn"));
    TapAt("Disco");
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/DiscoOff"));
}

TEST_F(Toggles, AStageLightSweepsOnlyWhileItsBeamShows) {
    const auto sweep = Thing("Spot/Head").GetComponent<TweenRotation>();
    // The scene has Beam inactive and the start flips it, so the first tap switches the light off,
    // and Light2Off is the one sound heard.
    EXPECT_TRUE(Thing("Spot/Head/Beam").IsActive()) << "the start turns the scene's state over";
    EXPECT_TRUE(sweep->IsEnabled());
    TapAt("Spot");
    EXPECT_FALSE(Thing("Spot/Head/Beam").IsActive());
    EXPECT_FALSE(sweep->IsEnabled());
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/Light2Off"));
}

// The popup stays for 2 s, which is 100 steps. The second tap comes after 1.5 s, and 90 steps
// later 3.3 s have passed since the first, so Jack still shows only if the second tap restarted
// the time. The last 15 steps bring it to 2.1 s.
TEST_F(Toggles, APopUpHidesItsTimeAfterTheLastTap) {
    TapAt("Toy");
    EXPECT_TRUE(Thing("Toy/Jack").IsActive());
    Step(75);
    TapAt("Toy");
    Step(90);
    EXPECT_TRUE(Thing("Toy/Jack").IsActive()) << "1.8 s after the second tap";
    Step(15);
    EXPECT_FALSE(Thing("Toy/Jack").IsActive());
}

TEST_F(Toggles, AFlashShowsTheOtherPictureForAMoment) {
    TapAt("Frame");
    EXPECT_EQ(Part<SpriteRenderer>("Frame").sprite->name, "test/red");
    // 1.1 s, just past the m_DeactivateTime of 1 s.
    Step(55);
    EXPECT_EQ(Part<SpriteRenderer>("Frame").sprite->name, "test/square");
}

TEST_F(Toggles, ATweenPlaysAgainFromItsStart) {
    Part<EnableTweenOnClick>("Pot").ActionClick(Vector3(0));
    // 0.3 s, so the 0.2 s tween has ended at 1.2 before it is played again.
    Step(15);
    EXPECT_THAT(Thing("Pot").LocalScale(), IsNear(Vector3(1.2f, 1.2f, 1)));
    Part<EnableTweenOnClick>("Pot").ActionClick(Vector3(0));
    // No step runs after the second click: the start value has to be written by the click itself,
    // or the scale would still read 1.2.
    EXPECT_LT(Thing("Pot").LocalScale().x, 1.05f);
}

TEST_F(Toggles, AChildColliderHandsEveryActionToItsParentsParts) {
    // This replaces the fixture's scene, so the step and the clearing of sounds are repeated.
    // Chest has no collider of its own; the press lands on Lid and must reach both ToggleLamp
    // components, not just the first one found.
    StartPlay(R"(
- name: Chest
  at: [8, 2]
  components: [ToggleLamp: {m_Target: A, m_CanOrder: false}, ToggleLamp: {m_Target: B, m_CanOrder: false}]
  children:
    - {name: A, active: false}
    - {name: B, active: false}
    - {name: Lid, at: [0, 0.5], components: [BoxCollider: {size: [1, 0.3]}, ChildCollider: {m_CanOrder: false}]}
)");
    Step();
    Sounds();
    Press(0, Thing("Chest/Lid").Position());
    Lift(0);
    EXPECT_TRUE(Thing("Chest/A").IsActive());
    EXPECT_TRUE(Thing("Chest/B").IsActive());
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/LightOn", "game/LightOn"));
}

}  // namespace
}  // namespace topsy
