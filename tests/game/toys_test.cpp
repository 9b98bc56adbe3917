/*
 * Carries toys with simulated fingers and checks how they land, mount and react. One fixture
 * covers a basketball hoop, balls and a hockey puck; the other adds a character who wears, holds
 * or rides the toy. A test loads its scene first, then carries something and steps until the
 * flight, fall or snap should be over. Sound, animator flags, particles, parent and the
 * character's animation lock are read to see that a toy starts and stops as a whole.
 */
#include "game/objects/toys.h"
#include "character_stage.h"
#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "game/core/objects/inertable_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

// The two balls differ in width, 0.5 against 0.7, which decides whether the hoop takes them. The
// hoop's zone spans x 7.2 to 8.8 and y 3.2 to 4.8. The ice covers x 20 to 24 on layer 11; the puck
// can land on it because its gravity mask holds both Ground and 11, while its rotation rule names
// 11 alone.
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

class Toys : public PlayStage {
protected:
    // Has to come first in a test. The step runs the start of the components, and the sounds made
    // by then are thrown away.
    void StartWith(std::string_view things) {
        StartPlay(things);
        Step();
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }

    /// Picks the thing up by its middle, carries it until it stands at `to`, and lets it go there.
    void Carry(std::string_view path, Vector3 to, float grip = 0.2f) {
        // These things have their origin at the bottom, so the finger presses a little higher to
        // hit the collider. For the Ball that collider reaches from 0 to 0.5 above its position.
        const Vector3 lift(0, grip, 0);
        Press(0, Thing(path).Position() + lift);
        Step(15);
        // The finger does not end at `to` itself: adding the grip and taking off the pick offset
        // puts the thing's own origin there. The offset is read after the press, since it belongs
        // to the current pick.
        MoveTo(0, to + lift - Thing(path).GetComponent<MovingObject>()->m_PickOffset, 10);
        Lift(0);
    }
};

TEST_F(Toys, ASmallBallFliesIntoTheBasketAndALargeOneOnlyFalls) {
    StartWith(kGym);
    // 0.4 to the right of the hoop's centre and 0.4 below it, still inside the zone.
    Carry("Ball", {8.4f, 3.6f, 0});
    Sounds();
    // Gravity is off during the flight, otherwise the ball would fall while it is being drawn to
    // the basket.
    EXPECT_FALSE(Thing("Ball").GetComponent<GravityObject>()->m_UseGravity);
    // The flight takes about 0.4 s: nothing is heard after 19 steps (0.38 s), and the ball has
    // arrived at x 8 after 21 (0.42 s).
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

    // Let go at the same spot, the wide ball simply falls. It started 0.4 from the hoop's centre
    // line, and staying more than 0.2 away shows that it was not drawn in.
    Carry("BigBall", {8.4f, 3.6f, 0});
    Step(5);
    EXPECT_TRUE(Thing("BigBall").GetComponent<GravityObject>()->m_IsFalling);
    EXPECT_GT(std::abs(Thing("BigBall").Position().x - 8), 0.2f);
}

TEST_F(Toys, ABallHeldInTheHoopStillGoesInWhenSomethingElsePassesThrough) {
    StartWith(kGym);
    const Vector3 lift(0, 0.2f, 0);
    // One finger holds the big ball in the hoop, a second brings the small one; the big one is taken out again.
    Press(1, Thing("BigBall").Position() + lift);
    MoveTo(1, {8, 4, 0}, 4);
    Press(0, Thing("Ball").Position() + lift);
    MoveTo(0, Vector3(8.4f, 3.6f, 0) + lift - Thing("Ball").GetComponent<MovingObject>()->m_PickOffset, 4);
    // The big ball leaves the zone while the small one is still held inside. That exit must not
    // make the hoop forget the ball that remains.
    MoveTo(1, {3, 2.5f, 0}, 4);
    Lift(0, 25);
    Lift(1);
    // The sounds of picking up were not cleared here, so the test asks only that BallIn is among
    // them.
    EXPECT_THAT(Sounds(), testing::Contains("game/BallIn"));
    EXPECT_NEAR(Thing("Ball").Position().x, 8, 0.05f);
}

