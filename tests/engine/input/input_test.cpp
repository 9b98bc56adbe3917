/*
 * Feeds raw finger, back and pause events to the host and checks what the game sees of them frame
 * by frame. Events given between two steps are queued, and Next runs one frame and writes out its
 * touches in the order the game gets them.
 */
#include "engine/input/input.h"

#include <fmt/core.h>

#include "engine/host/application.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

class Touches : public ProbeStage {
protected:
    Touches() { Start("[{name: A, components: [Probe]}]"); }

    /// The touches of the next frame, each as its id, its phase and its x.
    std::string Next() {
        Step();
        std::string text;
        for (const Touch& touch : Input::Touches()) {
            text += fmt::format("{}{} {} {}", text.empty() ? "" : ", ", touch.finger, EnumName(touch.phase),
                                touch.position.x);
        }
        return text;
    }
};

TEST_F(Touches, FingersGetTheLowestFreeId) {
    driver_->Down(7, {10, 0});
    driver_->Down(3, {20, 0});
    EXPECT_EQ(Next(), "0 Began 10, 1 Began 20");
    driver_->Up(7);
    driver_->Move(3, {25, 0});
    // Finger 8 was never down, so its move is ignored. Id 0 is still taken by the ending touch in
    // this frame and goes to finger 9 in the next, which is listed last because it came last.
    driver_->Move(8, {1, 0});
    EXPECT_EQ(Next(), "0 Ended 10, 1 Moved 25");
    driver_->Down(9, {30, 0});
    EXPECT_EQ(Next(), "1 Stationary 25, 0 Began 30");
    driver_->Cancel(3);
    EXPECT_EQ(Next(), "1 Cancelled 25, 0 Stationary 30");
}

TEST_F(Touches, WhatHappensWithinOneFrameIsSpreadOverSeveral) {
    driver_->Down(0, {10, 0});
    driver_->Move(0, {15, 0});
    driver_->Up(0);
    driver_->Down(0, {40, 0});
    driver_->Down(1, {90, 0});
    driver_->Back();
    driver_->Back();
    // A touch shows one phase a frame: the move to 15 and the lift merge into the second frame,
    // and the new press waits for the third. Finger 1 is not held up by this, and the two back
    // presses take a frame each.
    EXPECT_EQ(Next(), "0 Began 10, 1 Began 90");
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_EQ(Next(), "0 Ended 15, 1 Stationary 90");
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_EQ(Next(), "1 Stationary 90, 0 Began 40");
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(Touches, TheMotionAxisIsTheSameAtEveryScreenSize) {
    driver_->Host().Resize({2560, 1440});
    driver_->Down(0, {100, 0});
    Step();
    driver_->Move(0, {90, 0});
    driver_->Move(0, {80, 50});
    Step();
    // Both moves fall in one frame and add up: 20 pixels to the left make -1 on this screen.
    EXPECT_FLOAT_EQ(Input::PointerAxisX(), -1);
    driver_->Up(0);
    Step(2);
    EXPECT_EQ(Input::PointerAxisX(), 0);
    EXPECT_EQ(Input::PointerPosition(), Vector2(80, 50));
}

TEST_F(Touches, APausedAppRunsNoFramesAndComesBackWithItsFingersCancelled) {
    driver_->Down(0, {10, 0});
    Step();
    Journal();
    driver_->Pause();
    driver_->Down(1, {20, 0});
    Step(500);
    EXPECT_EQ(Journal(), "A.blur, A.pause");

    driver_->Resume();
    EXPECT_EQ(Next(), "0 Cancelled 10");
    EXPECT_EQ(Journal({"resume", "focus", "frame"}), "A.resume, A.focus, A.frame");
    // 500 paused steps of 0.02 s and the present one. The finger pressed during the pause never
    // appears.
    EXPECT_FLOAT_EQ(Time::RealDelta(), 10.02f);

    Probe::plans["A.frame"] = [](Probe&) { Application::Quit(); };
    Step(5);
    End();
    // Quitting lets the current frame finish, late part included, and the other four steps run
    // nothing.
    EXPECT_EQ(Journal(), "A.physics, A.frame, A.late, A.quit, A.off, A.end");
}

TEST_F(Touches, OnlyWebAndStoreLinksAreOpened) {
    for (const char* link : {"https://example.org/", "file:///etc/passwd", "--help", "market://details?id=x"}) {
        Application::OpenLink(link);
    }
    EXPECT_THAT(driver_->Host().TakeLinks(), ElementsAre("https://example.org/", "market://details?id=x"));
}

}  // namespace
}  // namespace topsy
