#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/characters/char_selection.h"
#include "game/core/characters/character.h"
#include "play.h"

namespace topsy {
namespace {

constexpr std::string_view kRightHand = "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1";

/// On the stage, with characters from the floor and from the strip.
class BandPlay : public Play {
protected:
    void SetUp() override { EnterFloor(3, true); }

    static std::string Stage(std::string_view path) { return "App/Building/Floor3/Stage/" + std::string(path); }
    static AudioSource& SourceOf(const Ref<SceneObject>& thing) { return *thing->GetComponent<AudioSource>(); }
    static SoundManager& Band() { return *App::Instance->m_Sounds; }

    /// Carries a thing so that its origin is let go at `target`: the finger keeps its grip, and the pick-up hop lifts
    /// the thing 0.4 above it.
    void Put(const Ref<SceneObject>& thing, Vector3 target) {
        const Vector2 from = Reach(thing);
        const Vector3 grip = Camera::Main()->ScreenToWorld(from) - thing->Position();
        Drag(thing, PixelOf(target + grip - Vector3(0, 0.4f, 0)));
    }
    /// Takes a character out of the strip and lets it go with its origin at `target`: the finger pulls it up out of the
    /// strip first, as a sideways drag would scroll the strip, and then carries it over.
    Ref<SceneObject> FromStrip(std::string_view name, Vector3 target) {
        if (!CharSelectionRefactor::Instance->IsOpened()) Tap("App/GUI/Selection/Dock/Button");
        Wait(0.8f);
        const Ref<SceneObject> kid = Find("App/Building/CharSelection/Rig/" + std::string(name));
        const Vector2 from = Reach(kid);
        driver_->Down(0, from);
        driver_->Step(2);
        const Vector2 up = from + Vector2(0, 330);
        for (int frame = 1; frame <= 10; ++frame) {
            driver_->Move(0, from + (up - from) * (static_cast<float>(frame) / 10));
            driver_->Step();
        }
        driver_->Step(12);
        const Vector3 grip = Camera::Main()->ScreenToWorld(up) - kid->Position();
        const Vector2 to = PixelOf(target + grip) + NextMiss();
        for (int frame = 1; frame <= 20; ++frame) {
            driver_->Move(0, up + (to - up) * (static_cast<float>(frame) / 20));
            driver_->Step();
        }
        driver_->Step(5);
        driver_->Up(0);
        Wait(1.5f);
        return kid;
    }
    /// The spread of the playing parts' places in the song, in seconds.
    static float Spread(const std::vector<Ref<SceneObject>>& players) {
        std::vector<float> times;
        for (const Ref<SceneObject>& player : players) {
            if (SourceOf(player).IsPlaying()) times.push_back(SourceOf(player).Time());
        }
        return times.empty() ? 0 : std::ranges::max(times) - std::ranges::min(times);
    }
    void Shot(const char* variable) {
        if (const char* picture = std::getenv(variable)) {
            (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
        }
    }
};

TEST_F(BandPlay, ABandOfFourPlaysInStepAsPlayersJoinAndArePushedOff) {
    const Ref<SceneObject> drums = Find(Stage("DrumKit")), mic = Find(Stage("Microphone"));
    const Ref<SceneObject> keys = Find(Stage("Keyboard/Player")), guitar = Find(Stage("Guitar"));
    const Ref<SceneObject> leo = Find("App/Building/Floor3/Leo");

    Put(leo, drums->Position() + Vector3(0.2f, 0.1f, 0));
    ASSERT_TRUE(leo->IsWithin(*drums));
    EXPECT_TRUE(SourceOf(drums).IsPlaying());
    EXPECT_TRUE(leo->GetComponent<Character>()->m_Animator->GetBool("Drums"));
    Wait(1.3f);

    const Ref<SceneObject> ana = FromStrip("Ana", mic->Position() + Vector3(0.1f, 0.1f, 0));
    Shot("TOPSY_BAND_SHOT");
    ASSERT_TRUE(ana->IsWithin(*mic));
    EXPECT_EQ(SourceOf(mic).GetClip(), ana->GetComponent<Character>()->m_SingingVoice) << "she sings her own part";
    Wait(0.7f);
    const Ref<SceneObject> joe = FromStrip("Joe", keys->Position() + Vector3(0.1f, 0.1f, 0));
    ASSERT_TRUE(joe->IsWithin(*keys));
    Shot("TOPSY_BAND_SHOT");

    Pan(-500);
    // Let go a little above the guitar's foot, which is only 0.1 above the strip's edge: there she would go back in.
    const Ref<SceneObject> lily = FromStrip("Lily", guitar->Position() + Vector3(-1.5f, 0.4f, 0));
    Put(guitar, lily->Find(kRightHand)->Position());
    ASSERT_TRUE(guitar->IsWithin(*lily));
    const std::vector<Ref<SceneObject>> band{drums, mic, keys, guitar};
    EXPECT_EQ(Band().m_Instruments.size(), 4u);
    for (const Ref<SceneObject>& player : band) EXPECT_TRUE(SourceOf(player).IsPlaying()) << player->Path();
    EXPECT_LT(Spread(band), 0.021f) << "within one frame";
    Shot("TOPSY_BAND_SHOT2");

    // A newcomer at the drums: Leo slides off the riser and the drums play on in step.
    Pan(500);
    const Ref<SceneObject> ravi = FromStrip("Ravi", drums->Position() + Vector3(0.2f, 0.1f, 0));
    EXPECT_TRUE(ravi->IsWithin(*drums));
    EXPECT_FALSE(leo->IsWithin(*drums));
    EXPECT_FALSE(leo->GetComponent<Character>()->m_Animator->GetBool("Drums"));
    EXPECT_TRUE(SourceOf(drums).IsPlaying());
    EXPECT_LT(Spread(band), 0.021f);

    // Joe is taken well beyond the keyboard's reach: its part stops, the others go on.
    Put(joe, joe->Position() + Vector3(1.4f, -0.6f, 0));
    EXPECT_FALSE(SourceOf(keys).IsPlaying());
    EXPECT_EQ(Band().m_Instruments.size(), 3u);
    EXPECT_LT(Spread(band), 0.021f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(BandPlay, TheViolinTheClapperAndTheTrumpetPlayInStepInTheHandsThatHoldThem) {
    constexpr std::string_view kLeftHand = "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1";
    const Ref<SceneObject> violin = Find(Stage("Violin")), clapper = Find(Stage("Clapper"));
    const Ref<SceneObject> trumpet = Find(Stage("Trumpet"));
    const Ref<SceneObject> bow = violin->Find("Stick"), half = clapper->Find("Half");
    const Vector3 shelf = violin->Position();
    Pan(-500);
    const Ref<SceneObject> ana = FromStrip("Ana", trumpet->Position() + Vector3(1.9f, -1.4f, 0));
    ASSERT_EQ(ana->Parent(), Find("App/Building/Floor3")) << "she stands clear of the seats";
    Heard();
    Put(violin, ana->Find(kRightHand)->Position());
    ASSERT_TRUE(violin->IsWithin(*ana));
    EXPECT_THAT(Heard(), testing::Contains("game/Bow")) << "picked up silent, it sounds its note";
    EXPECT_EQ(SourceOf(violin).GetClip()->name, "song/Violin");
    EXPECT_TRUE(SourceOf(violin).IsPlaying());
    EXPECT_EQ(bow->Parent(), ana->Find(kLeftHand)) << "the bow in her other hand";
    EXPECT_TRUE(bow->IsActive());
    Wait(1.1f);

    const Ref<SceneObject> joe = FromStrip("Joe", clapper->Position() + Vector3(-0.3f, -1.4f, 0));
    Put(clapper, joe->Find(kRightHand)->Position());
    ASSERT_TRUE(clapper->IsWithin(*joe));
    EXPECT_EQ(half->Parent(), joe->Find(kLeftHand)) << "one half to each hand";
    const Ref<SceneObject> lily = FromStrip("Lily", trumpet->Position() + Vector3(1.0f, -1.4f, 0));
    Put(trumpet, lily->Find(kRightHand)->Position());
    ASSERT_TRUE(trumpet->IsWithin(*lily));
    const std::vector<Ref<SceneObject>> band{violin, clapper, trumpet};
    for (const Ref<SceneObject>& player : band) EXPECT_TRUE(SourceOf(player).IsPlaying()) << player->Path();
    EXPECT_GT(SourceOf(clapper).Time(), 1) << "the clapper joined the violin's song where it was";
    EXPECT_LT(Spread(band), 0.021f) << "within one frame";
    Tap("App/GUI/Selection/Dock/Button");
    Wait(0.8f);
    Shot("TOPSY_BAND_SHOT3");

    // Taken from Ana and put back on its shelf, the violin falls silent with its bow back in place; the other two play
    // on, in step.
    Heard();
    Put(violin, shelf);
    EXPECT_FALSE(violin->IsWithin(*ana));
    EXPECT_FALSE(SourceOf(violin).IsPlaying());
    EXPECT_EQ(bow->Parent(), violin);
    EXPECT_FALSE(bow->IsActive());
    EXPECT_EQ(Band().m_Instruments.size(), 2u);
    EXPECT_TRUE(SourceOf(trumpet).IsPlaying());
    EXPECT_LT(Spread(band), 0.021f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
