/*
 * Drives one TweenAdaptive on a scene object frame by frame and checks when its delays, channels
 * and callbacks take effect. Calls are chained to set the tween up, Go starts it, and Step moves
 * time on by 0.02 s a frame. Callbacks write into notes_, so a test can check both that they ran
 * and in which order.
 */
#include "foundation/tween_adaptive.h"

#include "support/stage.h"

namespace topsy {
namespace {

class TweenAdaptiveTest : public Stage {
protected:
    TweenAdaptiveTest() {
        Start("[{name: Thing}]");
        tween_ = &TweenAdaptive::Begin(At("Thing"));
    }

    /// A callback that notes its name.
    Callback<> Note(std::string name) {
        // The name is captured by copy because the callback runs in a later Step, after Note has
        // returned.
        return {&At("Thing"), [this, name] { notes_.push_back(name); }};
    }

    TweenAdaptive* tween_;
    std::vector<std::string> notes_;
};

TEST_F(TweenAdaptiveTest, DelaysCountFramesThenGameTime) {
    tween_->DelayUpdateFrames(2).Delay(0.1f).StartMethod(Note("start")).Go();
    // The waits follow each other: 2 frames, then 0.1 / 0.02 = 5 frames. Nothing may be noted up
    // to frame 7, and the start comes in frame 8.
    Step(2);
    EXPECT_TRUE(notes_.empty());
    Step(5);  // 0.1 s at 0.02 s a frame
    EXPECT_TRUE(notes_.empty());
    Step();
    EXPECT_THAT(notes_, testing::ElementsAre("start"));
    EXPECT_FALSE(tween_->IsEnabled());
}

TEST_F(TweenAdaptiveTest, AChannelEasesOutAndFinishesNearItsTarget) {
    auto& position = tween_->New<LocalPositionTA>().Set({1, 0, 0}, 0.5f).SmoothOut(0.03f).FinishMethod(Note("channel"));
    // Next leads from the channel back to the tween, so this second FinishMethod belongs to the
    // whole tween and runs after the channel's own.
    position.Next().FinishMethod(Note("tween")).Go();
    int frames = 0;
    // The limit of 1000 frames turns a tween that never ends into a failed check instead of a
    // hang.
    while (tween_->IsEnabled() && frames < 1000) {
        Step();
        ++frames;
    }
    EXPECT_THAT(notes_, testing::ElementsAre("channel", "tween"));
    EXPECT_THAT(At("Thing").LocalPosition(), IsNear(Vector3(1, 0, 0)));
    // With 3 % of each frame taken from its time, the time would last 833 frames; the distance ends it far sooner.
    EXPECT_LT(frames, 400);
    // Asking again for a channel type that the tween already has gives the same channel, not a
    // second one.
    EXPECT_EQ(&tween_->New<LocalPositionTA>(), &position);
}

TEST_F(TweenAdaptiveTest, StopRunsNothingAndResetsTheDelays) {
    tween_->New<LocalPositionTA>().Set({1, 0, 0}, 1);
    tween_->Delay(5).FinishMethod(Note("finish")).Go();
    Step(3);
    tween_->Stop();
    // 300 frames are 6 s, as long as the 5 s delay and the 1 s channel together, so anything that
    // Stop had left running would show by now.
    Step(300);
    EXPECT_TRUE(notes_.empty());
    EXPECT_EQ(tween_->m_Delay, 0);
    tween_->FinishMethod(Note("empty")).Go();
    Step();
    EXPECT_THAT(notes_, testing::ElementsAre("empty"));
}

TEST_F(TweenAdaptiveTest, ScaleFlipsAMirroredAxisAtOnce) {
    At("Thing").SetLocalScale({-1, 1, 1});
    // Only the mirrored x axis differs from the target. Once it flips, nothing is left to move, so
    // the tween ends after one frame and not after its 1 s.
    tween_->New<LocalScaleTA>().Set({1, 1, 1}, 1);
    tween_->Go();
    Step();
    EXPECT_THAT(At("Thing").LocalScale(), IsNear(Vector3(1, 1, 1)));
    EXPECT_FALSE(tween_->IsEnabled());
}

TEST_F(TweenAdaptiveTest, RotationTurnsTheShortWay) {
    At("Thing").SetLocalAngles({0, 0, 350});
    tween_->New<LocalRotationTA>().Set({0, 0, 10}, 0.2f);
    tween_->Go();
    Step();
    // The short way from 350 to 10 is 20 degrees up through 360. The long way would pass below
    // 350, which the first frame already tells apart.
    const float first = At("Thing").LocalAngles().z;
    EXPECT_TRUE(first > 350 || first < 10) << first;
    Step(20);
    EXPECT_NEAR(At("Thing").LocalAngles().z, 10, 0.01f);
}

TEST_F(TweenAdaptiveTest, WorldPositionRunsItsFinishAndCallbacksMayAddChannels) {
    auto& world = tween_->New<PositionTA>().Set({0, 2, 0}, 0.1f);
    world.FinishMethod({&At("Thing"), [this] {
                            notes_.push_back("world");
                            // A channel is added while another is being finished. The tween has to
                            // bear this, and the finished channel must still note its end just
                            // once.
                            tween_->New<LocalScaleTA>();
                        }});
    tween_->Go();
    Step(30);
    EXPECT_THAT(notes_, testing::ElementsAre("world"));
    EXPECT_THAT(At("Thing").Position(), IsNear(Vector3(0, 2, 0)));
}

}  // namespace
}  // namespace topsy
