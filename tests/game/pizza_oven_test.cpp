/*
 * Checks the way from dough to a baked pizza: rolling, toppings, the strength of the fire, and
 * baking on a rack or in a burger oven. The steps build on each other, since dough must be taken
 * from its tray before it can be rolled, and rolled before it accepts toppings. Baking depends on
 * two things at once, the food that is held and the multiplier of the fire, which grows with logs
 * and falls with time.
 */
#include "game/objects/pizza_oven.h"
#include "game/core/feeding.h"
#include "game/objects/dispensers.h"
#include "props_stage.h"

namespace topsy {
namespace {

constexpr std::string_view kDough = R"(
- name: Tray
  at: [5, 2]
  components: [ObjectInstanceLimiter]
  children:
    - name: Dough
      tag: Food
      components:
        - CircleCollider: {radius: 0.3, zone: true}
        - ObjectBottom: {m_Center: [0, -0.2]}
        - ObjectInstanceCreator
        - GravityObject: {m_UseGravity: false, m_CanOrder: false}
        - Dough
        - CanEatFood: {m_Eatable: false}
      children:
        - {name: Pizza, active: false}
        - {name: Particle_Puff, active: false}
- name: Pin
  at: [12, 1.1]
  components:
    - BoxCollider: {size: [0.8, 0.2]}
    - ObjectBottom: {m_Center: [0, -0.1]}
    - RollingPin
  children:
    - {name: Particle, components: [ParticleSystem: {sprites: [test/disc]}]}
)";

// Keeps the pin's grip between calls, so that a test can roll for a while, look at the dough and
// go on rolling without lifting the finger. Roll must come before KeepRolling, which relies on
// what it stored.
class Pizza : public PropsStage {
protected:
    Ref<SceneObject> TakeDough() {
        // Fetched before the carry, so the caller gets the very piece that was taken, wherever it
        // hangs afterwards.
        const Ref<SceneObject> dough = Thing("Tray/Dough");
        Carry(dough, {8, 1.5f, 0});
        Step(30);
        return dough;
    }
    /// Picks up the pin and rolls it to and fro over the dough for that many frames.
    void Roll(Vector3 over, int frames) {
        grab_ = PickAndHold(Thing("Pin"), over);
        over_ = over;
        KeepRolling(frames);
    }
    void KeepRolling(int frames) {
        // The pin jumps between 0.2 right and 0.2 left of the dough, 0.4 a move, starting on the
        // right. After an even number of frames the next call goes on with the opposite side, so
        // the movement does not falter between calls.
        for (int i = 0; i < frames; ++i) MoveTo(0, grab_ + over_ + Vector3(i % 2 == 0 ? 0.2f : -0.2f, 0.1f, 0));
    }

