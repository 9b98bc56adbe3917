/*
 * Plays the hub in a scripted stage and checks its floor arrows, button feedback, sounds, particle
 * bursts, the way home and dropped gifts. The fixture builds the GUI and starts play before each
 * test, which then acts through touches or calls the managers held by App::Instance. Time moves in
 * steps of 0.02 seconds, so a step count stands for a duration. Sounds() hands back what has
 * played since it was last called, which is why a result is sometimes thrown away.
 */
#include "engine/audio/audio_clip.h"
#include "engine/gui/button.h"
#include "engine/storage/resources.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/objects/gravity_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Hub : public PlayStage {
protected:
    // The GUI text has to be in hubChildren_ before StartPlay() builds the stage. Each arrow is a
    // pair at one spot, a Button and a plain _Deactivated image, of which the tests expect one to
    // show.
    Hub() {
        hubChildren_ = R"(
- name: GUI
  components: [Canvas]
  children:
    - name: UD
      children:
        - name: Dock
          children:
            - name: Up
              children:
                - {name: Up, at: [560, 100], components: [GuiRect: {size: [120, 120]}, Image, Button]}
                - {name: Up_Deactivated, at: [560, 100], components: [GuiRect: {size: [120, 120]}, Image]}
            - name: Down
              children:
                - {name: Down, at: [560, -100], components: [GuiRect: {size: [120, 120]}, Image, Button]}
                - {name: Down_Deactivated, at: [560, -100], components: [GuiRect: {size: [120, 120]}, Image]}
)";
        StartPlay();
        Step();
        // Drops the sounds of starting up, so that a test reads its own alone.
        Sounds();
    }

    // Reads the object's own active flag; a hidden parent would not change the answer.
    bool Shown(std::string_view path) { return At("App/GUI/UD/Dock/" + std::string(path)).IsActiveSelf(); }
};

TEST_F(Hub, ShowsTheFloorArrowsThatLeadSomewhere) {
    EXPECT_TRUE(Shown("Up/Up"));
    EXPECT_FALSE(Shown("Up/Up_Deactivated"));
    EXPECT_FALSE(Shown("Down/Down"));
    EXPECT_TRUE(Shown("Down/Down_Deactivated"));
    for (int floor = 1; floor <= 3; ++floor) {
        // GUI positions count from the screen's centre on a canvas 1240 units high, shown on 720
        // pixels. The Up arrow at (560, 100) is thus at pixel (640 + 325.2, 360 + 58.1), about
        // (965, 418).
        Tap({640 + 560 * 720.0f / 1240, 360 + 100 * 720.0f / 1240});
        Step(70);
        EXPECT_EQ(App::Instance->GetCurrentFloor(), floor);
    }
    EXPECT_FALSE(Shown("Up/Up"));
    EXPECT_TRUE(Shown("Up/Up_Deactivated"));
    EXPECT_TRUE(Shown("Down/Down"));
    EXPECT_EQ(App::Instance->GetCurrentFloorObject(), At("App/Building/Floor3"));
}

TEST_F(Hub, APressedArrowSwellsWithAClick) {
    App::Instance->m_Sounds->m_Sounds[static_cast<std::size_t>(SoundType::PickPlastic)] =
        Resources::Load<AudioClip>("test/Ding");
    // The finger stays down, because the arrow keeps its larger scale only until the release.
    driver_->Down(0, {640 + 560 * 720.0f / 1240, 360 + 100 * 720.0f / 1240});
    Step(20);
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
    EXPECT_THAT(At("App/GUI/UD/Dock/Up/Up").LocalScale(), IsNear(Vector3(1.2f)));
    driver_->Up(0);
    Step(20);
    EXPECT_THAT(At("App/GUI/UD/Dock/Up/Up").LocalScale(), IsNear(Vector3(1)));
}

TEST_F(Hub, GoingHomeLetsGoOfWhatTheFingersHold) {
    StartPlay(R"(
- {name: Box, at: [8, 3], components: [BoxCollider: {size: [0.6, 0.6]}, ObjectBottom, GravityObject]}
)");
    Step();
    Press(0, {8, 3, 0});
    const auto& box = The<GravityObject>("App/Building/Floor0/Box");
    EXPECT_TRUE(box.m_Pressed);
    // Finger 0 is still down, so the release has to come from BackRoutine() and not from a lift.
    App::Instance->BackRoutine();
    EXPECT_FALSE(box.m_Pressed);
    App::Instance->m_Camera->m_EnabledMovement = false;
    App::Instance->LeaveGame();
    EXPECT_TRUE(App::Instance->m_Camera->m_EnabledMovement);
    EXPECT_FALSE(At("App/Building/Floor0").IsActiveSelf());
    Lift(0);
}

