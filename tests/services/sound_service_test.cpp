/*
 * Steps the sound service frame by frame and checks when its sounds start, fade and go. A test
 * starts the service, asks for a sound under the object "Dialog" and then steps. The request adds
 * a child object at once, while the clip is loaded by a later frame or by an explicit precache.
 * The counts rest on frames of 0.02 s: a fade of 0.3 s takes 15 frames and a 16th for the
 * remainder, because volumes move in whole units. The child's AudioSource shows what is heard, and
 * the returned element tells whether the sound is over.
 */
#include "services/sound/sound_manager.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/storage/files.h"
#include "services/services_components.h"
#include "services/sound/audio_controller.h"
#include "services/sound/audio_player.h"
#include "support/stage.h"

namespace topsy::sound {
namespace {

using namespace testing;

using Parameters = std::vector<std::shared_ptr<Audio_Parameter>>;

/// Holds a player that a scene file sets up.
class Chimes final : public Component {
public:
    AudioPlayer m_Player;
    COMPONENT(Chimes, Component, m_Player)
};

/// The shipped service, a dialog to play under, and two sounds under "Audio/": "Ding", 0.3 s, and "Long", 1 s.
class SoundService : public Stage {
protected:
    SoundService() {
        app_.registerComponents = [](ComponentRegistry& classes) {
            // The app holds a single registration function, so a second assignment would replace
            // the first. Both sets of classes therefore go into this one.
            RegisterServicesComponents(classes);
            classes.Register<Chimes>();
        };
        // Folder 0 is the test's own temporary folder and folder 1 the test content. In a plain
        // 44-byte WAV header the first 40 bytes end right before the length of the sample data, so
        // the new length and samples can follow, in the sample format that Ding.wav declares.
        std::string wav = ReadFile(options_.resourceFolders.at(1) / "sound/test/Ding.wav").value().substr(0, 40);
        // Writes the raw bytes of whatever type it is given, so each caller must fix the width:
        // without the cast below, every sample would go out as an 8-byte double.
        const auto append = [&](auto number) { wav.append(reinterpret_cast<const char*>(&number), sizeof number); };
        constexpr int kRate = 44100;
        append(std::int32_t{2 * kRate});
        for (int i = 0; i < kRate; ++i) {
            append(static_cast<std::int16_t>(3000 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
        }
        Write("sound/long.wav", wav);
        Write("templates/Audio/Ding.yaml", "components: [AudioSource: {clip: test/Ding}]");
        Write("templates/Audio/Long.yaml", "components: [AudioSource: {clip: long}]");
    }

    // The catalogue is a YAML list in flow form. With the empty default, names can resolve only
    // through the templates under "Audio/".
    void StartService(std::string_view catalogue = "[]") {
        Start(fmt::format("[{{use: SoundManager, set: {{SoundService.m_NullSounds: {}}}}}, {{name: Dialog}}]",
                          catalogue));
    }

    // Needs a started service, because both the instance and the dialog come with the scene.
    std::shared_ptr<AudioElement> Play(const std::string& name, Parameters parameters = {}) {
        return SoundManager::Instance->CreateAudioElement(name, At("Dialog"), parameters);
    }
    /// The source of the one sound under the dialog.
    static AudioSource& Source() {
        // With two sounds under the dialog this fails, so tests that overlap sounds reach each
        // source through its element's m_Audio instead.
        EXPECT_EQ(At("Dialog").ChildCount(), 1);
        return *At("Dialog").Child(0)->GetComponent<AudioSource>();
    }
    // Counts sound objects and not audible sounds: one that is delayed, silent or paused is
    // included.
    static int Playing() { return At("Dialog").ChildCount(); }
};

TEST_F(SoundService, NamesResolveThroughTheCatalogueAndThenTheAudioTemplates) {
    StartService(
        fmt::format(R"([{{m_SoundEnum: Twice, m_AudioClip: test/Ding}}, {{m_SoundEnum: Twice, m_AudioClip: long}},
                                 {{m_SoundEnum: ByFile, m_FileName: Long}}, {{m_SoundEnum: Empty}},
                                 {{m_SoundEnum: "{}", m_FileName: Ding}}])",
                    FormatEnumName(NullSounds::Null)));
    const auto clip = [](const std::string& name) {
        const Asset<AudioClip> found = SoundManager::Instance->GetAudioClip(name);
        return found ? found->name : "none";
    };
    // Of two entries with the same name, the later one wins.
    EXPECT_EQ(clip("Twice"), "long");
    // Takes two hops: the entry names the file "Long", and the template Audio/Long names the clip
    // "long".
    EXPECT_EQ(clip("ByFile"), "long");
    // No entry has this name, so the template Audio/Ding is tried directly.
    EXPECT_EQ(clip("Ding"), "test/Ding");
    EXPECT_EQ(clip("Empty"), "none");
    EXPECT_EQ(clip("Absent"), "none");
    // An enum value is looked up by its formatted name, the same string that the last catalogue
    // entry was given as its key.
    EXPECT_EQ(clip(SoundType(NullSounds::Null).GetValue()), "test/Ding");
    EXPECT_EQ(SoundType(NullSounds::Null).GetValue(), "topsy::sound::NullSounds_Null");
    EXPECT_EQ(Audio_Volume(1, AudioVolumeType::Master).GetParameterType(), "topsy::sound::Audio_VolumeMaster");
}

TEST_F(SoundService, ASoundPlaysUnderItsDestinationAndEndsWithItsClip) {
    StartService();
    const auto element = Play("Ding");
    EXPECT_EQ(At("Dialog").Child(0)->name, "Audio_Ding");
    EXPECT_FALSE(element->IsFinished());
    EXPECT_FALSE(Source().IsPlaying());
    Step();
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Volume(), 1);
    // The first frame started the clip. After 14 more it stands at 0.28 s of 0.3 s, and the next
    // one brings it to its end.
    Step(14);
    EXPECT_FALSE(element->IsFinished());
    Step();
    EXPECT_TRUE(element->IsFinished());
    EXPECT_EQ(Playing(), 0);
    // Finishing also clears the name and the destination, so code that keeps the element must not
    // rely on either afterwards.
    EXPECT_THAT(element->m_AudioName, IsEmpty());
    EXPECT_FALSE(element->m_DestinationTransform);

