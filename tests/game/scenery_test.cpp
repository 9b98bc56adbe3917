/*
 * Checks three pieces of scenery on floor 0: the cars that pass behind the building, the elevator
 * button and the fire extinguisher. Each test starts the play stage with one of two scene texts,
 * then either steps frames and watches the objects or works them with a finger. The car tests
 * infer what is happening from which tweens are enabled and which objects are active. Times are
 * given in frames, 50 to the second.
 */
#include "game/objects/scenery.h"
#include "engine/render/particles.h"
#include "game/core/building/camera_controll.h"
#include "play_stage.h"

namespace topsy {
namespace {

// Each car has a tween of 1 s that starts disabled, so an enabled tween means that the car is
// driving.
constexpr std::string_view kStreet = R"(
- name: Street
  at: [2, 4, 8]
  components: [BackgroundCars]
  children:
    - {name: BGCar1, at: [0, 0], components: [TweenPosition: {duration: 1, enabled: false}]}
    - {name: BGCar2, at: [0, 0.2], components: [TweenPosition: {duration: 1, enabled: false}]}
    - {name: BGCar3, at: [0, 0.4], components: [TweenPosition: {duration: 1, enabled: false}]}
    - {name: Destination, at: [10, 0]}
)";

// The button's pressed position is 0.05 below its resting one. The extinguisher starts at the same
// point as its hook, and its box is centred 0.4 above its origin, which is why the tests press it
// there.
constexpr std::string_view kWall = R"(
- name: Button
  at: [14, 2.5]
  components: [BoxCollider: {size: [0.6, 0.6]}, ElevatorButton: {m_FloorNumber: 0, m_OnPosition: [14, 2.45], m_CanOrder: false}]
  children: [{name: ElevatorOutline, sprite: test/square}]
- name: Hook
  at: [6, 3]
  components: [BoxCollider: {size: [1, 1.2], zone: true}, FireExtinguisherHolder]
- name: Extinguisher
  tag: FireExtinguisher
  at: [6, 3]
  components:
    - BoxCollider: {size: [0.5, 0.8], offset: [0, 0.4]}
    - ObjectBottom
    - AudioSource: {clip: test/Ding, loop: true}
    - TweenPosition: {duration: 0.3, enabled: false}
    - FireExtinguisher: {m_CanOrder: false}
  children:
    - name: Fire_Extinguisher1
      components: [TweenRotation: {duration: 0.2, enabled: false}]
      children: [{name: Particles, components: [ParticleSystem: {sprites: [test/disc]}]}]
)";

class Scenery : public PlayStage {
protected:
    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }

    /// Which cars are shown.
    static std::string Shown() {
        std::string shown;
        for (const char* name : {"BGCar1", "BGCar2", "BGCar3"}) {
            // Index 5 of "BGCar2" is the digit, so cars 1 and 3 in sight would give "13".
            if (Thing(std::string("Street/") + name).IsActiveSelf()) shown += name[5];
        }
        return shown;
    }
};

// Watches a minute of traffic and compares each frame with the one before: a car that appears in
// `driving` after a free frame has set off, and one that vanishes from it has arrived. `waits`
// holds the frames from an arrival to the next start.
TEST_F(Scenery, OneCarDrivesAtATimeAndLingersBeforeTheNext) {
    StartPlay(kStreet);
    Step();
    EXPECT_EQ(Shown(), "");
    const std::vector<Ref<TweenPosition>> cars = Thing("Street").GetComponent<BackgroundCars>()->m_Cars;
    ASSERT_EQ(cars.size(), 3u);
    int arrived = -1;
    Ref<TweenPosition> last;
    Ref<TweenPosition> parked;
    std::vector<int> waits;
    for (int frame = 0; frame < 50 * 60; ++frame) {
        Step();
        Ref<TweenPosition> driving;
        for (const Ref<TweenPosition>& car : cars) {
            if (!car->IsEnabled()) continue;
            ASSERT_FALSE(driving) << "two cars at once, frame " << frame;
            driving = car;
        }
        if (driving && !last) {
            if (arrived >= 0) waits.push_back(frame - arrived);
            // The same car may be chosen again and is then rightly in sight, so the parking checks
            // stop once a new drive starts.
            parked = nullptr;
        }
        if (!driving && last) {
            arrived = frame;
            parked = last;
        }
        // A parked car shows for 2 s, and is then hidden.
        if (parked && frame == arrived + 98) {
            EXPECT_TRUE(parked->Object().IsActiveSelf());
        }
        if (parked && frame == arrived + 102) {
            EXPECT_FALSE(parked->Object().IsActiveSelf());
        }
        last = driving;
    }
    // A drive of 1 s and a wait of up to 6 s make a cycle of about 7 s, so a minute leaves room
    // for more than five waits.
    ASSERT_GE(waits.size(), 5u);
    for (const int wait : waits) {
        EXPECT_GE(wait, 2 * 50 - 2);
        EXPECT_LE(wait, 6 * 50 + 2);
    }
}