TEST_F(Hub, SoundsPlayByKindAndAKindWithoutAClipIsSilent) {
    SoundManager& sounds = *App::Instance->m_Sounds;
    sounds.PlayOneShot(SoundType::PickHand);
    Step();
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/PickHand"))
        << "a kind that the scene leaves out has its baked sound";
    sounds.m_Sounds[static_cast<std::size_t>(SoundType::PartyWhistle)] = nullptr;
    sounds.PlayOneShot(SoundType::None);
    sounds.PlayOneShot(SoundType::PartyWhistle);
    EXPECT_FALSE(sounds.CreateAudioShot(SoundType::PartyWhistle));
    Step();
    EXPECT_THAT(Sounds(), testing::IsEmpty());

    // The second argument is a delay: 0.3 s is 15 steps. Pick, asked for after step 10, is heard
    // by step 14 while Elevator still waits, and Elevator follows by step 16. Both use the same
    // clip, so the count in each reading tells them apart.
    sounds.PlayOneShot(SoundType::Elevator, 0.3f);
    Step(10);
    sounds.PlayOneShot(SoundType::Pick);
    Step(4);
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
    Step(2);
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));

    const Ref<SceneObject> shot = sounds.CreateAudioShot(SoundType::Drop);
    ASSERT_TRUE(shot);
    // Turns the clip's length into steps. The cast drops a fraction, which the 2 extra steps make
    // up for.
    Step(static_cast<int>(Resources::Load<AudioClip>("test/Ding")->Length() / 0.02f) + 2);
    EXPECT_FALSE(shot) << "a shot ends with its clip";
    EXPECT_EQ(sounds.GetInstrumentDelta(), 0);
}

TEST_F(Hub, ABurstIsGoneAfterItsTime) {
    Write("templates/test/Burst.yaml", "components: [ParticleSystem: {sprites: [test/red]}]");
    Particles& particles = *App::Instance->m_Particles;
    // ClothesWear meets the empty first entry and must give an empty Ref, while GiftOpen meets the
    // template in the second.
    particles.m_Particles = {nullptr, Resources::Load<Template>("test/Burst")};
    EXPECT_FALSE(particles.CreateParticle(ParticleType::ClothesWear, Vector3(0), 1));
    const Ref<SceneObject> burst = particles.CreateParticle(ParticleType::GiftOpen, {8, 3, 0}, 1);
    ASSERT_TRUE(burst);
    // One second is 50 steps; one more lets the burst be removed, which empties the Ref.
    Step(51);
    EXPECT_FALSE(burst);
}

TEST_F(Hub, AGiftThatDropsJoinsItsFloorAndFalls) {
    StartPlay(R"(
- name: Gift
  at: [8, 4]
  components: [BoxCollider: {size: [0.5, 0.5], offset: [0, 0.25]}, ObjectBottom, GravityObject: {m_Mask: [Counter]}]
)");
    const Ref<SceneObject> gift = World::Find("App/Building/Floor0/Gift");
    auto& gravity = *gift->GetComponent<GravityObject>();
    gravity.m_Mask = LayerMask::Of(8);
    // This puts the gift on floor 0, starts its fall and adds a Down handler under the gift's own
    // key. The first press runs that handler, which sets the mask to layer 8 and leaves the table
    // empty.
    App::Instance->OnGiftSpawned(gift, gift->Position(), 0);
    EXPECT_EQ(gravity.GetFloor(), 0);
    EXPECT_TRUE(gravity.m_IsFalling);
    EXPECT_TRUE(gravity.IsKeyExists(ActionType::Down, gift));
    Step(30);
    EXPECT_NEAR(gift->Position().y, 0.9f, 1e-3f);
    gravity.m_Mask = LayerMask::Of(9);
    // The collider spans 0 to 0.5 above the gift's position, so a touch 0.2 up hits it.
    Press(0, gift->Position() + Vector3(0, 0.2f, 0));
    EXPECT_EQ(gravity.m_Mask, LayerMask::Of(8)) << "picked up, it lands on the ground like anything else";
    EXPECT_TRUE(gravity.Table(ActionType::Down).empty());
    Lift(0, 30);
}

TEST_F(Hub, AFarSoundFades) {
    // At distance 4 the volume 0.8 is untouched, at 10 it is halved and at 20 nothing is left.
    EXPECT_EQ(GameAudioController::VolumeAt(4, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(GameAudioController::VolumeAt(10, 0.8f), 0.4f);
    EXPECT_EQ(GameAudioController::VolumeAt(20, 0.8f), 0);
}

}  // namespace
}  // namespace topsy
