/*
 * Plays a small state machine on a doll and reads the height, position and angle of its leg after
 * a number of frames. The constructor writes the machine first and then starts a scene that refers
 * to it. The leg rests at height 1 and angle -10. A frame lasts 0.02 seconds, so a fade of 0.2
 * takes ten. The second and third layer have weight 0 until a test raises it.
 */
#include "engine/animation/animator.h"

#include "drive/allocations.h"
#include "support/probe.h"

namespace topsy {
namespace {

class Animators : public ProbeStage {
protected:
    Animators() {
        Write("animation/body.yaml", R"(
parameters: {Sit: false, Jump: trigger, Index: 0, Across: 0, Up: 0}
layers:
  - states:
      Idle:
      Sitting: {clip: {tracks: {Leg: {y: 3}}}}
      Dancing: {clip: {loop: true, tracks: {Leg: {x: {0: 0, 1: 1, ease: Linear}}}}, speed: 2}
      Jumping: {clip: {tracks: {Leg: {y: {0: 1, 0.2: 9}}}, events: [{time: 0.1, call: Ring}]}}
    transitions:
      - {to: Jumping, when: Jump, fade: 0}
      - {from: Jumping, to: Idle, fade: 0}
      - {from: Idle, to: Sitting, when: Sit, fade: 0.2}
      - {from: Sitting, to: Idle, when: not Sit, fade: 0.2}
      - {from: [Idle, Sitting], to: Dancing, when: [Index == 2, Across < 0.5], fade: 0}
  - weight: 0
    states:
      Reach: {clip: {tracks: {Leg: {y: 11}}}}
      Stretch: {clip: {tracks: {Leg: {y: {0: 11, 0.5: 12}}}}}
    transitions:
      - {from: Stretch, to: Reach, fade: 0}
  - weight: 0
    additive: true
    states:
      Drag:
        blend: Across
        at:
          -1: {clip: {tracks: {Leg: {rotation: -40}}}}
          1:
            blend: Up
            at:
              0: {clip: {tracks: {Leg: {rotation: 40}}}}
              1: {clip: {tracks: {Leg: {rotation: 80}}}}
)");
        Start(
            "[{name: Doll, components: [Probe, Animator: {machine: body}], children: [{name: Leg, at: [5, 1], "
            "rotation: -10}]}]");
        animator_ = The<Animator>("Doll");
        leg_ = At("Doll/Leg");
    }

    float HeightAfter(int frames) {
        Step(frames);
        // Rounded to thousandths, so that the tests can compare exactly.
        return std::round(leg_->LocalPosition().y * 1000) / 1000;
    }

