/*
 * Checks how curves written as text are evaluated, and how a clip player turns tracks and events
 * into changes of a scene. The fixture writes a clip file before it starts the scene that names
 * it. A step is a frame of 0.02 s, and the expected poses are counted from that.
 */
#include "engine/animation/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

TEST(Curves, PassThroughTheirKeysInTheGivenManner) {
    // Keys without an ease are joined smoothly: at 0.5 of 2 s, u is 0.25 and 3uu - 2uuu is
    // 0.15625, which times 4 gives 0.625. Times outside the keys give the end values. A key
    // written as a list is value, slope in, slope out, so the last case is 0.5 + 4/8 + 4/8 = 1.5.
    const struct {
        const char* written;
        float time;
        float value;
    } cases[]{
        {"{0: 0, 2: 4, ease: Linear}", 0.5f, 1},
        {"{0: 0, 2: 4}", 0.5f, 0.625f},
        {"{0: 0, 2: 4}", -1, 0},
        {"{0: 0, 2: 4}", 9, 4},
        {"{0: 0, 1: 1, 2: 1, 3: 5}", 1.5f, 1},
        {"{0: 0, 1: 1, 2: 2}", 0.5f, 0.375f},
        {"{0: 3, 1: 7, ease: Step}", 0.99f, 3},
        {"{0: [0, 0, 4], 1: [1, -4, 0]}", 0.5f, 1.5f},
    };
    for (const auto& [written, time, value] : cases) {
        EXPECT_FLOAT_EQ(ReadAs<Curve>(Data::Parse(written, "")).Evaluate(time), value) << written << " at " << time;
    }
    EXPECT_EQ(Curve::Identity().Evaluate(0.3f), 0.3f);
}

class Clips : public ProbeStage {
protected:
    Clips() {
        Write("animation/toy/wave.yaml", R"(
tracks:
  Arm:
    at: {0: [0, 0], 1: [2, 4], ease: Linear}
    rotation: {0: 0, 1: 400, ease: Linear}
    alpha: {0: 1, 1: 0, ease: Linear}
    sprite: {0: test/disc, 0.49: test/red}
  Arm/Spark:
    active: {0: false, 0.49: true}
events: [{time: 0, call: Count, with: 1}, {time: 1, call: Count, with: 2}]
)");
        Start(R"(
- name: Toy
  components:
    - Probe
    - ClipPlayer:
        autoplay: false
        clips:
          - toy/wave
          - {name: hold, tracks: {Arm: {x: 10}}}
          - {name: tick, loop: true, length: 0.1, events: [{time: 0, call: Ring}]}
  children: [{name: Arm, at: [0, 0, -3], sprite: test/square, color: "#0000ff", children: [{name: Spark}]}]
)");
        player_ = The<ClipPlayer>("Toy");
        arm_ = At("Toy/Arm");
    }

    Ref<ClipPlayer> player_;
    Ref<SceneObject> arm_;
};

TEST_F(Clips, DriveOnlyTheirOwnChannelsAndLeaveTheLastPose) {
    const SpriteRenderer& picture = The<SpriteRenderer>("Toy/Arm");
    player_->Play();
    // Frame 24 ends at 0.48 s, just before the keys at 0.49, and frame 25 at 0.5 s, halfway along
    // the linear tracks. The depth of -3 and the blue stay, since no track writes them.
    Step(24);
    EXPECT_EQ(picture.sprite->name, "test/disc");
    EXPECT_FALSE(At("Toy/Arm/Spark").IsActive());
    Step();
    EXPECT_THAT(arm_->LocalPosition(), IsNear(Vector3(1, 2, -3)));
    EXPECT_THAT(arm_->LocalAngles(), IsNear(Vector3(0, 0, 200)));
    EXPECT_THAT((std::array{picture.color.r, picture.color.a}), ElementsAre(0, FloatNear(0.5f, 1e-4f)));
    EXPECT_EQ(picture.sprite->name, "test/red");
    EXPECT_TRUE(At("Toy/Arm/Spark").IsActive());

    Step(30);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(arm_->LocalPosition(), Vector3(2, 4, -3));
    EXPECT_EQ(Journal({"count"}), "Toy.count 1, Toy.count 2");
}

TEST_F(Clips, TimeAndSpeedCanBeSet) {
    ClipPlayer::State& wave = player_->Get("wave");
    wave.speed = 0;
    wave.time = 0.25f;
    player_->Play("wave");
    Step(10);
    EXPECT_FLOAT_EQ(arm_->LocalPosition().y, 1);

    // Disabled frames take no clip time. Five frames at speed -2 then lead from 0.25 s to 0.05,
    // where y is 0.2, and two more pass zero, which ends the clip.
    wave.speed = -2;
    player_->SetEnabled(false);
    Step(10);
    player_->SetEnabled(true);
    Step(5);
    EXPECT_NEAR(arm_->LocalPosition().y, 0.2f, 1e-4);
    Step(2);
    EXPECT_FALSE(wave.playing);
}

TEST_F(Clips, CrossFadeAndThenDropTheOldClip) {
    player_->Get("wave").speed = 0;
    player_->Get("wave").time = 1;
    player_->Play("wave");
    // After 0.1 of the 0.4 s the new clip weighs 0.25, so x is 2 + 0.25 * (10 - 2) = 4. At speed 0
    // the old clip cannot run out by itself; the fade must drop it.
    player_->CrossFade("hold", 0.4f);
    Step(5);
    EXPECT_NEAR(arm_->LocalPosition().x, 4, 1e-4);
    Step(16);
    EXPECT_EQ(arm_->LocalPosition().x, 10);
    EXPECT_FALSE(player_->IsPlaying());
}

TEST_F(Clips, ALoopsEventComesOnceARoundAndMayDestroyThePlayer) {
    player_->Play("tick");
    // These 9.96 s hold one event at the start and 99 at the wraps. The next is due at 10 s, and
    // its handler destroys the object from inside the player's own call.
    Step(498);
    EXPECT_EQ(std::ranges::count(Probe::journal, "Toy.ring"), 100);
    Probe::plans["Toy.ring"] = [](Probe& probe) { DestroyNow(probe.Object()); };
    Step(10);
}

TEST_F(Clips, ThatDoNotFitAreErrorsAtLoad) {
    const std::pair<std::string, const char*> cases[]{
        {"ClipPlayer: {clips: [toy/wave]}", "finds nothing to drive at 'Arm'"},
        {"ClipPlayer: {clips: [tracks: {.: {alpha: 1}}]}", "finds nothing to drive at '.'"},
        {"ClipPlayer: {clips: [tracks: {.: {width: 1}}]}", "cannot drive 'width'"},
        {"ClipPlayer: {clips: [tracks: {.: {x: {1: 0, 0.5: 1}}}]}", "keys must rise"},
        {"Animator: {machine: {layers: [{states: {A: }, transitions: [to: B]}]}}", "unknown state 'B'"},
        {"Animator: {machine: {layers: [{states: {A: }, transitions: [{to: A, when: Go}]}]}}",
         "unknown parameter 'Go'"},
    };
    int number = 0;
    for (const auto& [component, message] : cases) {
        const std::string name = std::to_string(++number);
        // The component is on the third line, hence the 3 in the expected message.
        Write("scenes/" + name + ".yaml", "- name: A\n  components:\n    - " + component);
        EXPECT_FALSE(Scenes::LoadNow(name));
        EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr(name + ".yaml:3: "), HasSubstr(message))));
    }
}

}  // namespace
}  // namespace topsy
