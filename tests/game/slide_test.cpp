/*
 * Checks two ways a thing moves without a finger: a sled that slides on after a swing, and a belt
 * that carries what stands in it. A swing is fed in as drag samples between press and release, and
 * the release turns them into the power that later steps use up. The belt needs no input, so its
 * tests let time pass and compare places.
 */
#include "engine/audio/audio_clip.h"
#include "engine/storage/resources.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/objects/inertable_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Slides : public PlayStage {
protected:
    Slides() {
        StartPlay(R"(
- name: Sled
  at: [5, 0.5]
  components: [BoxCollider: {size: [0.5, 0.3], offset: [0, 0.15]}, ObjectBottom, InertableObject]
- name: Cup
  at: [12, 0.5]
  components: [BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}, ObjectBottom, GravityObject]
- {name: Belt, at: [12, 0.45], components: [BoxCollider: {size: [4, 1.2], zone: true}, TriggerDrag]}
- name: Post
  at: [13, 1.3]
  components: [BoxCollider: {size: [0.4, 1], offset: [0, -0.3]}, ObjectBottom, GravityObject]
)");
        Step();
    }

    SceneObject& Sled() { return At("App/Building/Floor0/Sled"); }
    InertableObject& SledSlide() { return The<InertableObject>("App/Building/Floor0/Sled"); }

    /// A release after a drag whose last frames moved the pointer by these amounts.
    void Swing(std::initializer_list<float> samples) {
        // The samples must come between ActionDown and ActionUp, because the release works out
        // m_DragPower from them.
        InertableObject& sled = SledSlide();
        sled.ActionDown(Vector3(PixelOf(Sled().Position()), 0));
        for (const float sample : samples) sled.AddDragPower(sample);
        sled.ActionUp(Vector3(PixelOf(Sled().Position()), 0));
    }
};

TEST_F(Slides, ASwingSlidesOnAndSlowsDown) {
    std::string rides;
    SledSlide().m_StartRide = {&SledSlide(), [&] { rides += "start "; }};
    SledSlide().m_StopRide = {&SledSlide(), [&] { rides += "stop"; }};
    Swing({1, 1, 1, 1});
    EXPECT_FLOAT_EQ(SledSlide().m_DragPower, 1);
    const float x = Sled().Position().x;
    Step();
    // The power is divided by 1.05 before the sled moves, so the first step covers 10 * 0.02 /
    // 1.05, about 0.19.
    EXPECT_NEAR(Sled().Position().x - x, 10 * 0.02f / 1.05f, 1e-4f);
    EXPECT_EQ(rides, "start ");
    // The power falls below 0.01 after 95 steps, as 1.05^95 is just over 100. At 91 steps the ride
    // still runs, at 101 it has stopped.
    Step(90);
    EXPECT_EQ(rides, "start ");
    Step(10);
    EXPECT_EQ(rides, "start stop");
    // The steps add up to 0.2 * 20 = 4 if they never ended; stopping at a power of 0.01 cuts off
    // the last hundredth, which leaves 3.96.
    EXPECT_NEAR(Sled().Position().x - x, 10 * 0.02f * (1 / 0.05f) * (1 - 0.01f), 0.05f);
}

// The power is the mean of the last four samples. Two of 0.6 count as 1.2 / 4 = 0.3; of five, the
// first drops out, which gives (-0.6 - 2) / 4 = -0.65.
TEST_F(Slides, AShortDragIsPaddedWithStillness) {
    Swing({0.6f, 0.6f});
    EXPECT_FLOAT_EQ(SledSlide().m_DragPower, 0.3f);
    Swing({-0.2f, -0.2f, -0.2f, -0.2f, -2});
    EXPECT_FLOAT_EQ(SledSlide().m_DragPower, -0.65f);
}

TEST_F(Slides, NothingSlidesInTheCabin) {
    const Ref<SceneObject> sled = Sled();
    sled->SetPosition({16, 1.4f, 0});
    Swing({1, 1, 1, 1});
    Step(20);
    EXPECT_TRUE(sled->GetComponent<InertableObject>()->m_ElevatorGround);
    EXPECT_NEAR(sled->Position().x, 16, 1e-3f);
}

TEST_F(Slides, ABeltCarriesWhatRestsOnItWithASound) {
    App::Instance->m_Sounds->m_Sounds[static_cast<std::size_t>(SoundType::CashSlide)] =
        Resources::Load<AudioClip>("test/Ding");
    SceneObject& cup = At("App/Building/Floor0/Cup");
    // The belt moves 1 unit a second to the left, so 50 steps take the cup from 12 to 11.
    Step(50);
    EXPECT_NEAR(cup.Position().x, 11, 0.03f);
    const auto& belt = The<TriggerDrag>("App/Building/Floor0/Belt");
    EXPECT_TRUE(belt.m_Source);

    Press(0, cup.Position() + Vector3(0, 0.2f, 0));
    const float held = cup.Position().x;
    Step(10);
    EXPECT_FLOAT_EQ(cup.Position().x, held) << "a thing in the finger is not carried";
    MoveTo(0, {7, 1, 0}, 3);
    Lift(0, 2);
    EXPECT_FALSE(belt.m_Source) << "the last thing to ride stops the sound";
}

TEST_F(Slides, ABeltCarriesOnlyWhatStandsInItAndStopsItAtItsEnd) {
    SceneObject& post = At("App/Building/Floor0/Post");
    SceneObject& cup = At("App/Building/Floor0/Cup");
    // In 3 s the cup could get to 9, but the belt is 4 wide around 12 and ends at 10. The post's
    // box reaches into the belt, yet its origin at 1.3 is above the belt's top at 0.45 + 0.6 =
    // 1.05.
    Step(150);
    EXPECT_NEAR(post.Position().x, 13, 1e-4f) << "its feet are above the belt";
    EXPECT_NEAR(cup.Position().x, 10, 0.03f) << "carried until its feet reached the end";
    EXPECT_FALSE(The<TriggerDrag>("App/Building/Floor0/Belt").m_Source);
}

}  // namespace
}  // namespace topsy
