/*
 * Runs small scene behaviours on a played stage, frame by frame, and checks where things end up. A
 * stage test writes its objects as scene text, starts play, steps a number of frames and then
 * reads positions, angles, scales or component fields. The numbers rest on a frame of 0.02
 * seconds, so 50 steps are one second. ScaleByAngle and Splice are plain functions and are tested
 * without a stage.
 */
#include "game/objects/visual_behaviours.h"
#include "engine/core/time.h"
#include "game/core/building/camera_controll.h"
#include "play_stage.h"

namespace topsy {
namespace {

class VisualBehaviours : public PlayStage {
protected:
    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }
};

TEST_F(VisualBehaviours, ACloudFollowsTheCameraWithinTheFloorOnlyWhileItMayMove) {
    StartPlay("- {name: Cloud, at: [12, 5, 8], components: [CameraAlign: {m_OffsetX: -2}]}");
    Step(2);
    SceneObject& eye = At("Rig/Main Camera");
    CameraControll& camera = *App::Instance->m_Camera;
    // With the offset of -2, a camera at 20 puts the cloud at 18. At 1 the sum is -1, held to 0,
    // and at 40 it is 38, held to 32.
    for (const auto& [x, expected] : {std::pair{20.0f, 18.0f}, std::pair{1.0f, 0.0f}, std::pair{40.0f, 32.0f}}) {
        eye.SetPosition({x, 3, -10});
        Step();
        EXPECT_THAT(Thing("Cloud").Position(), IsNear(Vector3(expected, 5, 8))) << x;
    }
    camera.m_EnabledMovement = false;
    eye.SetPosition({20, 3, -10});
    Step();
    // The camera at 20 would give 18 again, so 32, left from the last case, shows that the cloud
    // stood still.
    EXPECT_NEAR(Thing("Cloud").Position().x, 32, 1e-3f);
}

TEST_F(VisualBehaviours, ThingsHideAndGoAfterTheirDelays) {
    StartPlay(R"(
- {name: Hint, components: [DeactivateAfterDelay]}
- {name: Puff, components: [DestroyAfterDelay]}
)");
    Step();
    EXPECT_TRUE(Thing("Hint").IsActiveSelf());
    Step();
    EXPECT_FALSE(Thing("Hint").IsActiveSelf()) << "the frame after its start";
    Step(47);
    // Still there after 49 frames and gone by 52: a delay of about one second.
    EXPECT_TRUE(World::Find("App/Building/Floor0/Puff"));
    Step(3);
    EXPECT_FALSE(World::Find("App/Building/Floor0/Puff"));
}

TEST_F(VisualBehaviours, ABalloonDriftsNeverToTheSamePlaceTwiceAndNotFirstToTheFirst) {
    StartPlay(R"(
- name: Balloon
  at: [0, 0]
  components: [RandomLocalTween: {m_Positions: [[0, 1], [0, 2], [1, 2]]}]
- {name: Alone, at: [3, 3], components: [RandomLocalTween: {m_Positions: [[5, 5]]}]}
)");
    Step();
    const RandomLocalTween& drift = *Thing("Balloon").GetComponent<RandomLocalTween>();
    EXPECT_NE(drift.m_LastIndex, 0);
    // A unit of rise or fall takes a second; from the start at height 0 the first place is 2 up.
    EXPECT_FLOAT_EQ(drift.m_Tween->duration, 2);
    std::vector<int> visits{drift.m_LastIndex};
    for (int frame = 0; frame < 50 * 30; ++frame) {
        Step();
        // A place is noted only when the index changes, so picking the same one twice would
        // shorten the list.
        if (drift.m_LastIndex != visits.back()) visits.push_back(drift.m_LastIndex);
    }
    EXPECT_GE(visits.size(), 8u);
    EXPECT_THAT(visits, testing::Contains(0));
    EXPECT_THAT(Thing("Alone").LocalPosition(), IsNear(Vector3(3, 3, 0))) << "one place is nowhere to go";
}

TEST_F(VisualBehaviours, SpinnersTurnAtTheirSpeed) {
    StartPlay(R"(
- {name: Ball, components: [Rotate: {m_SpeedY: 0, m_SpeedZ: 90}]}
- {name: Fan, rotation: 10, components: [RotatingElement: {m_Speed: -45}]}
)");
    // A second of frames, the first of which also sets them up.
    Step(50);
    EXPECT_NEAR(Thing("Ball").Angles().z, 90, 0.1f);
    // 10 - 45 is -35, which reads as 325.
    EXPECT_NEAR(Thing("Fan").LocalAngles().z, 325, 0.1f);
}

TEST(ScaleByAngle, IsWholeWhileFacingAndAFortyFifthSideways) {
    EXPECT_FLOAT_EQ(ScaleByAngle::ScaleFor(0), 1);
    EXPECT_FLOAT_EQ(ScaleByAngle::ScaleFor(2), 1);
    // 2 / 90 is 1 / 45; 400 gives 2 / 360, as if the angle stopped at a full turn.
    EXPECT_FLOAT_EQ(ScaleByAngle::ScaleFor(90), 1.0f / 45);
    EXPECT_FLOAT_EQ(ScaleByAngle::ScaleFor(400), 1.0f / 180);
}

TEST_F(VisualBehaviours, AScaleEasesToItsTargetAndStops) {
    StartPlay("- {name: Pop, scale: 0.2, components: [ScaleTarget: {m_Target: 1, m_Speed: 2}]}");
    Step(10);
    // The speed runs along the diagonal of the scale: 2 * 0.2 s is 0.4, shared by three equal axes
    // as 0.4 / sqrt(3), about 0.23 each.
    EXPECT_NEAR(Thing("Pop").LocalScale().x, 0.2f + 2 * 10 * 0.02f / std::sqrt(3.0f), 1e-3f);
    Step(40);
    EXPECT_THAT(Thing("Pop").LocalScale(), IsNear(Vector3(1)));
}

TEST_F(VisualBehaviours, TheFrameTimeLabelSettlesOnTheRealFrameTime) {
    StartPlay("- {name: Meter, components: [ShowFPS: {m_DeltaTime: 0.1}]}");
    Step(60);
    const ShowFPS& meter = *Thing("Meter").GetComponent<ShowFPS>();
    EXPECT_NEAR(meter.m_MiliSec, 20, 0.5f);
    EXPECT_NEAR(meter.m_FPS, 50, 1.5f);
}

TEST(Splice, SkipsTheFirstElements) {
    EXPECT_EQ(Extensions::Splice(std::vector{1, 2, 3}, 1), (std::vector{2, 3}));
    EXPECT_TRUE(Extensions::Splice(std::vector{1}, 3).empty());
}

}  // namespace
}  // namespace topsy
