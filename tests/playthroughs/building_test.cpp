/*
 * Plays through the building itself: putting things down and carrying them with one or two
 * fingers, panning the view, riding the cabin, going home and resetting, and entering the floors
 * from either end. Tests move fingers through the driver frame by frame and compare world
 * positions before and after. The numbers share one geometry: storeys are 6.5 high, the building's
 * middle is at x 16, and the view is 6 units high. Positions are read after a wait, since things
 * and the view go on moving after the finger lifts.
 */
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "play.h"

namespace topsy {
namespace {

/// In the café, among its loose things.
class CafePlay : public Play {
protected:
    void SetUp() override { EnterFloor(1, true); }

    static Ref<SceneObject> Thing(std::string_view name) {
        return Find(std::string("App/Building/Floor1/CafeThings/") + std::string(name));
    }
};

// Tries four kinds of support in turn. The pink cup is used twice, on the floor and then in the
// holder, so the holder part starts from where the floor part left it.
TEST_F(CafePlay, ThingsArePutDownOnTheFloorACounterATrayAndAHolder) {
    const Ref<SceneObject> pink = Thing("CupPink"), sun = Thing("CupSun"), apple = Thing("Apple");
    const Ref<SceneObject> tray = Thing("Tray"), stand = Thing("Stand2");

    const Vector3 before = WorldOf(pink);
    Drag(pink, PixelOf(before + Vector3(1.2f, 0.1f, 0)));
    EXPECT_NEAR(WorldOf(pink).x, before.x + 1.2f, 0.2f) << "the floor, further along";

    const Ref<SceneObject> counter = Find("App/Building/Floor1/Cafe/Counter/Top");
    Drag(sun, PixelOf(WorldOf(counter) + Vector3(-0.5f, 0.3f, 0)));
    // The cup is let go 0.3 above the counter's top and must settle to about 0.05 above it, so a
    // cup left hanging in the air fails.
    EXPECT_NEAR(WorldOf(sun).y, WorldOf(counter).y + 0.05f, 0.1f) << "rests on the counter's top";

    DragOnto(apple, tray, 0.1f);
    const Vector3 offset = WorldOf(apple) - WorldOf(tray);
    EXPECT_LT(std::abs(offset.x), 0.8f);
    Drag(tray, PixelOf(WorldOf(tray) + Vector3(-1, 0, 0)));
    // Only the apple's place relative to the tray is compared. If the tray moves one unit and the
    // apple stays behind, the difference changes by 1, ten times the tolerance.
    EXPECT_NEAR(WorldOf(apple).x - WorldOf(tray).x, offset.x, 0.1f) << "rides on the tray";

    DragOnto(pink, stand, 0.3f);
    // The holder centres the cup: 0.05 is allowed here, against 0.2 for a free drop on the floor.
    EXPECT_NEAR(WorldOf(pink).x, WorldOf(stand).x, 0.05f) << "an empty holder takes the cup";
}

TEST_F(CafePlay, TwoFingersCarryTwoThingsAtOnce) {
    const Ref<SceneObject> pink = Thing("CupPink"), sun = Thing("CupSun");
    const Vector3 pinkAt = WorldOf(pink), sunAt = WorldOf(sun);
    const Vector2 a = Reach(pink), b = Reach(sun);
    // Both fingers are down before either moves, and both move before each step, so the two drags
    // run in the same frames and not one after the other.
    driver_->Down(0, a);
    driver_->Down(1, b);
    driver_->Step(2);
    for (int frame = 1; frame <= 20; ++frame) {
        // Twenty frames of 8 pixels make 160 pixels to each side. On a screen 720 pixels high that
        // is about 1.3 units, well over the 0.5 checked below.
        driver_->Move(0, a + Vector2(-8, 1) * static_cast<float>(frame));
        driver_->Move(1, b + Vector2(8, 1) * static_cast<float>(frame));
        driver_->Step();
    }
    driver_->Step(5);
    driver_->Up(0);
    driver_->Up(1);
    Wait(1.5f);
    EXPECT_LT(WorldOf(pink).x, pinkAt.x - 0.5f);
    EXPECT_GT(WorldOf(sun).x, sunAt.x + 0.5f);
}

TEST_F(CafePlay, AFingerOnTheWallPansAndAFlingCarriesOn) {
    const float x = Camera::Main()->Object().Position().x;
    driver_->Down(0, {900, 600});
    driver_->Step();
    for (int frame = 1; frame <= 10; ++frame) {
        driver_->Move(0, Vector2(900 - 30 * frame, 600));
        driver_->Step();
    }
    // The finger lifts straight after its last move, without resting. That leaves it moving at
    // release, which is what makes the view glide on.
    driver_->Up(0);
    driver_->Step();
    const float released = Camera::Main()->Object().Position().x;
    EXPECT_GT(released, x + 0.5f) << "the view follows the finger";
    Wait(1);
    EXPECT_GT(Camera::Main()->Object().Position().x, released) << "and glides on after a fling";
}

TEST_F(CafePlay, APanPastTheEndThatIsLetGoOverAButtonStillSpringsBack) {
    const Vector2 home = Reach(Find("App/GUI/Dock/Home"));
    const Vector2 screen = driver_->Host().ScreenSize().ToVector();
    // The view reaches 3 units up and down from its centre, so half its width is 3 times the
    // aspect ratio: about 5.33 on 1280 by 720.
    const float halfView = 3 * screen.x / screen.y;
    // One stroke may not reach the end of the building from where the floor is entered, so the pan
    // is repeated.
    for (int pan = 0; pan < 3; ++pan) {
        const Vector2 from(screen.x * 0.9f, home.y);
        driver_->Down(0, from);
        driver_->Step();
        for (int frame = 1; frame <= 20; ++frame) {
            driver_->Move(0, from + (home - from) * (static_cast<float>(frame) / 20));
            driver_->Step();
        }
        // Resting over the button before lifting takes away the fling, so the view has to spring
        // back by itself.
        driver_->Step(10);
        driver_->Up(0);
        Wait(2);
    }
    // The right edge of the view may not stay beyond x 32, the building's end, apart from 0.01 for
    // rounding.
    EXPECT_LE(Camera::Main()->Object().Position().x + halfView, 32.01f) << "the view rests inside the building";
    EXPECT_EQ(State(), "GameState") << "and the button took no tap";
}

TEST_F(CafePlay, TheWorldIsAsItWasLeftAfterGoingHomeAndNewAfterAReset) {
    const Ref<SceneObject> sun = Thing("CupSun");
    const Vector3 start = WorldOf(sun);
    Drag(sun, PixelOf(start + Vector3(-1.5f, 0, 0)));
    const Vector3 moved = WorldOf(sun);
    EXPECT_LT(moved.x, start.x - 1);
    GoHome();
    EnterFloor(1, true);
    // The old reference still works here, which shows that going home keeps the building loaded.
    // After the reset it reads as empty, and the cup has to be looked up again.
    EXPECT_NEAR(WorldOf(sun).x, moved.x, 0.01f);

    GoHome();
    Tap("Intro/GUI/ReloadButton/Reload");
    Tap("Gui/CleanDialogDefault/Panel/Confirm");
    Wait(1);
    EXPECT_FALSE(sun) << "the building was unloaded";
    EnterFloor(1, true);
    EXPECT_NEAR(WorldOf(Thing("CupSun")).x, start.x, 0.01f);
}

TEST_F(CafePlay, TheCabinTakesAThingToAnotherFloor) {
    const Ref<SceneObject> cup = Thing("CupSun");
    const Ref<SceneObject> cabin = Find("App/Building/Elevator/Cabin");
    // The cabin stands at the end of the café's view; the child brings it into view first.
    BringIntoView(cabin);
    Drag(cup, PixelOf(WorldOf(cabin) + Vector3(0.3f, 0.3f, 0)));
    EXPECT_NEAR(WorldOf(cup).y, WorldOf(cabin).y, 0.3f) << "stands in the cabin";
    Tap("App/GUI/UD/Dock/Up/Up");
    // The limit of 300 frames keeps a ride that never arrives from hanging the test; the ASSERT
    // below then reports it.
    for (int frame = 0; frame < 300 && driver_->App().currentFloor() != 2; ++frame) driver_->Step();
    Wait(3);
    ASSERT_EQ(driver_->App().currentFloor(), 2);
    EXPECT_NEAR(WorldOf(cup).y, 13 + 1.3f, 0.4f) << "rode up with it";
    BringIntoView(cup);
    Drag(cup, PixelOf(WorldOf(cup) + Vector3(3, -0.8f, 0)));
    // The cup began under floor 1, so this checks that it changed its owner and not just its
    // height.
    EXPECT_TRUE(cup->IsWithin(*Find("App/Building/Floor2"))) << cup->Path();
    EXPECT_NEAR(WorldOf(cup).y, 13.4f, 0.5f) << "on floor 2's ground";
}

class BuildingPlay : public Play {};

TEST_F(BuildingPlay, EveryRoomCanBeEnteredAndLeft) {
    for (int floor = 0; floor < 4; ++floor) {
        for (const bool right : {false, true}) {
            EnterFloor(floor, right);
            const Vector3 camera = Camera::Main()->Object().Position();
            // The building's middle at x 16 tells the two ends apart: the camera must be beyond it
            // exactly when the floor is entered from the right.
            EXPECT_EQ(camera.x > 16, right) << floor << " at x " << camera.x;
            // For floor 2 the camera is expected at 6.5 * 2 + 3 = 16, which puts the bottom of the
            // view at the floor's base, 13.
            EXPECT_NEAR(camera.y, 6.5f * static_cast<float>(floor) + 3, 0.5f) << floor;
            GoHome();
        }
    }
}

/// A floor is entered at one of its ends, framed for a screen of 16:9: from the left the view's left edge stands at
/// x 4.67, from the right its right edge at x 27.33. Any other screen shows that end as far out.
class FloorSidePlay : public Play, public testing::WithParamInterface<PixelSize> {
protected:
    FloorSidePlay() : Play(GetParam()) {}
};

TEST_P(FloorSidePlay, EachEndShowsAsFarOutWhateverTheScreensShape) {
    const auto [width, height] = GetParam();
    for (const bool right : {false, true}) {
        EnterFloor(0, right);
        const float edge = Camera::Main()->ScreenToWorld({right ? static_cast<float>(width) : 0.0f, 0.0f}).x;
        // On 1280 by 720 the half width is 5.33, so the left end puts the camera at x 10. On 1024
        // by 768 it is 4 and the camera stands at 8.67; the edge stays at 4.67 in both cases.
        EXPECT_NEAR(edge, right ? 82.0f / 3 : 14.0f / 3, 0.01f) << (right ? "right" : "left");
        GoHome();
    }
}

// The screen width names each case. Test names have to be unique, so a further size needs a width
// that is not in the list yet.
INSTANTIATE_TEST_SUITE_P(Screens, FloorSidePlay,
                         testing::Values(PixelSize{1280, 720}, PixelSize{1024, 768}, PixelSize{1680, 720}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace topsy
