/*
 * Brings sprays, a hair dryer, a feather and a ring up to characters, hair and stands, and checks
 * who reacts and for how long. Perfume, hair spray and ring are called directly, which allows
 * exact distances and states, while the dryer and the feather are carried by a simulated finger.
 * Each test loads its own small scene, and the distances in it are chosen to fall just inside or
 * just outside a component's reach. Reactions are read from the character's m_CurrentEmotion and
 * from the animators of its eyes and hair.
 */
#include <fmt/core.h>

#include "character_stage.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/objects/sprays.h"

namespace topsy {
namespace {

class Sprays : public CharacterStage {};

TEST_F(Sprays, APerfumeMakesACharacterWithinReachReactOnceAFeelingAtATime) {
    // The character's box starts 0.6 left of its origin.
    StartWith(Kid("Ann", 6) + R"(
- name: Near
  at: [4.5, 1.5]
  components:
    - BoxCollider: {size: [0.2, 0.3]}
    - Parfume: {m_SprayEmotion: Laugh, m_CharacterLayer: [14], m_CanOrder: false, m_UseGravity: false}
- name: Far
  at: [4.3, 1.5]
  components:
    - BoxCollider: {size: [0.2, 0.3]}
    - Parfume: {m_SprayEmotion: Laugh, m_CharacterLayer: [14], m_CanOrder: false, m_UseGravity: false, m_Loop: true}
)");
    // Ann's box starts at 6 - 0.6 = 5.4, so the near bottle is 0.9 away and the far one 1.1. The
    // reach lies between 0.95, which still works below, and 1.1.
    Character& ann = KidOf("Ann");
    Parfume& near = *Floor0("Near")->GetComponent<Parfume>();
    Parfume& far = *Floor0("Far")->GetComponent<Parfume>();
    far.Spray();
    EXPECT_FALSE(far.m_LastTarget) << "1.1 away is out of reach";
    near.Spray();
    EXPECT_EQ(near.m_LastTarget, &ann);
    Step(20);
    EXPECT_EQ(ann.m_CurrentEmotion, ExpressionType::Laugh);
    // Ann stays m_LastTarget because this bottle has no loop and has not been moved away since it
    // reached her.
    near.Spray();
    EXPECT_EQ(near.m_LastTarget, &ann) << "the same approach shows no second face";

    // Now 5.4 - 4.45 = 0.95 away, which is within reach.
    Floor0("Far")->SetPosition({4.45f, 1.5f, 0});
    far.Spray();
    ASSERT_EQ(far.m_LastTarget, &ann);
    // 76 steps are 1.52 s, just past the 1.5 s after which a looping bottle forgets its target.
    Step(76);
    EXPECT_FALSE(far.m_LastTarget) << "with a loop it is ready again after 1.5 s";
}

TEST_F(Sprays, HairSprayTintsTheShownStylesAndTheirPartsLittleByLittle) {
    Start(R"(
- name: Hair
  components: [HairSpray: {m_Color: "#0000ff"}]
  children:
    - {name: Short, sprite: test/disc, children: [{name: Back, sprite: test/disc}]}
    - {name: Long, sprite: test/disc, active: false}
    - {name: Bun, tag: Respawn, sprite: test/disc, children: [{name: Back, sprite: test/disc}]}
)");
    HairSpray& spray = The<HairSpray>("Hair");
    // A single call tints too little to measure, so the spray is held for 100 steps, or 2 s.
    for (int frame = 0; frame < 100; ++frame) {
        spray.Tint(At("Hair"));
        Step();
    }
    const auto colorOf = [](std::string_view path) { return At(path).GetComponent<SpriteRenderer>()->color; };
    EXPECT_LT(colorOf("Hair/Short").r, 0.9f) << "toward blue";
    // White already has full blue, so on the way to blue this channel stays at 1 while red falls.
    EXPECT_EQ(colorOf("Hair/Short").b, 1);
    EXPECT_EQ(colorOf("Hair/Short/Back").r, colorOf("Hair/Short").r) << "its parts with it";
    EXPECT_EQ(colorOf("Hair/Long").r, 1) << "a hidden style is left";
    EXPECT_LT(colorOf("Hair/Bun").r, 1);
    EXPECT_EQ(colorOf("Hair/Bun/Back").r, 1) << "a style tagged Respawn tints only itself";
    // Two shown styles, Short and Bun, each add 0.02 / 50 a step, which makes 0.08 after 100
    // steps. The hidden style and the child parts add nothing.
    EXPECT_NEAR(spray.m_Delta, 2 * 100 * 0.02f / 50, 1e-3f) << "the step grows with each tinted style";
}

TEST_F(Sprays, StandJewelleryGoesOnlyOnItsOwnStandAndTakesItsHolder) {
    StartWith(R"(
- name: StandA
  at: [4, 2]
  components: [BoxCollider: {size: [0.4, 0.4], zone: true}, SnapperHolder: {m_SnapName: nothing}]
- name: StandB
  at: [6, 2]
  components: [BoxCollider: {size: [0.4, 0.4], zone: true}, SnapperHolder: {m_SnapName: nothing}]
- name: Ring
  at: [3, 0.9]
  components:
    - BoxCollider: {size: [0.3, 0.3]}
    - JeweleryMountOnly: {m_TargetName: StandA}
)");
    JeweleryMountOnly& ring = *Floor0("Ring")->GetComponent<JeweleryMountOnly>();
    // There is no finger in this test, so the pressed state is set by hand before the stands are
    // tried.
    ring.m_Pressed = true;
    EXPECT_FALSE(ring.CanAddToTarget(*Floor0("StandB")));
    EXPECT_TRUE(ring.CanAddToTarget(*Floor0("StandA")));
    // StandA matches the ring's m_TargetName, so a refusal here can come from nothing but the
    // holder being taken.
    Floor0("StandA")->GetComponent<SnapperHolder>()->m_HoldingObject = true;
    EXPECT_FALSE(ring.CanAddToTarget(*Floor0("StandA"))) << "a taken stand refuses it";
    Floor0("StandA")->GetComponent<SnapperHolder>()->m_HoldingObject = false;

    // ApplyMountVisual marks the holder of the current mount as taken, so the mount has to be set
    // first. ResetVisual frees that holder again.
    ring.m_CurrentMount = Floor0("StandA");
    Sounds();
    ring.ApplyMountVisual(true);
    EXPECT_TRUE(Floor0("StandA")->GetComponent<SnapperHolder>()->m_HoldingObject);
    EXPECT_THAT(Sounds(), testing::Contains("game/WearClothes"));
    ring.ResetVisual();
    EXPECT_FALSE(Floor0("StandA")->GetComponent<SnapperHolder>()->m_HoldingObject);

    // A piece already on the stand keeps it, whatever its holder says.
    SceneObject& other = *Floor0("Ring");
    // The holder was freed above, so it would accept a piece. The mounted copy under StandA is
    // what makes the stand refuse the ring.
    const Ref<SceneObject> second = Instantiate(Ref<SceneObject>(other), {.parent = Floor0("StandA")});
    second->GetComponent<JeweleryMountOnly>()->m_IsMounted = true;
    EXPECT_FALSE(ring.CanAddToTarget(*Floor0("StandA")));
}

/// The hair's zone inside the head, behind the character's own box as in the rig, and a hair animator.
constexpr std::string_view kHairZone = R"(change:
  "Body1/Spine1/Spine2/Spine3/Head 1":
    children:
      - {name: HairTrigger, layer: 14, components: [BoxCollider: {zone: true, size: [0.8, 0.3], offset: [0, 0.3]}]}
      - name: Hair
        components: [Animator: {machine: test/hair}]
        children: [{name: Short, sprite: test/disc}]
)";

class HairTools : public Sprays {
protected:
    // The animator in kHairZone names this machine, so it has to be written before a test loads
    // its scene.
    HairTools() { Write("animation/test/hair.yaml", "layers:\n  - states: {Idle: , HairAnimation: }\n"); }
};

TEST_F(HairTools, TheHandDryerBlowsTheHairAndShutsTheEyesUntilItIsLetGo) {
    StartWith(Kid("Ann", 8, kHairZone) + R"(
- name: Dryer
  at: [3, 0.9]
  components:
    - BoxCollider: {size: [0.3, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - HairDryerMovable: {m_SprayEmotion: Laugh, m_CharacterLayer: [14], m_Mask: [Ground]}
)");
    Character& ann = KidOf("Ann");
    SceneObject& dryer = *Floor0("Dryer");
    Animator& hair = *ann.Object().Find(fmt::format("{}/Hair", kHead))->GetComponent<Animator>();
    Animator& eyes = *ann.Object().Find(fmt::format("{}/Eyes", kHead))->GetComponent<Animator>();
    // The trigger's box sits 0.3 above its origin, so the same offset leads from the object to the
    // part that has to be reached.
    const Vector3 zone = ann.Object().Find(fmt::format("{}/HairTrigger", kHead))->Position() + Vector3(0, 0.3f, 0);
    Vector3 finger = dryer.Position() + Vector3(0, 0.1f, 0);
    Press(0, finger);
    Step(12);
    for (int frame = 0; frame < 30; ++frame) {
        // Steers by where the dryer really is, not by where the finger is, as the two need not
        // coincide. The finger moves by half of the remaining way each frame, so the dryer settles
        // 1.2 to the left of the zone.
        finger += (zone - Vector3(1.2f, 0, 0) - dryer.Position()) * 0.5f;
        MoveTo(0, finger);
    }
    EXPECT_EQ(hair.StateName(0), "HairAnimation");
    EXPECT_TRUE(eyes.GetBool("Close"));
    // Hair and eyes have already reacted by now; the face is given 0.4 s more before it is
    // checked.
    Step(20);
    EXPECT_EQ(ann.m_CurrentEmotion, ExpressionType::Laugh);
    Lift(0);
    // Read without a further step: letting go must itself end the animation and open the eyes.
    EXPECT_EQ(hair.StateName(0), "Idle") << "letting go stops it";
    EXPECT_FALSE(eyes.GetBool("Close"));
}

TEST_F(HairTools, AThingCarriedToTheHeadMakesItReactAndShutsItsEyes) {
    StartWith(Kid("Ann", 8) + R"(
- name: Feather
  at: [3, 0.9]
  components:
    - BoxCollider: {size: [0.3, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - GravityObject: {m_Mask: [Ground]}
    - EmotionOnTrigger: {m_Emotion: Laugh, m_CloseEyes: true}
)");
    Character& ann = KidOf("Ann");
    Animator& eyes = *ann.Object().Find(fmt::format("{}/Eyes", kHead))->GetComponent<Animator>();
    const Vector3 head = ann.Object().Find(kHead)->Position();
    Press(0, Floor0("Feather")->Position() + Vector3(0, 0.1f, 0));
    Step(12);
    // The face is checked as soon as the feather arrives, with no wait in between, unlike with the
    // dryer.
    MoveTo(0, head - Vector3(0, 0.2f, 0), 10);
    EXPECT_EQ(ann.m_CurrentEmotion, ExpressionType::Laugh) << "at once";
    EXPECT_TRUE(eyes.GetBool("Close"));
    // Still held by the finger, so the eyes open because the feather leaves the head and not
    // because it is let go.
    MoveTo(0, head + Vector3(-3, 0, 0), 10);
    EXPECT_FALSE(eyes.GetBool("Close")) << "open again when it leaves";
    Lift(0);
}

}  // namespace
}  // namespace topsy
