#include "engine/host/application.h"
#include "game/core/building/camera_controll.h"
#include "game/core/input/input_process.h"
#include "game/core/links.h"
#include "game/core/objects/gravity_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

/// Stands in for the strip and the gate, and notes what is asked of them.
struct Neighbours final : CharacterStrip, InterstitialGate {
    bool open = false;
    int closed = 0;
    int levelChanges = 0;

    bool IsOpened() const override { return open; }
    void Close() override {
        open = false;
        ++closed;
    }
    Ref<Camera> StripCamera() const override { return nullptr; }
    void ScrollStep(bool, bool, bool) override {}
    void RegisterLevelChange() override { ++levelChanges; }
    std::optional<std::string> TryShowInterstitial() override { return "NotAllowed"; }
};

class Elevator : public PlayStage {
protected:
    Elevator() {
        StartPlay(R"(
- {name: Box, at: [16, 1.4], components: [BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}, ObjectBottom, GravityObject]}
)");
        Step(30);
        Links().strip.Join(*App::Instance, neighbours_);
        Links().interstitial.Join(*App::Instance, neighbours_);
    }

    CameraControll& Camera() { return *App::Instance->m_Camera; }
    float CameraY() { return Camera().m_Camera->Object().Position().y; }
    bool Active(int floor) { return At("App/Building/Floor" + std::to_string(floor)).IsActiveSelf(); }
    bool InputsOn() { return App::Instance->m_Inputs->m_InputsEnabled; }
    float DoorX(int floor) { return At("App/Building/Elevator/Door" + std::to_string(floor)).LocalPosition().x; }

    Neighbours neighbours_;
};

TEST_F(Elevator, TheArrowsRideAtOnceAndOpenTheDoorsOnArrival) {
    EXPECT_EQ(DoorX(0), 1) << "the doors of the floor one enters are open";
    App::Instance->UpperFloor();
    // The floor number changes at once, while the camera and doors take their time.
    EXPECT_EQ(Camera().GetFloor(), 1);
    EXPECT_TRUE(Active(0) && Active(1));
    EXPECT_FALSE(InputsOn());
    EXPECT_EQ(neighbours_.levelChanges, 1);
    Step(26);
    EXPECT_EQ(DoorX(0), 0);
    // The camera has already left 3 by the time the old doors are shut, so the two overlap.
    EXPECT_GT(CameraY(), 3.5f) << "no door wait";
    Step(26);
    EXPECT_FLOAT_EQ(CameraY(), 9.5f);
    EXPECT_TRUE(InputsOn());
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    Step(50);
    EXPECT_EQ(DoorX(1), 1);
    // The cabin has moved up by one floor, 6.5.
    EXPECT_FLOAT_EQ(At("App/Building/Elevator/ElevatorCollider").LocalPosition().y, 6.5f);
}

TEST_F(Elevator, TheButtonsWaitForTheDoorsAndTheStripCloses) {
    neighbours_.open = true;
    // With -1 the ride waits for the doors: the camera is still at 3 after 34 frames and has
    // reached 16 by frame 89.
    Camera().ElevatorSwitchFloor(2, -1);
    EXPECT_EQ(neighbours_.closed, 1);
    Step(34);
    EXPECT_FLOAT_EQ(CameraY(), 3);
    Step(55);
    EXPECT_FLOAT_EQ(CameraY(), 16);
    EXPECT_TRUE(InputsOn());
}

TEST_F(Elevator, ASecondRideTakesTheCameraOnFromWhereItIs) {
    Camera().ElevatorSwitchFloor(1, 0);
    Step(25);
    const float halfway = CameraY();
    Camera().ElevatorSwitchFloor(2, 0);
    EXPECT_FALSE(InputsOn());
    Step(25);
    EXPECT_GT(CameraY(), halfway + 3);
    // This is frame 50 from the first ride's start. Its ending must not switch input back on while
    // the second ride is under way.
    EXPECT_FALSE(InputsOn());
    Step(28);
    EXPECT_FLOAT_EQ(CameraY(), 16);
    EXPECT_TRUE(Active(2));
    // Floor 1 was made active by the first ride and never reached, so the second has to put it
    // away too.
    EXPECT_FALSE(Active(0) || Active(1));
}

TEST_F(Elevator, WhatRidesTheCabinBelongsToTheFloorItGoesTo) {
    const Ref<SceneObject> box = World::Find("App/Building/Floor0/Box");
    // Without gravity the box stays in the cabin and becomes a child of its collider. That is how
    // it moves along, and why it stays active when floor 0 is switched off.
    box->GetComponent<GravityObject>()->ApplyGravity(false);
    Step();
    ASSERT_EQ(box->Parent(), At("App/Building/Elevator/ElevatorCollider"));
    Camera().ElevatorSwitchFloor(3, 0);
    EXPECT_EQ(box->GetComponent<GravityObject>()->GetFloor(), 3);
    Step(120);
    EXPECT_NEAR(box->Position().y, 19.5f + 1.4f, 1e-3f);
    EXPECT_TRUE(box->IsActive());
}