    Ref<Animator> animator_;
    Ref<SceneObject> leg_;
};

TEST_F(Animators, FadeBetweenStatesAlsoWhenInterruptedAndReturnToRest) {
    animator_->SetBool("Sit", true);
    // Halfway through the ten frames of the fade from 1 to 3.
    EXPECT_EQ(HeightAfter(5), 2);
    EXPECT_TRUE(animator_->IsInTransition(0));
    animator_->SetBool("Sit", false);
    // The new fade starts from the 2 that the leg has reached, not from Sitting's 3, and halfway
    // from there to 1 is 1.5.
    EXPECT_EQ(HeightAfter(5), 1.5f);
    EXPECT_EQ(HeightAfter(5), 1);
    EXPECT_FALSE(animator_->IsInTransition(0));

    // At rest the leg is the game's to move.
    leg_->SetLocalPosition({5, -1, 0});
    EXPECT_EQ(HeightAfter(5), -1);
    animator_->SetBool("Sit", true);
    // Halfway from where the game left it, -1, to 3.
    EXPECT_EQ(HeightAfter(5), 1);
}

TEST_F(Animators, ATriggerIsTakenOnceAndAStateWithoutConditionsLeadsOnWhenItEnds) {
    animator_->SetTrigger("Jump");
    EXPECT_EQ(HeightAfter(5), 5);
    At("Doll").SetActive(false);
    Step(50);
    At("Doll").SetActive(true);
    // The 50 frames spent inactive do not count: five more reach the clip's end at 0.2 seconds,
    // and the next one leaves for Idle.
    EXPECT_EQ(HeightAfter(5), 9);
    EXPECT_EQ(HeightAfter(1), 1);
    Step(50);
    EXPECT_EQ(animator_->StateName(0), "Idle");
    // One ring in all, so the trigger was used up and the clip did not play again.
    EXPECT_EQ(Journal({"ring"}), "Doll.ring");

    animator_->Play("Jumping");
    EXPECT_EQ(HeightAfter(5), 5);
    EXPECT_THROW(animator_->Play("Flying"), std::invalid_argument);
    EXPECT_THROW(animator_->SetBool("Fly", true), std::invalid_argument);
}

TEST_F(Animators, TakeTheFirstTransitionThatLeadsFromTheStateAndHolds) {
    animator_->SetBool("Sit", true);
    animator_->SetTrigger("Jump");
    Step(1);
    // Sit and Jump both hold, and the transition for Jump is listed first.
    EXPECT_EQ(animator_->StateName(0), "Jumping");
    // The trigger's transition comes from every state but the one it leads to, so it waits.
    animator_->SetTrigger("Jump");
    Step(1);
    EXPECT_EQ(animator_->StateName(0), "Jumping");
    EXPECT_TRUE(animator_->GetBool("Jump"));

    animator_->Play("Sitting");
    // If still set, the trigger would win over the transition to Dancing.
    animator_->SetBool("Jump", false);
    animator_->SetInteger("Index", 2);
    Step(1);
    EXPECT_EQ(animator_->StateName(0), "Dancing");
    animator_->SetBool("Sit", false);
    Step(5);
    EXPECT_EQ(animator_->StateName(0), "Dancing");
}

TEST_F(Animators, LoopAtTheirSpeedWithoutAllocating) {
    animator_->SetInteger("Index", 2);
    animator_->speed = 0.5f;
    Step(60);
    // Clip speed 2 times animator speed 0.5 is 1, so 60 frames are 1.2 seconds and wrap to 0.2 of
    // the loop.
    EXPECT_NEAR(leg_->LocalPosition().x, 0.2f, 1e-3);
    const std::int64_t before = AllocationCount();
    animator_->Advance(0.02f);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(Animators, LayersCountByTheirWeightAndBlendsByTheirParameters) {
    animator_->SetBool("Sit", true);
    animator_->SetLayerWeight(1, 0.25f);
    // Sitting's 3 moves a quarter of the way to Reach's 11.
    EXPECT_EQ(HeightAfter(20), 5);

    animator_->SetLayerWeight(2, 0.5f);
    // Half the blended angle is added to the resting -10. Across 0.5 lies three quarters of the
    // way from -40 to 40, at 20, which gives 0. Across -3 is held at -1, which gives -30, read as
    // 330. Up 0.5 blends 40 and 80 to 60, which gives 20.
    for (const auto& [across, up, angle] : {std::tuple(0.5f, 0.0f, 0.0f), {-3, 1, 330}, {1, 0.5f, 20}}) {
        animator_->SetFloat("Across", across);
        animator_->SetFloat("Up", up);
        Step();
        EXPECT_NEAR(leg_->LocalAngles().z, angle, 1e-3);
    }
    animator_->SetLayerWeight(2, 0);
    Step();
    EXPECT_NEAR(leg_->LocalAngles().z, 350, 1e-3);
}

TEST_F(Animators, ALayerOfNoWeightPlaysOnUnseen) {
    animator_->Play("Stretch");
    // 40 frames are 0.8 seconds, longer than the 0.5 that Stretch lasts.
    EXPECT_EQ(HeightAfter(40), 1) << "a layer of no weight moves nothing";
    EXPECT_EQ(animator_->StateName(1), "Reach") << "its state has ended and left by its exit";
    animator_->SetLayerWeight(1, 1);
    EXPECT_EQ(HeightAfter(1), 11);
}

}  // namespace
}  // namespace topsy