TEST_F(Scenery, ACarThatSetsOffAgainIsNotHiddenByItsLastTimer) {
    StartPlay(kStreet);
    Step();
    BackgroundCars& street = *Thing("Street").GetComponent<BackgroundCars>();
    // Only the drives that the test starts find somewhere to go, and each takes the first car.
    const Ref<SceneObject> destination = street.m_Destination;
    street.m_Destination = nullptr;
    // With a single car left, the random choice has to take the same one twice.
    street.m_Cars.resize(1);
    const auto drive = [&] {
        street.m_Destination = destination;
        street.RandomCarDrive();
        street.m_Destination = nullptr;
    };
    // The first drive ends near frame 50, so its timer runs out near 150. The second starts at 55,
    // ends near 105 and keeps the car in sight until about 205. The checks fall at 155, when only
    // the older timer has run out, and at 215, when both have.
    drive();
    Step(55);
    drive();
    // The first drive's timer has ended, within the second's time in sight.
    Step(100);
    EXPECT_TRUE(Thing("Street/BGCar1").IsActiveSelf());
    Step(60);
    EXPECT_FALSE(Thing("Street/BGCar1").IsActiveSelf());
}

// The button acts on release and only after a short press. With its own floor number, 0, it moves
// and does nothing else; with 2, a hold of 30 frames still does nothing, and a quick tap starts
// the ride.
TEST_F(Scenery, AButtonCallsTheElevatorOnlyToAnotherFloor) {
    StartPlay(kWall);
    Step();
    Sounds();
    CameraControll& camera = *App::Instance->m_Camera;
    Press(0, Thing("Button").Position());
    EXPECT_THAT(Thing("Button").LocalPosition(), IsNear(Vector3(14, 2.45f, 0)));
    EXPECT_FALSE(Thing("Button/ElevatorOutline").GetComponent<SpriteRenderer>()->IsEnabled());
    Lift(0);
    EXPECT_THAT(Thing("Button").LocalPosition(), IsNear(Vector3(14, 2.5f, 0)));
    EXPECT_THAT(Sounds(), testing::IsEmpty()) << "its own floor";
    EXPECT_FALSE(camera.IsRiding());

    ElevatorButton& button = *Thing("Button").GetComponent<ElevatorButton>();
    button.m_FloorNumber = 2;
    Press(0, Thing("Button").Position());
    Step(30);
    Lift(0);
    EXPECT_FALSE(camera.IsRiding()) << "a long press only moves the button";
    Press(0, Thing("Button").Position());
    Lift(0);
    EXPECT_TRUE(camera.IsRiding());
    EXPECT_EQ(camera.GetFloor(), 2);
    EXPECT_THAT(Sounds(), testing::Contains("test/Ding"));
}

// Two releases are compared: one within reach of the hook, after which the extinguisher goes home,
// and one far from it, after which it falls.
TEST_F(Scenery, AnExtinguisherSpraysWhileHeldAndGoesHomeOnlyFromItsHolder) {
    StartPlay(kWall);
    Step(2);
    SceneObject& it = Thing("Extinguisher");
    const ParticleSystem& spray = *Thing("Extinguisher/Fire_Extinguisher1/Particles").GetComponent<ParticleSystem>();
    EXPECT_FALSE(spray.IsEmitting());
    Press(0, it.Position() + Vector3(0, 0.4f, 0));
    Step(15);
    EXPECT_TRUE(spray.IsEmitting());
    // The angle reads from 0 to 360, so a tilt of 45 degrees clockwise shows as 315. The 15 frames
    // of waiting cover the 0.2 s of the tween.
    EXPECT_NEAR(Thing("Extinguisher/Fire_Extinguisher1").LocalAngles().z, 315, 1e-2f);
    MoveTo(0, Vector3(6.3f, 3.3f, 0), 5);
    Lift(0, 30);
    EXPECT_FALSE(spray.IsEmitting());
    EXPECT_NEAR(Thing("Extinguisher/Fire_Extinguisher1").LocalAngles().z, 0, 1e-2f);
    EXPECT_NEAR(it.Position().x, 6, 1e-3f);
    EXPECT_NEAR(it.Position().y, 3, 1e-3f) << "back on its hook";

    Press(0, it.Position() + Vector3(0, 0.4f, 0));
    Step(15);
    MoveTo(0, Vector3(10, 3.5f, 0), 5);
    Lift(0, 60);
    EXPECT_NEAR(it.Position().x, 10, 0.2f);
    // The top of the ground is at 0.9, so a height below 1 means that it has landed.
    EXPECT_LT(it.Position().y, 1) << "it fell to the floor";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