TEST_F(Toys, APuckLiesFlatExceptOnTheIce) {
    StartWith(kGym);
    SceneObject& puck = Thing("Puck");
    RotateOnGroundHockey& rule = *puck.GetComponent<RotateOnGroundHockey>();
    // x 18 is beside the ice and gives the rule's angle of 0; x 22 is the middle of the ice, where
    // the puck keeps its 40 degrees.
    for (const auto& [x, angle] : {std::pair{18.0f, 0.0f}, std::pair{22.0f, 40.0f}}) {
        // The landing before may have flattened the puck, so the tilt is set again for each pass.
        puck.SetAngles({0, 0, 40});
        puck.SetPosition({x, 3, 0});
        // SetPosition involves no finger and no release, so the fall is started by hand.
        puck.GetComponent<GravityObject>()->ApplyGravity(false);
        Step(40);
        EXPECT_NEAR(puck.Angles().z, angle, 1e-3f) << x;
    }
    // Over nothing at all it lies flat too.
    puck.SetAngles({0, 0, 40});
    // The puck still rests on the ice at x 22 from the last pass. Layer 12 is used by nothing in
    // kGym, so the new mask leaves no ground beneath it, and Rotate() is called without a fall.
    puck.GetComponent<GravityObject>()->m_Mask = LayerMask::Of(12);
    rule.Rotate();
    EXPECT_NEAR(puck.Angles().z, 0, 1e-3f);
}

// The animators have one empty state each, because the tests read just their flags and whether
// they are enabled. The Hook's zone is 5 wide, from x 11.5 to 16.5, and accepts the rope through
// m_SnapName, which equals the object's name.
constexpr std::string_view kHandToys = R"(
- name: Hoop
  at: [4, 0.9]
  sprite: toys/ball
  components:
    - BoxCollider: {size: [0.8, 0.8], offset: [0, 0.4]}
    - ObjectBottom
    - AudioSource: {clip: test/Ding, loop: true}
    - Animator: {machine: {parameters: {InHands: false}, layers: [{states: {Idle: }}]}}
    - Circle: {m_Type: RightHand, m_AnimationStateName: Hoop}