    // A finished element takes nothing more.
    element->Stop();
    element->Pause(true);
    element->SetParameter(std::make_shared<Audio_Loop>());
    EXPECT_THAT(element->m_Parameters, IsEmpty());
}

// The silence is checked when the fixture ends: the base class fails the test on any logged error
// that was not taken.
TEST_F(SoundService, ANameWithoutAClipIsFinishedAfterOneFrameWithoutAWord) {
    StartService("[{m_SoundEnum: Empty}]");
    const auto empty = Play("Empty");
    const auto absent = Play("Absent");
    // Even a name that leads nowhere gets its object first; the next frame removes it.
    EXPECT_EQ(Playing(), 2);
    Step();
    EXPECT_TRUE(empty->IsFinished() && absent->IsFinished());
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundService, ADelayWaitsInGameTime) {
    StartService();
    auto element = Play("Ding", {std::make_shared<Audio_Delay>(0.5f)});
    // 25 frames of 0.02 s add up to the 0.5 s delay, but the clip is loaded only in the frame
    // after.
    Step(25);
    EXPECT_FALSE(element->m_Audio->IsClipLoaded());
    Step();
    EXPECT_TRUE(Source().IsPlaying());

    // The first sound has to go, since Source() accepts just one under the dialog.
    Destroy(At("Dialog").Child(0));
    // With time standing still the delay never runs down, however many frames pass.
    Time::SetScale(0);
    element = Play("Ding", {std::make_shared<Audio_Delay>(0.5f)});
    Step(100);
    EXPECT_FALSE(element->m_Audio->IsClipLoaded());
    // Loads and starts the clip at once, ahead of the delay and without a frame.
    element->PrecacheController();
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(SoundService, ALoopFadesInAndAStopFadesItOutAndRemovesIt) {
    StartService();
    const auto element = Play("Ding", {std::make_shared<Audio_Loop>()});
    Step();
    // One frame is 0.02 / 0.3 of the way, cut to whole units: 0.06666. Fifteen of these make
    // 0.9999, so full volume takes a 16th frame.
    EXPECT_NEAR(Source().Volume(), 0.06666f, 1e-5);
    Step(14);
    EXPECT_LT(Source().Volume(), 1);
    Step();
    EXPECT_FLOAT_EQ(Source().Volume(), 1);
    // A whole second more, over three times the clip's length, shows that it repeats.
    Step(50);
    EXPECT_TRUE(Source().IsPlaying());

    element->Stop();
    Step(8);
    // Eight frames down from 1 leave about 1 - 8 * 0.0667. The sound is removed when the fade
    // ends, in the 16th frame, and not when Stop is called.
    EXPECT_NEAR(Source().Volume(), 0.4668f, 1e-4);
    Step(7);
    EXPECT_FALSE(element->IsFinished());
    Step();
    EXPECT_TRUE(element->IsFinished());
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundService, AStopBeforeTheClipIsLoadedRemovesTheSoundAtOnce) {
    StartService();
    const auto element = Play("Ding", {std::make_shared<Audio_Delay>(1.0f)});
    Step();
    // Nothing is audible yet, so there is no fade: the element is finished within the call, and
    // its object is gone after the next frame.
    element->Stop();
    EXPECT_TRUE(element->IsFinished());
    Step();
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundService, ASoundEndsWithItsDestination) {
    StartService();
    const auto element = Play("Long");
    Step();
    Destroy(At("Dialog"));
    Step();
    EXPECT_TRUE(element->IsFinished());
    EXPECT_FALSE(element->m_DestinationTransform);
}

TEST_F(SoundService, APauseDipsToSilenceAndBackWhileTheClipRunsOn) {
    StartService();
    const auto element = Play("Long");
    Step(5);
    element->Pause(true);
    // Fifteen frames leave a sliver of volume, which the 16th takes away. The source itself goes
    // on playing.
    Step(15);
    EXPECT_GT(Source().Volume(), 0);
    Step();
    EXPECT_FLOAT_EQ(Source().Volume(), 0);
    EXPECT_TRUE(Source().IsPlaying());
    element->Pause(false);
    Step(16);
    EXPECT_FLOAT_EQ(Source().Volume(), 1);
    // It was not started again: the frame that loaded it and 35 more.
    EXPECT_NEAR(Source().Time(), 0.72f, 1e-3);

    // Paused through the end of its clip, it is removed only once resumed.
    element->Pause(true);
    // From 0.72 s these 20 frames run past the end of the 1 s clip. The paused sound keeps its
    // object all the same, so a later resume still has something to act on.
    Step(20);
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_EQ(Playing(), 1);
    element->Pause(false);
    Step();
    EXPECT_TRUE(element->IsFinished());

    // Without a fade time a pause silences in one frame.
    const auto quick = Play("Long", {std::make_shared<Audio_PauseStopTime>(0)});
    Step(2);
    quick->Pause(true);
    Step();
    EXPECT_FLOAT_EQ(Source().Volume(), 0);
}

TEST_F(SoundService, ChannelVolumesAreClampedAndFadeOverTheirTimes) {
    StartService();
    const auto element = Play("Long", {std::make_shared<Audio_Volume>(1.7f, AudioVolumeType::Clip)});
    Step();
    AudioController& controller = *element->m_Audio;
    EXPECT_FLOAT_EQ(controller.ChannelVolume(AudioVolumeType::Clip), 1);
    // 0.1 s is five frames, each taking 0.2 off the volume. ChannelVolume reports the clamped
    // target at once, while the source follows frame by frame.
    element->SetParameter(std::make_shared<Audio_VolumeTime>(0.1f, AudioVolumeType::Master));
    element->SetParameter(std::make_shared<Audio_Volume>(-2, AudioVolumeType::Master));
    EXPECT_FLOAT_EQ(controller.ChannelVolume(AudioVolumeType::Master), 0);
    Step(4);
    EXPECT_NEAR(Source().Volume(), 0.2f, 1e-4);
    // The steps are whole units, so rounding leaves a little for one more frame.
    Step();
    EXPECT_LT(Source().Volume(), 1e-4f);
    Step();
    EXPECT_EQ(Source().Volume(), 0);
    // The volumes belong to different channels, Clip and Master, so neither has replaced the
    // other.
    EXPECT_THAT(element->GetParameters<Audio_Volume>(), SizeIs(2));
    element->Stop();

    // One that is not yet loaded starts at its volumes, and the distance callback scales it unless it is for the GUI.
    const auto far =
        Play("Long", {std::make_shared<Audio_Delay>(0.1f), std::make_shared<Audio_Volume>(0.5f, AudioVolumeType::Clip),
                      std::make_shared<Audio_DistanceMethod>([](Vector3, float) { return 0.5f; })});
    // Long enough for the stopped sound to fade out and for the delayed one to load.
    Step(20);
    const auto near = Play("Long", {std::make_shared<Audio_Gui>(),
                                    std::make_shared<Audio_DistanceMethod>([](Vector3, float) { return 0.5f; })});
    Step();
    // The clip channel's 0.5 times the callback's 0.5.
    EXPECT_FLOAT_EQ(far->m_Audio->Object().GetComponent<AudioSource>()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(near->m_Audio->Object().GetComponent<AudioSource>()->Volume(), 1);
}

TEST(AudioIntervalMoverTest, MovesInWholeStepsAndEndsOnItsTarget) {
    AudioIntervalMover mover(100000, 0.3f, true);
    mover.SetInitial(0);
    mover.Set(1);
    // A third of the range is 33333 units. Three steps reach 99999, a fourth covers the last unit,
    // and the fifth call returns false because nothing is left to move.
    std::vector<int> read;
    while (mover.Move(0.1f)) read.push_back(mover.GetInt());
    EXPECT_THAT(read, ElementsAre(33333, 66666, 99999, 100000));

    // At this speed a step is a tenth of a unit, which would round to no movement at all. The
    // mover still advances by one unit, so a slow fade cannot stall.
    mover.SetTime(1000);
    mover.Set(0.99999f);
    EXPECT_TRUE(mover.Move(0.001f));
    EXPECT_EQ(mover.GetInt(), 99999);

    // With no time to spread the change over, a single move lands on the target, here clamped from
    // -3 to 0.
    mover.SetTime(0);
    mover.Set(-3);
    EXPECT_EQ(mover.GetTarget(), 0);
    mover.Move(0.001f);
    EXPECT_EQ(mover.GetInt(), 0);

    // An infinite start value becomes 0 and does not reach the conversion to a whole number.
    mover.SetInitial(std::numeric_limits<float>::infinity());
    EXPECT_EQ(mover.GetInt(), 0);
    mover.SetInitial(0.123456f);
    // 12345.6 units round to the nearest whole one, so reading the value back gives 0.12346.
    EXPECT_EQ(mover.GetInt(), 12346);
    EXPECT_FLOAT_EQ(mover.Get(), 0.12346f);
}

TEST_F(SoundService, APlayerPicksItsNamesAndSendsItsSettings) {
    StartService(
        "[{m_SoundEnum: a, m_FileName: Ding}, {m_SoundEnum: b, m_FileName: Ding}, "
        "{m_SoundEnum: c, m_FileName: Ding}]");
    const Ref<SceneObject> box = SceneObject::Create("Box");
    AudioPlayer& player = box->AddComponent<Chimes>()->m_Player;
    // A player without names returns null and leaves no object behind.
    EXPECT_EQ(player.Play(At("Dialog")), nullptr);
    EXPECT_EQ(Playing(), 0);

    const Data fields = Data::Parse(
        "m_Player: {m_Audios: [{m_SoundEnum: a}, {m_SoundEnum: b}, {m_SoundEnum: c}], m_Order: Sequential}", "box");
    // Reads the settings as a scene file would give them, into the existing member, so the
    // reference `player` stays good.
    box->GetComponent<Chimes>()->Fields().Read(fields, box.Get());
    EXPECT_EQ(player.GetIndex(), -1);
    std::vector<std::string> names;
    // The fourth play wraps round to the first name. The index is -1 until something has been
    // played.
    for (int i = 0; i < 4; ++i) {
        const std::string name = player.Play(At("Dialog"))->m_AudioName;
        names.push_back(name + std::to_string(player.GetIndex()));
    }
    EXPECT_THAT(names, ElementsAre("a0", "b1", "c2", "a0"));
    const auto volumes = player.m_AudioElement->GetParameters<Audio_Volume>();
    ASSERT_THAT(volumes, SizeIs(1));
    EXPECT_EQ(volumes[0]->VolumeType, AudioVolumeType::Clip);
    // Loop and fade time are sent only by a looping player; the clip volume is sent either way.
    EXPECT_THAT(player.m_AudioElement->GetParameters<Audio_Loop>(), IsEmpty());
    EXPECT_THAT(player.m_AudioElement->GetParameters<Audio_PauseStopTime>(), IsEmpty());

    player.m_Loop = true;
    const auto looped = player.Play(At("Dialog"));
    EXPECT_THAT(looped->GetParameters<Audio_Loop>(), SizeIs(1));
    const auto fades = looped->GetParameters<Audio_PauseStopTime>();
    ASSERT_THAT(fades, SizeIs(1));
    EXPECT_FLOAT_EQ(fades[0]->Value, 0.3f);
    EXPECT_TRUE(looped->m_Audio->IsLoop());
}

TEST_F(SoundService, APlayerThatCutsSilencesEverySoundUnderItsDestination) {
    StartService();
    const auto other = Play("Long");
    AudioPlayer player(SoundType("Long"));
    player.m_CutPrevAudio = true;
    // The sound must be loaded by now: one stopped before that vanishes at once and would show no
    // fade.
    Step(5);
    const auto first = player.Play(At("Dialog"));
    // The old sound fades for 16 frames while the new one already plays, so for a while both are
    // there. At 0.42 s of its 1 s clip, the old one ends through the cut and not by itself.
    Step(15);
    EXPECT_EQ(Playing(), 2);
    Step();
    EXPECT_TRUE(other->IsFinished());
    const auto second = player.Play(At("Dialog"));
    Step(16);
    EXPECT_TRUE(first->IsFinished());
    EXPECT_FALSE(second->IsFinished());
    EXPECT_EQ(Playing(), 1);
}

}  // namespace
}  // namespace topsy::sound