    Vector3 grab_{0};
    Vector3 over_{0};
};

TEST_F(Pizza, RollOnlyTakenDoughIntoABase) {
    StartWith(kDough);
    Dough& shown = Of<Dough>("Tray/Dough");
    // 80 frames are more than the 70 that suffice for taken dough below, so the refusal is not a
    // matter of time.
    Roll({5, 2, 0}, 80);
    EXPECT_FALSE(shown.m_Rolled) << "dough on its display is not rolled";
    Lift(0, 20);

    const Ref<SceneObject> dough = TakeDough();
    Dough& taken = *dough->GetComponent<Dough>();
    Roll(dough->Position(), 60);
    // Sixty frames are too few and ten more are enough, which puts the end of the rolling between
    // 60 and 70 frames.
    EXPECT_FALSE(taken.m_Rolled);
    EXPECT_TRUE(Of<ParticleSystem>("Pin/Particle").IsEmitting()) << "the pin dusts flour while it rolls";
    KeepRolling(10);
    EXPECT_TRUE(taken.m_Rolled);
    EXPECT_TRUE(dough->Find("Pizza")->IsActiveSelf());
    EXPECT_TRUE(dough->Find("Particle_Puff")->IsActiveSelf());
    EXPECT_FALSE(Of<ParticleSystem>("Pin/Particle").IsEmitting());
    Lift(0);
}

TEST_F(Pizza, RollingGoesOnWhileSomethingElseCrossesTheDough) {
    StartWith(Scene({kDough, R"(
- name: Crumb
  at: [14, 1.1]
  components: [BoxCollider: {size: [0.2, 0.2]}, ObjectBottom, GravityObject]
)"}));
    const Ref<SceneObject> dough = TakeDough();
    Dough& taken = *dough->GetComponent<Dough>();
    Roll(dough->Position(), 30);
    // A second finger carries something else across the dough and away.
    Press(1, Thing("Crumb")->Position());
    MoveTo(1, dough->Position(), 3);
    MoveTo(1, {14, 3, 0}, 3);
    Lift(1);
    // 30 and 45 make 75 frames, enough for a base only if the first 30 still count. Had the crumb
    // reset the progress, 45 would fall short, as the test above shows that even 60 do.
    KeepRolling(45);
    EXPECT_TRUE(taken.m_Rolled);
    Lift(0);
}

TEST_F(Pizza, PutToppingsOnlyOnARolledBaseInsideItsOval) {
    StartWith(Scene({kDough, R"(
- name: Olive
  at: [13, 1.1]
  components:
    - BoxCollider: {size: [0.2, 0.2], zone: true}
    - ObjectBottom: {m_Center: [0, -0.1]}
    - PizzaPart: {m_MinDistance: 1, m_Reach: 0.2}
    - GravityObject
- name: Basil
  at: [13.6, 1.1]
  components:
    - BoxCollider: {size: [0.2, 0.2], zone: true}
    - ObjectBottom: {m_Center: [0, -0.1]}
    - PizzaPart: {m_MinDistance: 1, m_Reach: 0.2}
    - GravityObject
)"}));
    const Ref<SceneObject> dough = TakeDough();
    Carry(Thing("Olive"), dough->Position() + Vector3(0.35f, 0, 0));
    Step(30);
    EXPECT_EQ(Thing("Olive")->Parent(), Thing("")) << "refused by raw dough, it falls on the floor";
    // Away again, by its edge that sticks out of the dough.
    Press(0, Thing("Olive")->Position() + Vector3(0.08f, 0, 0));
    MoveTo(0, {13, 1.5f, 0}, 5);
    Lift(0, 30);

    Roll(dough->Position(), 80);
    Lift(0, 10);
    ASSERT_TRUE(dough->GetComponent<Dough>()->m_Rolled);
    // Both are fetched while they lie on the floor, because their parent becomes the dough and the
    // path from the floor would no longer lead to them.
    const Ref<SceneObject> olive = Thing("Olive");
    const Ref<SceneObject> basil = Thing("Basil");
    // With the width divided by 1.3, this spot is about 0.31 from the middle (0.3 / 1.3 = 0.23,
    // with 0.2 above it). That is beyond the m_Reach of 0.2, so the olive has to be moved inwards.
    Carry(olive, dough->Position() + Vector3(0.3f, 0.2f, 0));
    Step(5);
    Carry(basil, dough->Position() + Vector3(-0.1f, 0, 0));
    Step(5);
    ASSERT_EQ(olive->Parent(), dough);
    ASSERT_EQ(basil->Parent(), dough);
    const Vector3 at = olive->LocalPosition();
    EXPECT_NEAR(std::hypot(at.x / 1.3f, at.y), 0.2f, 1e-3f) << "pulled in to the oval";
    EXPECT_NEAR(olive->LocalPosition().z, -0.001f, 1e-5f);
    // The second topping gets a z 0.005 below the first, so the two do not share a depth. The
    // values depend on the order in which olive and basil are put down.
    EXPECT_NEAR(basil->LocalPosition().z, -0.006f, 1e-5f);
    EXPECT_EQ(dough->GetComponent<Dough>()->m_ProductCount, 2);
}

// The paths in PicaBake start at the rack: the fire is its sibling, the snapper is the rack itself
// and the steam its child. The flame's own scales, 1 and 1.5, are the base that the multiplier is
// applied to.
constexpr std::string_view kOven = R"(
- name: Oven
  at: [11, 2]
  children:
    - name: Fire
      components: [BoxCollider: {size: [1, 1], zone: true}, FlameResizer]
      children:
        - {name: Flame, components: [TweenScale: {from: [1, 1], to: [1, 1.5], style: PingPong, duration: 0.5}]}
    - name: Rack
      at: [0, 1]
      components:
        - BoxCollider: {size: [1, 0.5], zone: true}
        - SnapperHolder: {m_SnapTags: [Food], m_CanOrder: false}
        - PicaBake: {m_Flames: ../Fire, m_Snapper: ., m_Particle: Steam}
      children:
        - {name: Steam, components: [ParticleSystem: {sprites: [test/disc]}]}
)";

TEST_F(Pizza, BakeOnlyOverAFireOfMoreThanTwoLogs) {
    StartWith(kOven);
    FlameResizer& fire = Of<FlameResizer>("Oven/Fire");
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 0.1f);
    Wait(5.2f);
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 0.2f) << "a new fire settles";
    fire.IncreaseFlames();
    fire.IncreaseFlames();
    // Each log adds 0.4: 0.2 + 0.4 + 0.4 = 1.0. Two more would give 1.8, but the fire stops at
    // 1.4.
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 1.0f);
    fire.IncreaseFlames();
    fire.IncreaseFlames();
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 1.4f) << "at most";
    Wait(2.9f);
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 1.4f) << "it holds for three seconds";
    Wait(0.2f);
    // 3.1 seconds after the last log the first 0.1 is gone, and one second later the next, which
    // leaves 1.2.
    EXPECT_FLOAT_EQ(fire.m_Multiplier, 1.3f);
    Wait(1);
    EXPECT_NEAR(fire.m_Multiplier, 1.2f, 1e-5f);
    // A long timer keeps the multiplier at 1.2 while the flames get three seconds to reach their
    // new size: 1.5 * 1.2 = 1.8 at the top and 1 * 1.2 at the bottom.
    fire.m_Timer = 100;
    Wait(3);
    EXPECT_NEAR(Of<TweenScale>("Oven/Fire/Flame").to.y, 1.5f * 1.2f, 1e-3f) << "the flames follow";
    EXPECT_NEAR(Of<TweenScale>("Oven/Fire/Flame").from.y, 1.2f, 1e-3f);
}