// Floors are numbered 0 to 3. A refusal must come before anything changes: the floor, the input
// and the gate are all untouched.
TEST_F(Elevator, RefusesAFloorThatIsNotThere) {
    Camera().ElevatorSwitchFloor(4, 0);
    EXPECT_EQ(Camera().GetFloor(), 0);
    EXPECT_TRUE(InputsOn());
    EXPECT_EQ(neighbours_.levelChanges, 0);
}

TEST_F(Elevator, EnteringAFloorEndsARideThatWasLeft) {
    Camera().ElevatorSwitchFloor(2, 0);
    Step(20);
    Camera().FastElevatorSwitch(1);
    EXPECT_TRUE(InputsOn());
    EXPECT_FLOAT_EQ(CameraY(), 9.5f);
    // Long enough for the abandoned ride to floor 2 to have finished, had it gone on.
    Step(80);
    EXPECT_FLOAT_EQ(CameraY(), 9.5f);
    for (int floor = 0; floor < 4; ++floor) EXPECT_EQ(Active(floor), floor == 1) << floor;
    EXPECT_EQ(neighbours_.levelChanges, 1) << "entering asks the gate nothing";
}

TEST_F(Elevator, APanSpringsBackFromBeyondTheEdge) {
    // The view is 6 high, so half its width is 3 times the ratio. That is also the camera's
    // smallest resting x.
    const float half = 3 * Application::ScreenRatio();
    // The path is laid out in pixels because the pan moves the world under the finger, so a world
    // point would not stay at one place on the screen.
    const Vector2 pixel = PixelOf({6, 3, 0});
    Press(0, {6, 3, 0});
    float leftmost = 100;
    for (int i = 1; i <= 30; ++i) {
        driver_->Move(0, pixel + Vector2(40.0f * static_cast<float>(i), 0));
        Step();
        leftmost = std::min(leftmost, Camera().m_Camera->Object().Position().x);
    }
    // The finger rests beyond the edge while the view catches up, so the furthest pull is also
    // looked for here.
    for (int i = 0; i < 40; ++i) {
        Step();
        leftmost = std::min(leftmost, Camera().m_Camera->Object().Position().x);
    }
    EXPECT_NEAR(leftmost, half - Camera().m_SoftOffset, 1e-3f) << "it pulls no further than the soft offset";
    Lift(0, 150);
    EXPECT_NEAR(Camera().m_Camera->Object().Position().x, half, 1e-3f);
}

TEST_F(Elevator, AFlungPanGlidesOnAndStops) {
    const Vector2 pixel = PixelOf({14, 3, 0});
    Press(0, {14, 3, 0});
    for (int i = 1; i <= 4; ++i) {
        driver_->Move(0, pixel + Vector2(-30.0f * static_cast<float>(i), 0));
        Step();
    }
    Lift(0);
    const float released = Camera().m_Camera->Object().Position().x;
    Step(10);
    const float glided = Camera().m_Camera->Object().Position().x;
    EXPECT_GT(glided, released + 0.05f);
    Step(40);
    const float stopped = Camera().m_Camera->Object().Position().x;
    Step(20);
    // Exact equality: the glide must end, not creep on by ever smaller steps.
    EXPECT_EQ(Camera().m_Camera->Object().Position().x, stopped);
}

TEST_F(Elevator, ThePanRangeFollowsTheWindow) {
    driver_->Host().Resize({2560, 720});
    Step();
    const float half = 3 * 2560.0f / 720;
    // At 2560 by 720 half the view is 10.667 wide, so the camera may go from there to 32 - 10.667
    // = 21.333.
    EXPECT_NEAR(Camera().LimitPosition(false, {0, 3, -10}).x, half, 1e-3f);
    EXPECT_NEAR(Camera().LimitPosition(false, {40, 3, -10}).x, 32 - half, 1e-3f);
}

TEST_F(Elevator, AThingCarriedToAnEdgeScrollsTheView) {
    const float width = static_cast<float>(Application::ScreenSize().width);
    At("App/Building/Floor0/Box").SetPosition({10, 3, 0});
    Press(0, {10, 3, 0});
    Step(5);
    // One pixel inside the border strip, which is a fifteenth of the width.
    driver_->Move(0, {width / 15 + 1, 360});
    Step(2);
    const float before = Camera().m_Camera->Object().Position().x;
    Step(10);
    EXPECT_FLOAT_EQ(Camera().m_Camera->Object().Position().x, before) << "not yet at the edge";
    driver_->Move(0, {0, 360});
    Step(2);
    const float start = Camera().m_Camera->Object().Position().x;
    Step(10);
    // The view scrolls 10/3 units a second, so ten frames, or 0.2 s, move it 0.667 to the left.
    EXPECT_NEAR(start - Camera().m_Camera->Object().Position().x, 10.0f / 3 * 0.2f, 1e-3f);
    Lift(0, 30);
}

}  // namespace
}  // namespace topsy
