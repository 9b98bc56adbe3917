/*
 * Pours, presses and brews by touch, then checks how much liquid arrives and in what colour.
 * Glass(), Fruit(), kJuicer and kCoffee supply the scenes as text, and Level() reaches the
 * component that holds a container's fill, where 1 is full. A glass held close to another tilts
 * and empties into it, while the teapot and the two machines fill a container below their spout.
 * The machines work in timed phases, so their tests wait for set times and look at the state in
 * between.
 */
#include "game/core/liquids.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/drinks_machines.h"
#include "props_stage.h"

namespace topsy {
namespace {

// The Containers layer is the one that the teapot, juicer and coffee machine name in m_MaskWater.
// The look chooses the component: FillableWaterGlass shows its level through the material's fill,
// and FillableWater by raising the PotWater child.
std::string Glass(std::string_view name, float x, float level, std::string_view look = "FillableWaterGlass") {
    return fmt::format(R"(
- name: {}
  layer: Containers
  at: [{}, 1.1]
  components:
    - BoxCollider: {{size: [0.3, 0.4], zone: true}}
    - ObjectBottom: {{m_Center: [0, -0.2]}}
    - {}: {{m_Value: {}}}
    - GravityObject
  children:
    - {{name: PotWater, components: [SpriteRenderer: {{sprite: test/square, material: {{_Color: white}}}}]}}
)",
                       name, x, look, level);
}

/// Degrees about z, from -180 to 180.
float Tilt(const SceneObject& thing) {
    // An angle of 330 becomes -30, so that tilts to either side differ in sign.
    const float z = thing.LocalAngles().z;
    return z > 180 ? z - 360 : z;
}

class Liquids : public PropsStage {
protected:
    // Serves both looks, as each is found through this one type.
    static FillWaterToGlass& Level(std::string_view name) { return Of<FillWaterToGlass>(name); }
    /// Holds the source with its lip just over the target.
    void HoldOver(std::string_view source, std::string_view target, Vector3 offset = {0.1f, 0, 0}) {
        PickAndHold(Thing(source), Thing(target)->Position() - Vector3(0, 0.1f, 0) + offset, 3);
    }
};

TEST_F(Liquids, PourAtOneUnitASecondUntilTheTargetIsFull) {
    // The empty cup needs a full second and the one at 0.6 needs 0.4 s, so the wait of 1.4 s
    // covers both. The jug is left with 1 - 1 = 0 and 1 - 0.4 = 0.6.
    for (const auto& [start, poured] : {std::pair{0.0f, 1.0f}, std::pair{0.6f, 0.4f}}) {
        StartWith(Scene({Glass("Jug", 4, 1), Glass("Cup", 8, start)}));
        HoldOver("Jug", "Cup");
        Wait(1.4f);
        EXPECT_NEAR(Level("Cup").m_Value, 1, 1e-4f) << start;
        EXPECT_NEAR(Level("Jug").m_Value, 1 - poured, 0.03f) << start;
        EXPECT_NEAR(Tilt(*Thing("Jug")), 0, 1e-3f) << "upright again once the target is full";
        EXPECT_NEAR(Thing("Cup/PotWater")->GetComponent<SpriteRenderer>()->OwnMaterial()->fill, 1, 1e-4f);
        Lift(0);
    }
}

TEST_F(Liquids, TiltTowardTheTargetAndPassTheColourOn) {
    for (const auto& [side, tilt] : {std::pair{0.1f, 30.0f}, std::pair{-0.1f, -30.0f}}) {
        StartWith(Scene({Glass("Jug", 4, 1), Glass("Cup", 8, 0)}));
        Level("Jug").m_Material->color = {1, 0.5f, 0, 1};
        HoldOver("Jug", "Cup", {side, 0, 0});
        // Looks while the pouring still goes on, because the jug turns upright once the cup is
        // full.
        Wait(0.3f);
        EXPECT_NEAR(Tilt(*Thing("Jug")), tilt, 0.5f) << side;
        EXPECT_EQ(Level("Cup").m_Material->color.g, 0.5f);
        Lift(0);
    }
}

TEST_F(Liquids, StopPouringWhenMovedAwayAndStartAgainWhenBack) {
    StartWith(Scene({Glass("Jug", 4, 1), Glass("Cup", 8, 0)}));
    // Subtracting (-0.1, 0.1, 0) means 0.1 to the right and 0.1 down, the same place that
    // HoldOver() uses. It is done directly here because the later moves need the grab offset.
    const Vector3 grab = PickAndHold(Thing("Jug"), Thing("Cup")->Position() - Vector3(-0.1f, 0.1f, 0), 3);
    Wait(0.2f);
    MoveTo(0, Thing("Cup")->Position() + grab + Vector3(0.45f, 0, 0), 1);
    // Read after the move, so that what was poured on the way does not count.
    const float level = Level("Cup").m_Value;
    Wait(0.3f);
    EXPECT_EQ(Level("Cup").m_Value, level) << "0.5 or more away, it does not pour";
    MoveTo(0, Thing("Cup")->Position() + grab + Vector3(0.1f, -0.1f, 0), 1);
    Wait(0.3f);
    EXPECT_GT(Level("Cup").m_Value, level);
    Lift(0);
}

TEST_F(Liquids, FillAPotFromATeapotThatNeverRunsDry) {
    StartWith(Scene({Glass("Pot", 8, 0, "FillableWater"), R"(
- name: Teapot
  at: [4, 1.1]
  components:
    - BoxCollider: {size: [0.5, 0.4]}
    - ObjectBottom: {m_Center: [0, -0.2]}
    - TeaPot: {m_Color: [0.6, 0.3, 0.1, 1], m_MaskWater: [Containers]}
  children:
    - {name: Particle, at: [0.3, 0.1], components: [ParticleSystem: {sprites: [test/disc]}]}
)"}));
    // Where the water lies in a full pot. At level 0.5 it has to be at 0.3 * 0.5 = 0.15.
    Of<FillableWater>("Pot").m_Full = {0, 0.3f, 0};
    // The teapot's particles start at (0.3, 0.1) from its centre. Held at (-0.3, 0.35) from the
    // pot, it has them straight above the pot's centre before any tilt.
    PickAndHold(Thing("Teapot"), Thing("Pot")->Position() + Vector3(-0.3f, 0.35f, 0), 3);
    EXPECT_TRUE(Of<ParticleSystem>("Teapot/Particle").IsEmitting());
    // Pouring has already begun during the approach, so the gain is measured from this level and
    // not from 0.
    const float before = Level("Pot").m_Value;
    Wait(0.5f);
    EXPECT_NEAR(Level("Pot").m_Value - before, 0.5f, 1e-3f) << "one unit a second";
    EXPECT_NEAR(Thing("Pot/PotWater")->LocalPosition().y, 0.3f * Level("Pot").m_Value, 1e-4f) << "it rises in the pot";
    EXPECT_EQ(Thing("Pot/PotWater")->GetComponent<SpriteRenderer>()->color.g, 0.3f);
    Lift(0, 15);
    EXPECT_FALSE(Of<ParticleSystem>("Teapot/Particle").IsEmitting());
    EXPECT_NEAR(Tilt(*Thing("Teapot")), 0, 1e-3f);
}

// The particles leave at y 2.5 - 0.6 = 1.9, above the cup that the tests place at x 10, y 1.1.
constexpr std::string_view kJuicer = R"(
- name: Juicer
  at: [10, 2.5]
  components: [BoxCollider: {size: [1, 1], zone: true}, JuiceMashine: {m_MaskWater: [Containers]}]
  children:
    - {name: MovePosition, at: [0, 0.3]}
    - {name: MovePosition2, at: [0, 0.1]}
    - {name: Particle, at: [0, -0.6], components: [ParticleSystem: {sprites: [test/disc]}]}
)";

// The name stays Orange for any tag, so the tests find it by one path. The color argument is a
// whole component entry, and an empty one leaves the thing without a colour.
std::string Fruit(std::string_view tag, std::string_view color) {
    return fmt::format(R"(
- name: Orange
  tag: {}
  at: [6, 1.1]
  components:
    - CircleCollider: {{radius: 0.2}}
    - ObjectBottom: {{m_Center: [0, -0.2]}}
    - GravityObject
    {}
)",
                       tag, color);
}

class Machines : public Liquids {};

TEST_F(Machines, PressAFruitIntoJuiceOfItsColour) {
    StartWith(Scene({kJuicer, Fruit("Fruit", "- ObjectColor: {m_Color: [1, 0.6, 0, 1]}"), Glass("Cup", 10, 0)}));
    const Ref<SceneObject> orange = Thing("Orange");
    Carry(orange, {10, 2.5f, 0});
    // The phases, counted from the carry: the orange is gone by 0.9 s, juice runs at 2.1 s, and at
    // 3.1 s the cup is full and the flow has ended.
    Wait(0.9f);
    EXPECT_FALSE(orange) << "swallowed";
    Wait(1.2f);
    EXPECT_TRUE(Of<ParticleSystem>("Juicer/Particle").IsEmitting());
    Wait(1);
    EXPECT_NEAR(Level("Cup").m_Value, 1, 1e-4f);
    EXPECT_EQ(Level("Cup").m_Material->color.g, 0.6f);
    EXPECT_FALSE(Of<ParticleSystem>("Juicer/Particle").IsEmitting());
}

TEST_F(Machines, JuiceHasTheColourOfTheFruitPressedNotOfOneThatPassedBy) {
    StartWith(Scene({kJuicer, Fruit("Fruit", "- ObjectColor: {m_Color: [1, 0.6, 0, 1]}"), Glass("Cup", 10, 0), R"(
- name: Apple
  tag: Fruit
  at: [13, 1.1]
  components: [CircleCollider: {radius: 0.2}, ObjectBottom: {m_Center: [0, -0.2]}, GravityObject, ObjectColor: {m_Color: [0.4, 0.9, 0.2, 1]}]
)"}));
    PickAndHold(Thing("Orange"), {10, 2.5f, 0});
    // A second finger carries the apple through the machine and away before the orange is let go.
    Press(1, Thing("Apple")->Position());
    // The apple is the last to enter the machine but is not let go there. If the juicer kept the
    // colour of the latest visitor, the cup's green would be the apple's 0.9 and not 0.6.
    MoveTo(1, {10, 2.5f, 0}, 3);
    MoveTo(1, {13, 3.5f, 0}, 3);
    Lift(1);
    Lift(0);
    Wait(3.2f);
    EXPECT_EQ(Level("Cup").m_Material->color.g, 0.6f) << "orange juice";
}

TEST_F(Machines, LetOtherThingsFallThroughTheJuicer) {
    // The juicer needs both the Fruit tag and an ObjectColor. The first case lacks the colour and
    // the second the tag.
    for (const auto& [tag, color] : {std::pair{"Fruit", ""}, std::pair{"Toy", "- ObjectColor"}}) {
        StartWith(Scene({kJuicer, Fruit(tag, color)}));
        Carry(Thing("Orange"), {10, 2.5f, 0});
        Wait(1);
        ASSERT_TRUE(Thing("Orange")) << tag;
        // 1.1 is the height at which the thing began, so it stands on the floor again.
        EXPECT_NEAR(Thing("Orange")->Position().y, 1.1f, 1e-3f);
    }
}

// CoffeCupReference is inactive and stays a child of the machine beside the CoffeeCup that is
// served. Its tween runs from x -0.8 to 0, which is below the particles, in 0.5 s.
constexpr std::string_view kCoffee = R"(
- name: Coffee
  at: [10, 2]
  components: [ClipPlayer]
  children:
    - {name: Button, at: [0.5, 0.5], components: [BoxCollider: {size: [0.3, 0.3]}, CoffeBoxButton: {m_OnPosition: [0.5, 0.45], m_MaskWater: [Containers]}]}
    - {name: Particle, at: [0, 0], components: [ParticleSystem: {sprites: [test/disc]}]}
    - name: CoffeCupReference
      active: false
      at: [-0.8, -0.55]
      components:
        - BoxCollider: {size: [0.3, 0.4], zone: true}
        - ObjectBottom: {m_Center: [0, -0.2]}
        - FillableWaterGlass
        - GravityObject: {m_CanDrag: false, m_UseGravity: false}
        - TweenLocalPosition: {from: [-0.8, -0.55], to: [0, -0.55], duration: 0.5, ignoreTimeScale: false}
      children:
        - {name: PotWater, components: [SpriteRenderer: {sprite: test/square}]}
)";

TEST_F(Machines, ServeAndFillACupOnATap) {
    StartWith(Scene({kCoffee, Glass("Pot", 10, 0, "FillableWater")}));
    // Moves the pot below the spout and keeps its own z.
    Thing("Pot")->SetPosition({10, 1.5f, Thing("Pot")->Position().z});
    Tap(PixelOf(Thing("Coffee/Button")->Position()));
    Tap(PixelOf(Thing("Coffee/Button")->Position()));
    Wait(1.6f);
    const Ref<SceneObject> cup = Thing("Coffee/CoffeeCup");
    ASSERT_TRUE(cup);
    // The button, the particles, the reference and one cup make 4; a second cup would make 5.
    EXPECT_EQ(Thing("Coffee")->ChildCount(), 4) << "a second tap while busy serves nothing";
    Wait(1.5f);
    // About 3.1 s after the taps the cup must still be fixed in place. It may be taken 1.5 s
    // later, when it is full.
    EXPECT_FALSE(cup->GetComponent<GravityObject>()->m_CanDrag) << "not before it is full";
    Wait(1.5f);
    EXPECT_NEAR(cup->GetComponent<FillWaterToGlass>()->m_Value, 1, 1e-4f);
    EXPECT_TRUE(cup->GetComponent<GravityObject>()->m_CanDrag);
    EXPECT_NEAR(Level("Pot").m_Value, 1, 1e-4f) << "a pot under the spout is filled too";
    // The pot at y 1.5 and the cup at 2 - 0.55 = 1.45 are almost in one place. With the pot gone,
    // the press cannot pick it up instead of the cup.
    Destroy(Thing("Pot"));
    Step();
    Carry(cup, {6, 1.5f, 0});
    EXPECT_EQ(cup->Parent(), Thing("")) << "taken, it belongs to the floor";
}

TEST_F(Machines, BeReadyAgainWhenTheCupIsGoneMidFill) {
    StartWith(kCoffee);
    CoffeBoxButton& button = Of<CoffeBoxButton>("Coffee/Button");
    Tap(PixelOf(Thing("Coffee/Button")->Position()));
    Wait(2.6f);
    ASSERT_TRUE(Of<ParticleSystem>("Coffee/Particle").IsEmitting());
    // The button is busy until its cup is full, which can no longer happen, so the fill has to
    // notice the loss, stop the flow and free the button.
    Destroy(Thing("Coffee/CoffeeCup"));
    Step(2);
    EXPECT_FALSE(Of<ParticleSystem>("Coffee/Particle").IsEmitting());
    EXPECT_FALSE(button.IsBusy());
}

TEST_F(Machines, FinishAFillInterruptedByAFloorChangeWhenTheFloorIsBack) {
    StartWith(kCoffee);
    CoffeBoxButton& button = Of<CoffeBoxButton>("Coffee/Button");
    Tap(PixelOf(Thing("Coffee/Button")->Position()));
    Wait(2.6f);
    SceneObject& floor = At("App/Building/Floor0");
    floor.SetActive(false);
    // Five seconds are more than the rest of the fill needs, so a fill that ran on while hidden
    // would be over by now and the button free.
    Wait(5);
    floor.SetActive(true);
    EXPECT_TRUE(button.IsBusy()) << "it waits for its floor";
    // The 2.6 s before the change and these 2 s make 4.6 s, the time after which the tap test
    // above also finds its cup full.
    Wait(2);
    EXPECT_NEAR(Thing("Coffee/CoffeeCup")->GetComponent<FillWaterToGlass>()->m_Value, 1, 1e-4f);
    EXPECT_FALSE(button.IsBusy());
    EXPECT_FALSE(Of<ParticleSystem>("Coffee/Particle").IsEmitting());
}

}  // namespace
}  // namespace topsy
