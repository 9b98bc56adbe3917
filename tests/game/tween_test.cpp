/*
 * Runs the tweens on a single ball and checks their progress, end values, callbacks, easing and
 * clock. A test starts a tween with Begin and then advances by 0.02 s steps. Tests that count on
 * exact game time switch ignoreTimeScale off; the last one leaves it alone to examine real time.
 */
#include "game/core/objects/ordered_object.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Tweens : public PlayStage {
protected:
    Tweens() {
        StartPlay(R"(
- {name: Ball, at: [8, 3], components: [ObjectBottom, OrderedObject: {m_CanOrder: false}]}
)");
        Step();
    }

    SceneObject& Ball() { return At("App/Building/Floor0/Ball"); }
};

TEST_F(Tweens, AOnceTweenEndsWithItsValueAndItsCallback) {
    int finished = 0;
    // Begin takes the end before the start: the ball goes from x 8 to x 10.
    auto& tween = TweenPosition::Begin(Ball(), 0.5f, {10, 3, 0}, {8, 3, 0}, {&Ball(), [&] { ++finished; }},
                                       UITweener::Method::Linear);
    tween.ignoreTimeScale = false;
    // 12 steps are 0.24 s of 0.5 s, a factor of 0.48 and an x of 8.96. After 24 steps (0.48 s) the
    // tween is still running, and after 26 (0.52 s) it has ended.
    Step(12);
    EXPECT_NEAR(tween.tweenFactor(), 0.5f, 0.05f);
    EXPECT_NEAR(Ball().Position().x, 9, 0.1f);
    Step(12);
    EXPECT_EQ(finished, 0);
    Step(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.IsEnabled());
    EXPECT_THAT(Ball().Position(), IsNear(Vector3(10, 3, 0)));
    Step(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, WithoutADurationTheEndIsWrittenAtOnceAndNothingIsCalledBack) {
    int finished = 0;
    auto& tween = TweenPosition::Begin(Ball(), 0, {2, 1, 0}, {8, 3, 0}, {&Ball(), [&] { ++finished; }},
                                       UITweener::Method::Linear);
    // No step has run: Begin itself writes the end and leaves the tween disabled. Code that waits
    // for the callback would wait in vain.
    EXPECT_THAT(Ball().Position(), IsNear(Vector3(2, 1, 0)));
    EXPECT_FALSE(tween.IsEnabled());
    Step(3);
    EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, AReusedTweenKeepsItsDelayAndEasing) {
    auto& first = TweenScale::Begin(Ball(), 1, Vector3(1), Vector3(2), 0.3f, UITweener::Method::BounceOut);
    // The second Begin finds the TweenScale already on the ball and reuses it. It passes neither
    // delay nor easing, so the earlier values stay.
    auto& second = TweenScale::Begin(Ball(), 2, Vector3(3));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.delay, 0.3f);
    EXPECT_EQ(second.method, UITweener::Method::BounceOut);
    EXPECT_EQ(second.duration, 2);
    EXPECT_EQ(second.style, UITweener::Style::Once);
}

TEST_F(Tweens, APingPongTurnsAtEitherEnd) {
    // This duration makes each step add 0.3. The fourth reaches 1.2, which is folded back to 0.8
    // with the direction reversed.
    auto& tween = TweenLocalPosition::Begin(Ball(), 0.02f / 0.3f, {9, 3, 0});
    tween.style = UITweener::Style::PingPong;
    tween.ignoreTimeScale = false;
    Step(4);
    EXPECT_NEAR(tween.tweenFactor(), 0.8f, 1e-4f);
    EXPECT_EQ(tween.direction(), -1);
}

TEST_F(Tweens, EaseAsTheirCurvesSay) {
    using Method = UITweener::Method;
    EXPECT_NEAR(EaseFactor(0.5f, Method::EaseIn, false), 1 - std::sin(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(EaseFactor(0.3f, Method::BounceIn, false), 0.681165f, 1e-5f);
    // The flag steepens the curve by squaring what is left to go: 1 - 0.293 * 0.293, about 0.914.
    EXPECT_NEAR(EaseFactor(0.5f, Method::EaseOut, true),
                1 - (1 - std::sin(3.14159265f / 4)) * (1 - std::sin(3.14159265f / 4)), 1e-5f);
    // A factor beyond 1 is clamped, so it does not overshoot.
    EXPECT_FLOAT_EQ(EaseFactor(1.7f, Method::Linear, false), 1);
}

TEST_F(Tweens, AFallHoldsTheDepthOfItsLandingAndRemovesItself) {
    Ball().SetPosition({8, 16, 0});
    Ball().GetComponent<OrderedObject>()->SetFloor(2);
    int landed = 0;
    auto& fall = TweenPositionY::Begin(Ball(), 0.2f, 16, 14, 0, false, UITweener::Method::Linear,
                                       {&Ball(), [&] { ++landed; }}, 2);
    // Copied, because the tween removes itself at the end and `fall` must not be used after that.
    // The depth, about -11.33, is fixed before the first step and held from mid-fall on.
    const float depth = fall.FinalZ;
    EXPECT_FLOAT_EQ(depth, (1 - 1.0f / 6) * -10 - (1 - 0.25f) * 4);
    Step(5);
    EXPECT_EQ(Ball().Position().z, depth);
    Step(10);
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(Ball().Position().y, 14);
    EXPECT_FALSE(Ball().GetComponent<TweenPositionY>());
}

TEST_F(Tweens, RealTimeNeverJumpsMoreThanASecond) {
    auto& tween = TweenPosition::Begin(Ball(), 10, {9, 3, 0}, {8, 3, 0});
    Step(2);
    const float before = tween.tweenFactor();
    // Real time moves on by 2.5 s, which would be 0.25 of a 10 s tween. Only one second is
    // counted, hence 0.1.
    driver_->Host().Stall(std::chrono::milliseconds(2500));
    Step();
    EXPECT_NEAR(tween.tweenFactor() - before, 0.1f, 0.005f);
}

}  // namespace
}  // namespace topsy
