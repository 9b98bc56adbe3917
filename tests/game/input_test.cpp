/*
 * Checks how touches are shared out between the GUI, the things in the world and the camera. The
 * fixture sets up three boxes, and the tests drive numbered fingers and then read the pressed
 * flags and the positions of boxes or camera. A finger that lands on a box carries it until it is
 * lifted or cancelled, one that lands on nothing moves the camera, and the GUI comes before both.
 */
#include "game/core/building/camera_controll.h"
#include "game/core/input/input_process.h"
#include "game/core/objects/gravity_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

// A and B have gravity off, so they stay where they are let go and can still be compared after a
// release.
constexpr std::string_view kProps = R"(
- {name: A, at: [7, 3], components: [BoxCollider: {size: [0.6, 0.6]}, ObjectBottom, GravityObject: {m_UseGravity: false}]}
- {name: B, at: [12, 3], components: [BoxCollider: {size: [0.6, 0.6]}, ObjectBottom, GravityObject: {m_UseGravity: false}]}
- {name: High, at: [10, 5.7], components: [BoxCollider: {size: [0.6, 0.6]}, ObjectBottom, GravityObject]}
)";

// A band along the top of the screen, a little over a sixth of its height.
constexpr std::string_view kDock = R"(
- name: Gui
  components: [Canvas]
  children:
    - {name: Dock, components: [GuiRect: {anchor: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 220]}, Image]}
)";

class Dispatch : public PlayStage {
protected:
    void StartWith(std::string_view extra = "") {
        StartPlay(kProps, extra);
        Step();
    }

    SceneObject& Prop(std::string_view name) { return At("App/Building/Floor0/" + std::string(name)); }
    GravityObject& Gravity(std::string_view name) { return *Prop(name).GetComponent<GravityObject>(); }
    Vector3 CameraAt() { return App::Instance->m_Camera->m_Camera->Object().Position(); }
};

TEST_F(Dispatch, EachFingerCarriesItsOwnThing) {
    StartWith();
    Press(0, {7, 3, 0});
    Press(1, {12, 3, 0});
    // Moves finger 0 without a step; the steps of the MoveTo() below then carry both boxes at
    // once.
    driver_->Move(0, PixelOf({6, 2, 0}));
    MoveTo(1, {13, 4, 0}, 20);
    // A box gripped at its centre rides 0.4 above the finger: finger at y 2, box at 2.4.
    EXPECT_THAT(Vector2(Prop("A").Position()), IsNear(Vector2(6, 2.4f)));
    EXPECT_THAT(Vector2(Prop("B").Position()), IsNear(Vector2(13, 4.4f)));
    Lift(0);
    EXPECT_FALSE(Gravity("A").m_Pressed);
    EXPECT_TRUE(Gravity("B").m_Pressed);
    MoveTo(1, {12, 4, 0}, 20);
    EXPECT_THAT(Vector2(Prop("B").Position()), IsNear(Vector2(12, 4.4f)));
    EXPECT_THAT(Vector2(Prop("A").Position()), IsNear(Vector2(6, 2.4f)));
    Lift(1);
}

TEST_F(Dispatch, AFingerOnNothingPansTheCamera) {
    StartWith();
    const Vector3 start = CameraAt();
    const Vector2 pixel = PixelOf({9, 2, 0});
    Press(0, {9, 2, 0});
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 24 pixels make 240 to the left, for which the camera has to go 2 units to
        // the right, so 120 pixels are one unit.
        driver_->Move(0, pixel - Vector2(24.0f * static_cast<float>(i), 0));
        Step();
    }
    // Gives the camera time to catch up with the finger. The release after it must add no drift.
    Step(60);
    EXPECT_NEAR(CameraAt().x - start.x, 2, 0.05f) << "the world stays under the finger";
    Lift(0, 100);
    EXPECT_NEAR(CameraAt().x - start.x, 2, 0.05f);
    EXPECT_EQ(CameraAt().y, start.y);
}

TEST_F(Dispatch, ACancelledTouchLetsGo) {
    StartWith();
    Press(0, {7, 3, 0});
    driver_->Cancel(0);
    Step();
    EXPECT_FALSE(Gravity("A").m_Pressed);
    EXPECT_FALSE(Gravity("A").m_IsDraggable);
}

TEST_F(Dispatch, TheGuiTakesTouchesFirstButAThingLetGoOverItIsReleased) {
    StartWith(kDock);
    Press(0, {10, 5.7f, 0});
    EXPECT_FALSE(Gravity("High").m_Pressed) << "it lies under the dock";
    Lift(0);

    // A is pressed in the open and then carried under the dock, so the lift has to reach A
    // although the GUI lies in front of it.
    Press(0, {7, 3, 0});
    MoveTo(0, {7, 5.7f, 0});
    Lift(0, 20);
    EXPECT_FALSE(Gravity("A").m_Pressed);
}

TEST_F(Dispatch, SwitchedOffNothingAnswers) {
    StartWith();
    App::Instance->m_Inputs->EnableInputs(false);
    const Vector3 start = CameraAt();
    Press(0, {7, 3, 0});
    MoveTo(0, {5, 3, 0}, 10);
    EXPECT_FALSE(Gravity("A").m_Pressed);
    Lift(0);
    Press(0, {9, 2, 0});
    MoveTo(0, {7, 2, 0}, 10);
    EXPECT_EQ(CameraAt(), start);
    Lift(0);
}

TEST_F(Dispatch, AThingCanBeHandedToTheFingerThatPressedAnother) {
    StartWith();
    Press(1, {12, 3.2f, 0});
    // A press on A runs this handler, which passes the finger on to B. Finger 1 held B until just
    // before, so B also has to change fingers.
    Gravity("A").AddEvent(
        ActionType::Down, Prop("A"),
        {&Gravity("A"), [] { App::Instance->m_Inputs->ForceObjectDown(World::Find("App/Building/Floor0/B")); }}, 1);
    Lift(1);
    Press(0, {7, 3, 0});
    EXPECT_FALSE(Gravity("A").m_Pressed);
    EXPECT_TRUE(Gravity("B").m_Pressed);
    MoveTo(0, {6, 2, 0}, 20);
    // The finger goes from x 7 to 6 and B from 12 to 11, so the 5 units between them remain.
    EXPECT_NEAR(Prop("B").Position().x, 11, 0.01f) << "it keeps its distance from the finger";
    EXPECT_NEAR(Prop("A").Position().x, 7, 0.01f);
    Lift(0);
    EXPECT_FALSE(Gravity("B").m_Pressed);
}

}  // namespace
}  // namespace topsy
