#include "game/objects/toys.h"
#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "engine/scene/component_type.h"
#include "game/core/links.h"
#include "game/core/objects/inertable_object.h"
#include "game/game_components.h"
#include "play_stage.h"
#include "services/services_components.h"

namespace topsy {
namespace {

/// Stands for a character: it notes its poses and whether its animation is locked.
class Kid final : public Component, public CharacterLink, public CharacterPose {
public:
    bool m_Locked = false;
    std::vector<std::string> m_Poses;
    COMPONENT(Kid, Component, m_Locked)

    bool IsInStrip() const override { return false; }
    bool IsAnimationLocked() const override { return m_Locked; }
    void LockAnimation(bool locked) override { m_Locked = locked; }
    void SetPose(std::string_view state, bool on) override {
        if (on) {
            m_Poses.emplace_back(state);
        } else {
            std::erase(m_Poses, std::string(state));
        }
    }
};

/// Stands for the board's seat.
class Seat final : public Component, public RiderSeat {
public:
    Ref<SceneObject> m_Rider;
    COMPONENT(Seat, Component, m_Rider)

    Ref<SceneObject> Rider() const override { return m_Rider; }
};

constexpr std::string_view kGym = R"(
- name: Hoop
  at: [8, 4]
  components: [BoxCollider: {size: [1.6, 1.6], zone: true}, BacketBall]
  children:
    - {name: Target, at: [0, -0.2]}
    - name: Basketball2
      components: [TweenScale: {to: [1.1, 0.9, 1], duration: 0.2, enabled: false}]
      children: [{name: BasketballNet, components: [TweenScale: {to: [1, 1.2, 1], duration: 0.2, enabled: false}]}]
- name: Ball
  at: [5, 0.5]
  components:
    - SpriteRenderer: {sprite: test/disc, size: [0.5, 0.5]}
    - BoxCollider: {size: [0.5, 0.5], offset: [0, 0.25]}
    - ObjectBottom
    - GravityObject
- name: BigBall
  at: [3, 0.5]
  components:
    - SpriteRenderer: {sprite: test/disc, size: [0.7, 0.7]}
    - BoxCollider: {size: [0.7, 0.7], offset: [0, 0.35]}
    - ObjectBottom
    - GravityObject
- {name: Ice, layer: 11, at: [22, 0.9], components: [BoxCollider: {size: [4, 0.2], offset: [0, 0.1]}]}
- name: Puck
  at: [20, 3]
  rotation: 40
  components:
    - BoxCollider: {size: [0.4, 0.2], offset: [0, 0.1]}
    - ObjectBottom
    - RotateOnGroundHockey: {m_Rotation: [0, 0, 0], m_LayerMask: [11]}
    - GravityObject: {m_Mask: [Ground, 11]}
)";

constexpr std::string_view kHandToys = R"(
- name: Glove
  at: [4, 0.5]
  components:
    - BoxCollider: {size: [0.4, 0.4]}
    - BaseBallGlove: {m_Position: [0.1, 0.2, 0.3], m_Rotation: [0, 0, 20], m_Scale: [1, 1, 1]}
- name: Hoop
  at: [6, 0.5]
  components:
    - BoxCollider: {size: [0.8, 0.8], offset: [0, 0.4]}
    - ObjectBottom
    - AudioSource: {clip: test/Ding, loop: true}
    - Animator: {machine: {parameters: {InHands: false}, layers: [{states: {Idle: }}]}}
    - Circle
- name: Rope
  at: [8, 0.5]
  components:
    - BoxCollider: {size: [0.6, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - AudioSource: {clip: test/Ding, loop: true}
    - Animator: {machine: {parameters: {InHands: false, OnGround: false}, layers: [{states: {Idle: }}]}}
    - Snapper
    - RopeJump
  children: [{name: Particle1, active: false}, {name: Particle2, active: false}]
- {name: Hook, at: [11, 3], components: [BoxCollider: {size: [5, 3], zone: true}, JumpRopeHolder: {m_SnapName: Rope}]}
- name: Body
  children:
    - name: Arm
      children: [{name: Body1}, {name: LeftArm3 1}, {name: RightArm3 1}]
)";

constexpr std::string_view kRides = R"(
- name: Trampoline
  at: [10, 0.6]
  components:
    - BoxCollider: {size: [2, 2], offset: [0, 1], zone: true}
    - Animator: {machine: {parameters: {Jumping: false}, layers: [{states: {Idle: }}]}}
    - Trampoline: {m_SnapTags: [Player], m_CanOrder: false}
  children: [{name: Particle1, active: false}, {name: Particle2, active: false}]
- name: Kid
  tag: Player
  at: [5, 0.5]
  components:
    - BoxCollider: {size: [0.6, 2], offset: [0, 1]}
    - ObjectBottom
    - Snapper
    - GravityObject
    - Kid
- name: Board
  at: [3, 0.5]
  components:
    - BoxCollider: {size: [0.8, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - Seat: {m_Rider: ../Rider}
    - SkateRide
    - InertableObject
  children: [{name: Particle2, components: [ParticleSystem: {sprites: [test/disc], emission: false}]}]
- {name: Rider, at: [3, 1], components: [Kid]}
)";

class Toys : public PlayStage {
protected:
    Toys() {
        app_.registerComponents = [](ComponentRegistry& classes) {
            RegisterServicesComponents(classes);
            RegisterGameComponents(classes);
            classes.Register<Kid, Seat>();
        };
    }

    void StartWith(std::string_view things) {
        StartPlay(things);
        Step();
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }

    /// Picks the thing up by its middle, carries it until it stands at `to`, and lets it go there.
    void Carry(std::string_view path, Vector3 to, float grip = 0.2f) {
        const Vector3 lift(0, grip, 0);
        Press(0, Thing(path).Position() + lift);
        Step(15);
        MoveTo(0, to + lift - Thing(path).GetComponent<MovingObject>()->m_PickOffset, 10);
        Lift(0);
    }
};

TEST_F(Toys, ASmallBallFliesIntoTheBasketAndALargeOneOnlyFalls) {
    StartWith(kGym);
    Carry("Ball", {8.4f, 3.6f, 0});
    Sounds();
    EXPECT_FALSE(Thing("Ball").GetComponent<GravityObject>()->m_UseGravity);
    Step(19);
    EXPECT_THAT(Sounds(), testing::IsEmpty());
    Step(2);
    EXPECT_NEAR(Thing("Ball").Position().x, 8, 1e-3f);
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/BallIn"));
    EXPECT_TRUE(Thing("Hoop/Basketball2").GetComponent<TweenScale>()->IsEnabled());
    EXPECT_TRUE(Thing("Hoop/Basketball2/BasketballNet").GetComponent<TweenScale>()->IsEnabled());
    Step(8);
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/Ball3"));
    Step(60);
    EXPECT_NEAR(Thing("Ball").Position().y, 0.9f, 0.05f) << "it dropped through the net";

    Carry("BigBall", {8.4f, 3.6f, 0});
    Step(5);
    EXPECT_TRUE(Thing("BigBall").GetComponent<GravityObject>()->m_IsFalling);
    EXPECT_GT(std::abs(Thing("BigBall").Position().x - 8), 0.2f);
}

TEST_F(Toys, APuckLiesFlatExceptOnTheIce) {
    StartWith(kGym);
    SceneObject& puck = Thing("Puck");
    RotateOnGroundHockey& rule = *puck.GetComponent<RotateOnGroundHockey>();
    for (const auto& [x, angle] : {std::pair{18.0f, 0.0f}, std::pair{22.0f, 40.0f}}) {
        puck.SetAngles({0, 0, 40});
        puck.SetPosition({x, 3, 0});
        puck.GetComponent<GravityObject>()->ApplyGravity(false);
        Step(40);
        EXPECT_NEAR(puck.Angles().z, angle, 1e-3f) << x;
    }
    // Over nothing at all it lies flat too.
    puck.SetAngles({0, 0, 40});
    puck.GetComponent<GravityObject>()->m_Mask = LayerMask::Of(12);
    rule.Rotate();
    EXPECT_NEAR(puck.Angles().z, 0, 1e-3f);
}

TEST_F(Toys, AGloveIsMirroredForEachHand) {
    StartWith(kHandToys);
    const Ref<SceneObject> it = Thing("Glove");
    BaseBallGlove& glove = *it->GetComponent<BaseBallGlove>();
    glove.ApplyMountVisual(Thing("Body/Arm/LeftArm3 1"));
    EXPECT_THAT(it->LocalScale(), IsNear(Vector3(-1, -1, 1)));
    EXPECT_THAT(it->LocalPosition(), IsNear(Vector3(-0.1f, -0.2f, -0.3f)));
    EXPECT_NEAR(it->LocalAngles().z, 20, 1e-3f);
    glove.ApplyMountVisual(Thing("Body/Arm/RightArm3 1"));
    EXPECT_EQ(it->Parent(), At("App/Building/Floor0/Body/Arm/RightArm3 1"));
    EXPECT_THAT(it->LocalScale(), IsNear(Vector3(1, -1, 1)));
    EXPECT_THAT(it->LocalPosition(), IsNear(Vector3(0.1f, -0.2f, -0.3f)));
    EXPECT_NEAR(it->LocalAngles().z, 340, 1e-3f);
    EXPECT_TRUE(glove.m_IsMounted);
}

TEST_F(Toys, AHulaHoopLiesSquashedAndSpinsWithItsSoundWhenHeld) {
    StartWith(kHandToys);
    Carry("Hoop", {6, 2, 0}, 0.4f);
    Step(40);
    EXPECT_THAT(Thing("Hoop").LocalScale(), IsNear(Circle::kLyingScale));
    Press(0, Thing("Hoop").Position() + Vector3(0, 0.2f, 0));
    EXPECT_THAT(Thing("Hoop").LocalScale(), IsNear(Vector3(1)));
    Lift(0, 40);

    Circle& hoop = *Thing("Hoop").GetComponent<Circle>();
    Animator& spin = *Thing("Hoop").GetComponent<Animator>();
    EXPECT_FALSE(spin.IsEnabled());
    hoop.ApplyMountVisual(Thing("Body/Arm/LeftArm3 1"));
    EXPECT_EQ(Thing("Body/Arm/Body1/Hoop").Parent(), At("App/Building/Floor0/Body/Arm/Body1")) << "the body carries it";
    EXPECT_TRUE(spin.IsEnabled());
    EXPECT_TRUE(spin.GetBool("InHands"));
    EXPECT_TRUE(Thing("Body/Arm/Body1/Hoop").GetComponent<AudioSource>()->IsPlaying());
    hoop.ResetVisual(Thing("Body/Arm/LeftArm3 1"));
    EXPECT_FALSE(spin.IsEnabled());
    EXPECT_FALSE(spin.GetBool("InHands"));
    EXPECT_FALSE(Thing("Body/Arm/Body1/Hoop").GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(Toys, ARopeKnowsTheGroundAndShowsItsSparklesWhenHeld) {
    StartWith(kHandToys);
    const Animator& rope = *Thing("Rope").GetComponent<Animator>();
    Carry("Rope", {7, 2, 0});
    Step(40);
    EXPECT_TRUE(rope.GetBool("OnGround"));
    Press(0, Thing("Rope").Position() + Vector3(0, 0.2f, 0));
    EXPECT_FALSE(rope.GetBool("OnGround"));
    Lift(0, 40);

    RopeJump& toy = *Thing("Rope").GetComponent<RopeJump>();
    toy.ApplyMountVisual(Thing("Body/Arm/RightArm3 1"));
    EXPECT_TRUE(Thing("Body/Arm/Body1/Rope/Particle1").IsActive());
    EXPECT_TRUE(Thing("Body/Arm/Body1/Rope/Particle2").IsActive());
    EXPECT_TRUE(Thing("Body/Arm/Body1/Rope").GetComponent<AudioSource>()->IsPlaying());
    toy.ResetVisual(Thing("Body/Arm/RightArm3 1"));
    EXPECT_FALSE(Thing("Body/Arm/Body1/Rope/Particle1").IsActive());
}

TEST_F(Toys, TheHookTakesTheRopeFromTwoUnitsAway) {
    StartWith(kHandToys);
    Carry("Rope", {11 - 1.6f, 3, 0});
    Step(25);
    EXPECT_EQ(Thing("Hook/Rope").Parent(), At("App/Building/Floor0/Hook"));
}

TEST_F(Toys, ACharacterJumpsOnTheTrampolineUntilItIsPickedUp) {
    StartWith(kRides);
    Carry("Kid", {10.5f, 1.5f, 0}, 1);
    Step(25);
    SceneObject& kid = Thing("Trampoline/Kid");
    const Kid& self = *kid.GetComponent<Kid>();
    EXPECT_TRUE(self.m_Locked);
    EXPECT_THAT(self.m_Poses, testing::ElementsAre("Jump"));
    EXPECT_TRUE(Thing("Trampoline/Particle1").IsActive());
    EXPECT_TRUE(Thing("Trampoline").GetComponent<Animator>()->GetBool("Jumping"));
    EXPECT_THAT(Sounds(), testing::Contains("game/Trampoline"));

    Press(0, kid.Position() + Vector3(0, 1, 0));
    EXPECT_FALSE(self.m_Locked);
    EXPECT_THAT(self.m_Poses, testing::IsEmpty());
    EXPECT_FALSE(Thing("Trampoline/Particle2").IsActive());
    EXPECT_FALSE(Thing("Trampoline").GetComponent<Animator>()->GetBool("Jumping"));
    EXPECT_EQ(kid.Parent(), At("App/Building/Floor0"));
    MoveTo(0, Vector3(4, 2, 0), 10);
    Lift(0, 40);
    EXPECT_NEAR(kid.Position().y, 0.9f, 0.05f);

    // A character whose animation is held elsewhere is not taken.
    kid.GetComponent<Kid>()->m_Locked = true;
    Carry("Kid", {10.5f, 1.5f, 0}, 1);
    Step(25);
    EXPECT_EQ(kid.Parent(), At("App/Building/Floor0"));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(Toys, ASkateboardPutsItsRiderIntoTheRideWhileItSlides) {
    StartWith(kRides);
    InertableObject& board = *Thing("Board").GetComponent<InertableObject>();
    const Kid& rider = *Thing("Rider").GetComponent<Kid>();
    const ParticleSystem& spray = *Thing("Board/Particle2").GetComponent<ParticleSystem>();
    const Vector3 at(PixelOf(Thing("Board").Position()), 0);
    for (const Ref<InteractableObject>& each : Thing("Board").GetComponents<InteractableObject>()) each->ActionDown(at);
    for (const float sample : {1.0f, 1.0f, 1.0f, 1.0f}) board.AddDragPower(sample);
    for (const Ref<InteractableObject>& each : Thing("Board").GetComponents<InteractableObject>()) each->ActionUp(at);
    Step();
    EXPECT_THAT(rider.m_Poses, testing::ElementsAre("SkateRide"));
    EXPECT_TRUE(spray.IsEmitting());
    Step(120);
    EXPECT_THAT(rider.m_Poses, testing::IsEmpty());
    EXPECT_FALSE(spray.IsEmitting());
}

}  // namespace
}  // namespace topsy