TEST_F(Pizza, BakeWhatTheRackHoldsWhileTheFireIsStrong) {
    StartWith(Scene({kOven, R"(
- name: Pie
  tag: Food
  at: [7, 1.1]
  components:
    - BoxCollider: {size: [0.4, 0.2]}
    - ObjectBottom: {m_Center: [0, -0.1]}
    - Snapper
    - GravityObject
    - CanEatFood: {m_Eatable: false}
  children:
    - {name: Pizza, components: [SpriteRenderer]}
)"}));
    Carry(Thing("Pie"), Thing("Oven/Rack")->Position());
    Step(30);
    ASSERT_TRUE(Of<SnapperHolder>("Oven/Rack").m_HoldingObject);
    // The pie now hangs under the rack, so it is looked up there and no longer directly on the
    // floor.
    CanEatFood& pie = *At("App/Building/Floor0/Oven/Rack/Pie").GetComponent<CanEatFood>();
    FlameResizer& fire = Of<FlameResizer>("Oven/Fire");
    // 1.0 is what a settled fire reaches with two logs, so the limit is strict and baking takes a
    // third.
    fire.m_Multiplier = 1.0f;
    Step(5);
    EXPECT_FALSE(pie.m_Eatable) << "a fire of exactly 1 does not bake";
    fire.m_Multiplier = 1.05f;
    Step();
    EXPECT_TRUE(pie.m_Eatable);
    EXPECT_TRUE(Of<ParticleSystem>("Oven/Rack/Steam").IsEmitting());
    // A weaker fire stops the steam but takes nothing back: m_Eatable belongs to the pie and stays
    // set.
    fire.m_Multiplier = 0.5f;
    Step();
    EXPECT_FALSE(Of<ParticleSystem>("Oven/Rack/Steam").IsEmitting());
    EXPECT_TRUE(pie.m_Eatable) << "baked stays baked";
}

TEST_F(Pizza, CookWhateverFoodLiesInTheBurgerOven) {
    StartWith(R"(
- name: Grill
  at: [10, 1.5]
  components: [BoxCollider: {size: [1.5, 1], zone: true}, HamburgerOven: {m_Particle: Smoke}]
  children:
    - {name: Smoke, components: [ParticleSystem: {sprites: [test/disc]}]}
- name: Burger
  tag: Food
  at: [5, 1.1]
  components:
    - BoxCollider: {size: [0.4, 0.2]}
    - ObjectBottom: {m_Center: [0, -0.1]}
    - GravityObject
    - CanEatFood: {m_Eatable: false}
)");
    const Ref<SceneObject> burger = Thing("Burger");
    // The burger is still held by the finger when it is checked, so lying within the oven's zone
    // is enough and no release is needed.
    PickAndHold(burger, {10, 1.5f, 0});
    EXPECT_TRUE(burger->GetComponent<CanEatFood>()->m_Eatable);
    EXPECT_TRUE(Of<ParticleSystem>("Grill/Smoke").IsEmitting());
    Lift(0);
    // Destroyed inside the oven, the burger does not leave by being carried out. The oven has to
    // notice that its food is gone, or the smoke would go on over an empty grill.
    Destroy(burger);
    Step(2);
    EXPECT_FALSE(Of<ParticleSystem>("Grill/Smoke").IsEmitting()) << "eaten, it no longer smokes";
}

}  // namespace
}  // namespace topsy
