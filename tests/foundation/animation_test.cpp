/*
 * Runs the animation helpers on a single object whose clip moves x in proportion to time, so that
 * the position tells which moment is shown. Each test starts a scene with a ClipPlayer and one
 * helper beside it, and then reads the position, the player or the helper's own lists. A helper
 * that has reached its state switches the player off, which several tests check.
 */
#include "foundation/animation/opti_animation.h"

#include "support/stage.h"

namespace topsy {
namespace {

/// Slides from x 0 to x 10 in one second.
constexpr std::string_view kSlide = "{name: slide, length: 1, tracks: {.: {x: {0: 0, 1: 10, ease: Linear}}}}";

class AnimationHelpersTest : public Stage {
protected:
    AnimationHelpersTest() {
        Register<OptiTwoStateAnimation, OptiMomentFactorAnimation, OptiListAnimation, OptiListAnimationBrefab,
                 RandomAnimationTimeAndSpeed>();
    }

    // kSlide goes in as an argument, so its own braces are left alone, while literal braces in the
    // format string itself must be doubled.
    void StartWith(std::string_view helper) {
        Start(fmt::format("[{{name: A, components: [{{ClipPlayer: {{clips: [{}]}}}}, {}]}}]", kSlide, helper));
    }
    static float X() { return At("A").LocalPosition().x; }
    static ClipPlayer& Player() { return The<ClipPlayer>("A"); }
};

TEST_F(AnimationHelpersTest, TwoStatesMoveAtTheirSpeedAndRestWithThePlayerOff) {
    StartWith("{OptiTwoStateAnimation: {m_Speed: 2}}");
    Step();
    EXPECT_NEAR(X(), 0, 1e-4f);
    EXPECT_FALSE(Player().IsEnabled()) << "idle costs nothing";

    auto& states = The<OptiTwoStateAnimation>("A");
    std::vector<bool> ends;
    states.SetAnimationEndMethod({&states, [&](bool state) { ends.push_back(state); }});
    states.Play(true, false);
    // Ten frames of about 0.02 s at speed 2 cover 0.4 s of the clip, or x near 4; the tolerance
    // leaves room for one more frame.
    Step(10);
    EXPECT_NEAR(X(), 4.2f, 0.3f);
    EXPECT_TRUE(Player().IsEnabled());
    Step(20);
    EXPECT_NEAR(X(), 10, 0.01f);
    EXPECT_FALSE(Player().IsEnabled());
    EXPECT_EQ(ends, std::vector<bool>{true});

    states.Play(true, false);
    Step();
    EXPECT_EQ(ends, std::vector<bool>{true}) << "asking again for the state it is in does nothing";
}

TEST_F(AnimationHelpersTest, AnEventRunsOnceWhenPassedInItsDirection) {
    StartWith("OptiTwoStateAnimation");
    auto& states = The<OptiTwoStateAnimation>("A");
    auto event = std::make_shared<OTADelegateTimeEvent>();
    int runs = 0;
    event->m_Ramp = 0.5f;
    event->m_Action = {&states, [&] { ++runs; }};
    states.AddEvent(event);
    Step();
    states.Play(true, false);
    Step(60);
    EXPECT_EQ(runs, 1);
    states.Play(false, false);
    Step(60);
    EXPECT_EQ(runs, 1) << "not on the way back";
    EXPECT_NEAR(X(), 0, 0.01f);
}

TEST_F(AnimationHelpersTest, EnablingShowsTheLastStateAtOnce) {
    StartWith("{OptiTwoStateAnimation: {m_MentDirection: true}}");
    Step();
    EXPECT_NEAR(X(), 9.99f, 0.01f);
    EXPECT_FALSE(Player().IsEnabled());
}

TEST_F(AnimationHelpersTest, AMomentIsShownAndThePlayerStopped) {
    StartWith("{OptiMomentFactorAnimation: {m_F: 0.5}}");
    Step();
    // The factor is scaled to just under the full length: 0.5 * 0.999 * 10 = 4.995.
    EXPECT_NEAR(X(), 4.995f, 0.01f);
    EXPECT_FALSE(Player().IsEnabled());
    The<OptiMomentFactorAnimation>("A").SetF(0.25f);
    Step();
    EXPECT_NEAR(X(), 2.4975f, 0.01f);
    EXPECT_FLOAT_EQ(The<OptiMomentFactorAnimation>("A").GetF(), 0.25f);
}

TEST_F(AnimationHelpersTest, ListedClipsAreLoadedOnceAndFadeIntoEachOther) {
    Write("templates/Animations/doll/wave.yaml",
          fmt::format("{{name: wave, components: [{{OptiListAnimationBrefab: {{Clip: {}}}}}]}}", kSlide));
    StartWith("{OptiListAnimation: {m_FolderName: doll}}");
    auto& list = The<OptiListAnimation>("A");
    list.Play("wave");
    // The file is spoilt after the first Play, so the second can succeed only from the cache. It
    // adds another copy of the same clip, and both stay listed while one fades out.
    Write("templates/Animations/doll/wave.yaml", "not: a template");
    Step(5);
    list.Play("wave");
    EXPECT_EQ(list.m_Cache.size(), 1u);
    EXPECT_EQ(list.m_Clips.size(), 2u);
    Step(30);
    EXPECT_EQ(list.m_Clips.size(), 1u) << "the faded copy is dropped";
    list.Play("missing");
    EXPECT_EQ(list.m_Clips.size(), 1u);
}

TEST_F(AnimationHelpersTest, ARandomStartLiesWithinItsRanges) {
    StartWith("{RandomAnimationTimeAndSpeed: {m_RandomSpeed: [2, 3], m_RandomOffset: [0.5, 0.6]}}");
    // Read before any Step, since playing would carry the time on from the value that was drawn.
    const ClipPlayer::State& state = Player().Get();
    EXPECT_GE(state.speed, 2);
    EXPECT_LE(state.speed, 3);
    EXPECT_GE(state.time, 0.5f);
    EXPECT_LE(state.time, 0.6f);
}

}  // namespace
}  // namespace topsy
