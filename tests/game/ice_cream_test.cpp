/*
 * Plays an ice cream counter by touch: a scoop is filled at a tub and emptied onto a cone, which a
 * shaker then sprinkles. Counter() writes the scene as text, with Slots() supplying the cone's
 * places for ice cream, and TakeCone() and Serve() make the moves that the tests share. The tests
 * keep Refs to cones and splats across those moves, as a cone leaves its display when taken and a
 * splat is destroyed in the end.
 */
#include "game/objects/ice_cream.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/objects/small_behaviours.h"
#include "game/objects/food.h"
#include "props_stage.h"

namespace topsy {
namespace {

// Gives seven hidden slots, each with a hidden Dot for sprinkles, indented to fit as the cone's
// children in Counter(). Heights start at 0.3 and rise by 0.12, so slot 6 is at 0.3 + 0.12 * 5 =
// 0.9. The min() puts slot 7 at that same height.
std::string Slots() {
    std::string slots;
    for (int i = 1; i <= 7; ++i) {
        slots += fmt::format(
            "        - {{name: '{}', at: [0, {}], active: false, components: [SpriteRenderer: {{sprite: test/disc}}], "
            "children: [{{name: Dot, active: false, components: [SpriteRenderer: {{sprite: test/disc}}]}}]}}\n",
            i, 0.3f + 0.12f * static_cast<float>(std::min(i, 6) - 1));
    }
    return slots;
}

// The text goes through fmt::format, so literal braces are doubled and the one single pair takes
// the slots.
std::string Counter() {
    return fmt::format(R"(
- name: Display
  at: [5, 2]
  components: [ObjectInstanceLimiter]
  children:
    - name: Cone
      layer: Containers
      components:
        - BoxCollider: {{size: [0.3, 0.4]}}
        - BoxCollider: {{size: [0.3, 0.2], offset: [0, 0.3], zone: true}}
        - ObjectBottom: {{m_Center: [0, -0.2]}}
        - IceCreamInstanceCreator
        - GravityObject: {{m_UseGravity: false, m_CanOrder: false}}
        - IceCream: {{m_FallenObject: test/Splat, m_Colors: [[1, 0, 0, 1], [0, 0, 1, 1]]}}
      children:
{}
- name: Tub
  at: [9, 1.3]
  components: [BoxCollider: {{size: [0.6, 0.4], zone: true}}, IceCreamPot, ObjectColor: {{m_Color: [1, 0.8, 0.9, 1]}}]
- name: Scoop
  at: [12, 1.1]
  components:
    - CircleCollider: {{radius: 0.15, zone: true}}
    - ObjectBottom: {{m_Center: [0, -0.1]}}
    - IceCreamPicker
  children:
    - name: Anim
      children:
        - {{name: IceCream, components: [SpriteRenderer: {{sprite: test/disc}}]}}
- name: Shaker
  at: [13, 1.1]
  components:
    - BoxCollider: {{size: [0.2, 0.3]}}
    - ObjectBottom: {{m_Center: [0, -0.15]}}
    - Sift: {{m_MaskWater: [Containers]}}
  children:
    - {{name: Particle, at: [0, 0.15], components: [ParticleSystem: {{sprites: [test/disc]}}]}}
)",
                       Slots());
}

class IceCreams : public PropsStage {
protected:
    IceCreams() {
        // The cone names this template in m_FallenObject, so it has to exist before a scoop
        // topples.
        Write("templates/test/Splat.yaml",
              "{name: Splat, sprite: test/disc, components: [CircleCollider: {radius: 0.2}]}");
    }
    Ref<SceneObject> TakeCone() {
        // Looked up before the carry, since the taken cone is no longer found under Display.
        const Ref<SceneObject> cone = Thing("Display/Cone");
        Carry(cone, {7, 1.5f, 0});
        Wait(0.6f);
        return cone;
    }
    /// Fills the scoop at the tub and touches the cone with it, without letting go.
    void Serve(const Ref<SceneObject>& cone, const Vector3& grab) {
        // grab is the finger's offset from the scoop, as PickAndHold() returned it. Adding it to a
        // target brings the scoop there instead of the finger.
        MoveTo(0, Thing("Tub")->Position() + grab, 3);
        // Filling takes between 0.5 and 0.7 s over the tub. The further second outlasts the slow
        // speed that the scoop has just after it is filled.
        Wait(0.7f);
        Wait(1);
        MoveTo(0, cone->Position() + Vector3(0, 0.3f, 0) + grab, 3);
        Wait(0.7f);
    }
};

TEST_F(IceCreams, FillTheScoopOnlyAfterAMomentOverATub) {
    StartWith(Counter());
    IceCreamPicker& scoop = Of<IceCreamPicker>("Scoop");
    PickAndHold(Thing("Scoop"), Thing("Tub")->Position(), 3);
    Wait(0.5f);
    EXPECT_FALSE(scoop.m_Picked);
    Wait(0.2f);
    EXPECT_TRUE(scoop.m_Picked);
    // The green of 0.8 comes from the tub's ObjectColor.
    EXPECT_EQ(Of<SpriteRenderer>("Scoop/Anim/IceCream").color.g, 0.8f);
    EXPECT_FLOAT_EQ(scoop.m_Speed, IceCreamPicker::kSlowSpeed) << "it lingers for a second";
    Lift(0);
}

TEST_F(IceCreams, StackFiveScoopsAndToppleTheSixth) {
    StartWith(Counter());
    const Ref<SceneObject> cone = TakeCone();
    IceCream& ice = *cone->GetComponent<IceCream>();
    const Vector3 grab = PickAndHold(Thing("Scoop"), Thing("Scoop")->Position(), 1);
    for (int i = 1; i <= 6; ++i) {
        Serve(cone, grab);
        // The sixth helping empties the scoop like the others, but the count stays at 5 and the
        // ice cream falls.
        EXPECT_EQ(ice.m_Count, std::min(i, 5)) << i;
        EXPECT_FALSE(Of<IceCreamPicker>("Scoop").m_Picked) << i;
    }
    Wait(1);
    const Ref<SceneObject> fallen = Thing("Fallen");
    ASSERT_TRUE(fallen);
    EXPECT_NEAR(fallen->Position().y, cone->Position().y, 1e-3f) << "at the cone's foot";
    Lift(0);

    // Swept five times it is still faintly there; the sixth takes it away.
    SceneObject& broom = *SceneObject::Create("Broom", Thing(""));
    broom.AddComponent<CircleCollider>()->SetZone(true);
    broom.AddComponent<Broom>();
    const Vector3 splat = fallen->Position();
    for (int pass = 1; pass <= 6; ++pass) {
        // Two steps on the splat and two steps 3 units away make each pass a new visit by the
        // broom's zone.
        broom.SetPosition(splat);
        Step(2);
        broom.SetPosition(splat + Vector3(3, 0, 0));
        Step(2);
        EXPECT_EQ(static_cast<bool>(fallen), pass < 6) << pass;
    }
}

TEST_F(IceCreams, SprinkleAConeOnceWhileTheShakerStaysOverIt) {
    StartWith(Counter());
    const Ref<SceneObject> cone = TakeCone();
    const Vector3 grab = PickAndHold(Thing("Scoop"), Thing("Scoop")->Position(), 1);
    Serve(cone, grab);
    // Finger 0 has to put the scoop down before it can pick up the shaker.
    Lift(0, 10);
    SceneObject& dot = *cone->Find("1/Dot");
    PickAndHold(Thing("Shaker"), cone->Position() + Vector3(0, 0.65f, 0), 3);
    Step(3);
    ASSERT_TRUE(dot.IsActiveSelf());
    const Color first = dot.GetComponent<SpriteRenderer>()->color;
    // The cone's m_Colors are pure red and pure blue, and either one is accepted.
    EXPECT_TRUE(first.b == 1 || first.r == 1) << "a colour of the cone's own";
    EXPECT_TRUE(Of<Sift>("Shaker").m_SiftAdded);
    Lift(0);
}

TEST_F(IceCreams, LeaveAnEmptyConeBehindAFullOne) {
    StartWith(Counter());
    IceCream& shown = Of<IceCream>("Display/Cone");
    // Fills the cone directly while it is still on display. When it is taken, the copy named stay
    // must start at 0 with its first slot hidden, and the taken cone must keep its 2.
    shown.AddIceCream({1, 0, 0, 1});
    shown.AddIceCream({1, 0, 0, 1});
    const Ref<SceneObject> cone = TakeCone();
    const Ref<SceneObject> stay = Thing("Display/stay");
    ASSERT_TRUE(stay);
    EXPECT_EQ(stay->GetComponent<IceCream>()->m_Count, 0);
    EXPECT_FALSE(stay->Find("1")->IsActiveSelf());
    EXPECT_EQ(cone->GetComponent<IceCream>()->m_Count, 2);
}

}  // namespace
}  // namespace topsy
