/*
 * Runs the fader and the splash screen through a started shell, frame by frame, and checks what
 * each stretch of frames leaves behind. The fade picture and the callbacks write into one list
 * held by the fixture, so a single comparison covers both what happened and in which order.
 * Service and template files are written before the shell starts, because the shell builds its
 * objects from them. The tests move time on with Step, so the frame counts are part of what is
 * expected.
 */
#include "services/screen/fader.h"

#include "shell_stage.h"

namespace topsy {
namespace {

/// A fade picture that notes what the fader does with it.
class NotedFade final : public FaderObjectBase {
public:
    explicit NotedFade(std::vector<std::string>& notes) : notes_(notes) {}
    void SetAlpha(float alpha) override { last = alpha; }
    void EndOfFader() override { notes_.push_back("end"); }
    void Destroy() override { notes_.push_back("destroyed"); }

    // Starts outside the range of 0 to 1, so reading 0 later proves that SetAlpha was called.
    float last = -1;
    std::vector<std::string>& notes_;
};

class FaderTest : public ShellStage {
protected:
    void SetUp() override {
        WriteService("Fader", "Fader");
        Write("templates/SplashScreen.yaml", R"(
components: [{SplashScreen: {m_Renderers: [Cover], m_Fader: Cover, m_Camera: Camera, _landscapeOnlyError: Turn}}]
children:
  - {name: Cover, components: [{SpriteRenderer: {sprite: test/square}}]}
  - {name: Camera, components: [{Camera: {order: 200}}]}
  - {name: Turn}
)");
        StartShell();
    }

    Callback<> Note(std::string name) {
        return {&At("System"), [this, name] { notes_.push_back(name); }};
    }

    std::vector<std::string> notes_;
};

TEST_F(FaderTest, ACoverIsCompleteOneFrameAfterItsAlphaReachesOne) {
    auto fade = std::make_shared<NotedFade>(notes_);
    Fader::Instance->FadeIn(fade, Note("covered"));
    EXPECT_EQ(fade->last, 0);
    Step(5);  // waits five frames
    EXPECT_EQ(fade->last, 0);
    int frames = 5;
    float before = 0;
    // The bound of 100 ends the loop even if the action never comes.
    while (notes_.empty() && frames < 100) {
        // Read ahead of each step, so after the loop it holds the alpha from before the step that
        // ran the action.
        before = fade->m_Alpha;
        Step();
        ++frames;
    }
    EXPECT_THAT(notes_, testing::ElementsAre("covered"));
    EXPECT_GE(before, 1.0f);  // one frame after it reached 1
    EXPECT_NEAR(frames, 5 + 51, 1);
    EXPECT_EQ(fade->last, 1);

    Fader::Instance->FadeOut(Note("clear"));
    Step(5 + 53);
    EXPECT_THAT(notes_, testing::ElementsAre("covered", "end", "clear"));
}

TEST_F(FaderTest, ANewFadeReplacesTheOldAndDropsItsAction) {
    auto first = std::make_shared<NotedFade>(notes_);
    Fader::Instance->FadeIn(first, Note("first"));
    Step(20);
    auto second = std::make_shared<NotedFade>(notes_);
    Fader::Instance->FadeIn(second, Note("second"));
    Step(100);
    // The replaced picture is destroyed without reaching its end, and "first" is missing because
    // its action went with it.
    EXPECT_THAT(notes_, testing::ElementsAre("destroyed", "second"));
    // Turning back midway drops the fade in's action.
    Fader::Instance->FadeOut({});
    Step(30);
    EXPECT_FALSE(second->m_Direction == 0);
}

TEST_F(FaderTest, TheSplashCoversThenFadesAwayAndSwitchesItselfOff) {
    SplashScreen& splash = *SplashScreen::Instance;
    EXPECT_FALSE(At("System/SplashScreen/Turn").IsActiveSelf());
    splash.StartSplash();
    EXPECT_TRUE(splash.IsOn());
    EXPECT_TRUE(At("System/SplashScreen/Camera").IsActiveSelf());
    splash.FadeOutSplash(Note("gone"));
    Step(2);
    EXPECT_TRUE(splash.IsOn());
    Step(34);  // 1.5 a second
    EXPECT_FALSE(splash.IsOn());
    EXPECT_FALSE(At("System/SplashScreen/Camera").IsActiveSelf());
    Step(2);
    EXPECT_THAT(notes_, testing::ElementsAre("gone"));
}

}  // namespace
}  // namespace topsy