- name: Rope
  at: [6, 0.9]
  sprite: toys/ball
  components:
    - BoxCollider: {size: [0.6, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - AudioSource: {clip: test/Ding, loop: true}
    - Animator: {machine: {parameters: {InHands: false, OnGround: false}, layers: [{states: {Idle: }}]}}
    - Snapper
    - RopeJump: {m_Type: RightHand, m_LockAnimation: true}
  children: [{name: Particle1, active: false}, {name: Particle2, active: false}]
- {name: Hook, at: [14, 3], components: [BoxCollider: {size: [5, 3], zone: true}, JumpRopeHolder: {m_SnapName: Rope}]}
)";

/// The toys that characters hold, jump on and ride.
class CharacterToys : public CharacterStage {
protected:
    // Gives the world position of a hand, to be used as the goal of a carry. The name must exist
    // under the character, as the result of Find is not checked.
    Vector3 HandOf(Character& kid, std::string_view hand = kHand) { return kid.Object().Find(hand)->Position(); }
};

TEST_F(CharacterToys, AGloveIsMirroredForEachHand) {
    StartWith(Kid("Kid", 10) +
              Thing("Glove", "BaseBallGlove", 4, 0.9f,
                    "m_Type: RightHand, m_Position: [0.1, 0.2, 0.3], m_Rotation: [0, 0, 20], m_Scale: [1, 1, 1]"));
    Character& kid = KidOf("Kid");
    const Ref<SceneObject> it = Floor0("Glove");
    BaseBallGlove& glove = *it->GetComponent<BaseBallGlove>();
    // Mounts without a carry, to look at the placement alone. The left hand negates the whole
    // position, flips the scale in x and y and keeps the turn of 20 degrees.
    glove.ApplyMountVisual(Trigger(kid, kLeftHand));
    EXPECT_THAT(it->LocalScale(), IsNear(Vector3(-1, -1, 1)));
    EXPECT_THAT(it->LocalPosition(), IsNear(Vector3(-0.1f, -0.2f, -0.3f)));
    EXPECT_NEAR(it->LocalAngles().z, 20, 1e-3f);
    // The right hand keeps x but still flips y and z, and turns the other way: -20 degrees reads
    // back as 340. It runs straight after the left hand, so the result must come from the
    // configured values and not add to the earlier mirroring.
    glove.ApplyMountVisual(Trigger(kid, kHand));
    EXPECT_THAT(it->LocalScale(), IsNear(Vector3(1, -1, 1)));
    EXPECT_THAT(it->LocalPosition(), IsNear(Vector3(0.1f, -0.2f, -0.3f)));
    EXPECT_NEAR(it->LocalAngles().z, 340, 1e-3f);
    EXPECT_TRUE(glove.m_IsMounted);
}

TEST_F(CharacterToys, AHulaHoopLiesSquashedAndSpinsWithItsSoundInAHand) {
    StartWith(Kid("Kid", 10) + std::string(kHandToys));
    Character& kid = KidOf("Kid");
    SceneObject& hoop = *Floor0("Hoop");
    Carry(hoop, {3, 2, 0});
    // 0.8 s for the hoop to fall and lie down. On the ground it is squashed and its animator is
    // off.
    Step(40);
    EXPECT_THAT(hoop.LocalScale(), IsNear(Circle::kLyingScale));
    Animator& spin = *hoop.GetComponent<Animator>();
    EXPECT_FALSE(spin.IsEnabled());

    Carry(hoop, HandOf(kid));
    Step();
    // An ASSERT, because the checks below mean nothing unless the hoop is mounted. It was released
    // at the hand, yet it hangs from Body1.
    ASSERT_TRUE(hoop.GetComponent<Circle>()->m_IsMounted);
    EXPECT_EQ(hoop.Parent(), kid.Object().Find("Body1")) << "the body carries it";
    EXPECT_TRUE(spin.IsEnabled());
    EXPECT_TRUE(spin.GetBool("InHands"));
    EXPECT_TRUE(hoop.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_EQ(kid.m_Animator->StateName(1), "Hoop");

    Press(0, hoop.Position() + Vector3(0, 0.2f, 0));
    // The press alone restores the full scale, before any movement.
    EXPECT_THAT(hoop.LocalScale(), IsNear(Vector3(1)));
    MoveTo(0, {4, 3, 0}, 10);
    Lift(0, 40);
    EXPECT_FALSE(spin.IsEnabled());
    EXPECT_FALSE(spin.GetBool("InHands"));
    EXPECT_FALSE(hoop.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CharacterToys, ARopeKnowsTheGroundShowsItsSparklesWhenHeldAndHangsOnItsHook) {
    StartWith(Kid("Kid", 10) + std::string(kHandToys));
    Character& kid = KidOf("Kid");
    SceneObject& rope = *Floor0("Rope");
    const Animator& animator = *rope.GetComponent<Animator>();
    Carry(rope, {7, 2, 0});
    Step(40);
    // OnGround follows the landing, and must be cleared again once the rope is in a hand.
    EXPECT_TRUE(animator.GetBool("OnGround"));

    Carry(rope, HandOf(kid));
    Step();
    ASSERT_TRUE(rope.GetComponent<RopeJump>()->m_IsMounted);
    EXPECT_FALSE(animator.GetBool("OnGround"));
    EXPECT_TRUE(rope.Find("Particle1")->IsActive());
    EXPECT_TRUE(rope.Find("Particle2")->IsActive());
    EXPECT_TRUE(rope.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(kid.m_LockedAnimation);

    // Off the hand and onto the hook, from further than an ordinary holder reaches.
    Carry(rope, {14 - 1.6f, 3, 0});
    Step(25);
    EXPECT_EQ(rope.Parent(), Floor0("Hook"));
    // Moving to the hook ends everything the hand had started: the sparkles go out and the
    // character's animation is unlocked.
    EXPECT_FALSE(rope.Find("Particle1")->IsActive());
    EXPECT_FALSE(kid.m_LockedAnimation);
}

// The trampoline's zone spans x 13 to 15 and y 0.9 to 2.9. The skateboard takes its rider through
// the Seat child, a separate snapper, and its particles start with emission off, so that any spray
// seen later was switched on by the ride.
constexpr std::string_view kRides = R"(
- name: Trampoline
  at: [14, 0.9]
  components:
    - BoxCollider: {size: [2, 2], offset: [0, 1], zone: true}
    - Animator: {machine: {parameters: {Jumping: false}, layers: [{states: {Idle: }}]}}
    - Trampoline: {m_SnapTags: [Character], m_StateName: Jump, m_Emotion: Laugh, m_CanOrder: false}
  children: [{name: Particle1, active: false}, {name: Particle2, active: false}]
- name: Board
  at: [4, 0.9]
  sprite: toys/ball
  components:
    - BoxCollider: {size: [0.8, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - SkateRide
    - InertableObject
  children:
    - {name: Particle2, components: [ParticleSystem: {sprites: [test/disc], emission: false}]}
    - name: Seat
      layer: Untouchable
      components:
        - BoxCollider: {size: [1.6, 2], offset: [0, 1], zone: true}
        - AnimationSnapper: {m_SnapTags: [Character], m_StateName: Sit, m_MinDistance: 2, m_CanOrder: false}
)";

TEST_F(CharacterToys, ACharacterJumpsOnTheTrampolineUntilItIsPickedUp) {
    StartWith(Kid("Kid", 8) + std::string(kRides));
    Character& kid = KidOf("Kid");
    // Half a unit off the trampoline's centre but inside its zone.
    Carry(kid.Object(), {14.5f, 1.5f, 0});
    Step(25);
    ASSERT_EQ(kid.Object().Parent(), Floor0("Trampoline"));
    EXPECT_TRUE(kid.m_LockedAnimation);
    EXPECT_EQ(kid.m_Animator->StateName(1), "Jump");
    EXPECT_TRUE(Floor0("Trampoline/Particle1")->IsActive());
    EXPECT_TRUE(Floor0("Trampoline")->GetComponent<Animator>()->GetBool("Jumping"));
    EXPECT_THAT(Sounds(), testing::Contains("game/Trampoline"));
    // The emotion is checked 0.4 s after the other effects, as it need not come with the snap
    // itself.
    Step(20);
    EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Laugh);

    // Everything checked up to the next MoveTo has to happen with the press, as no step is
    // requested in between: the lock, the sparkles, the Jumping flag and the parent are all given
    // back.
    Press(0, kid.Object().Position() + Vector3(0, 1, 0));
    EXPECT_FALSE(kid.m_LockedAnimation);
    EXPECT_FALSE(Floor0("Trampoline/Particle2")->IsActive());
    EXPECT_FALSE(Floor0("Trampoline")->GetComponent<Animator>()->GetBool("Jumping"));
    EXPECT_EQ(kid.Object().Parent(), World::Find("App/Building/Floor0"));
    MoveTo(0, Vector3(5, 2, 0), 10);
    Lift(0, 40);
    EXPECT_NE(kid.m_Animator->StateName(1), "Jump");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CharacterToys, ACharacterWhoseAnimationIsHeldIsNotTakenByTheTrampoline) {
    StartWith(Kid("Kid", 8) + std::string(kRides));
    Character& kid = KidOf("Kid");
    // Set by hand to put the character in the state of one already held by another animation. The
    // trampoline must then neither take it as a child nor start animating.
    kid.m_LockedAnimation = true;
    Carry(kid.Object(), {14.5f, 1.5f, 0});
    Step(25);
    EXPECT_NE(kid.Object().Parent(), Floor0("Trampoline"));
    EXPECT_FALSE(Floor0("Trampoline")->GetComponent<Trampoline>()->m_Animating);
}

TEST_F(CharacterToys, ASkateboardPutsItsRiderIntoTheRideWhileItSlides) {
    StartWith(Kid("Kid", 8) + std::string(kRides));
    Character& kid = KidOf("Kid");
    SceneObject& board = *Floor0("Board");
    Carry(kid.Object(), board.Position() + Vector3(0.3f, 0.3f, 0));
    Step(25);
    ASSERT_EQ(kid.Object().Parent(), Floor0("Board/Seat"));
    const ParticleSystem& spray = *board.Find("Particle2")->GetComponent<ParticleSystem>();
    InertableObject& slide = *board.GetComponent<InertableObject>();
    const Vector3 at(PixelOf(board.Position()), 0);
    // Replays a drag without a finger: every interactable component on the board gets the press,
    // the slide is fed four samples of power, and then each gets the release. The power has to
    // come between the two, as it does in a real drag.
    for (const Ref<InteractableObject>& each : board.GetComponents<InteractableObject>()) each->ActionDown(at);
    for (const float sample : {1.0f, 1.0f, 1.0f, 1.0f}) slide.AddDragPower(sample);
    for (const Ref<InteractableObject>& each : board.GetComponents<InteractableObject>()) each->ActionUp(at);
    // Read soon after the release, while the board still slides. The 120 steps further down give
    // it 2.4 s to come to rest, after which the spray and the rider's ride state must be off.
    Step(3);
    EXPECT_EQ(kid.m_AnimationStateName, "SkateRide");
    EXPECT_TRUE(kid.m_AnimationStateValue);
    EXPECT_TRUE(spray.IsEmitting());
    Step(120);
    EXPECT_FALSE(spray.IsEmitting());
    EXPECT_FALSE(kid.m_AnimationStateValue);
}

}  // namespace
}  // namespace topsy
