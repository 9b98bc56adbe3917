/*
 * Plays generated tones through the mixer into memory and judges the recording by its pitch and
 * peak, so that no sound device is needed. The fixture prepares the clips, Source starts the scene
 * when first asked for a source, and Listen steps the run and measures what was mixed. Each step
 * is 0.02 s, so one Listen moves a source on by 0.1 s times its pitch.
 */
#include "engine/audio/audio.h"

#include <numbers>

#include "engine/storage/files.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

constexpr int kRate = Mixer::kMemorySampleRate;

/// Listens to the real mix. The clip "steps" is one second long: 400 Hz for its first half, then 1000 Hz.
class Sounds : public Stage {
protected:
    Sounds() {
        speakers_ = SoundOutput::Memory;
        // The first 40 bytes of a plain WAV header end just before the data size, which is
        // appended next: two bytes for each of the kRate samples. The rest of the format is taken
        // over from Ding.
        std::string wav = ReadFile(options_.resourceFolders.at(1) / "sound/test/Ding.wav").value().substr(0, 40);
        const auto append = [&](auto number) { wav.append(reinterpret_cast<const char*>(&number), sizeof number); };
        append(std::int32_t{2 * kRate});
        for (int i = 0; i < kRate; ++i) {
            const double hertz = i < kRate / 2 ? 400 : 1000;
            // 8192 of 32768 is a quarter of full scale, hence the peak of 0.25 at full volume.
            append(static_cast<std::int16_t>(8192 * std::sin(2 * std::numbers::pi * hertz * i / kRate)));
        }
        Write("sound/steps.wav", wav);
        // Its header still promises the full second of data, so loading it must fail.
        Write("sound/cut.wav", wav.substr(0, 1000));
    }

    AudioSource& Source(const char* name = "A") {
        // Starting late lets a test change speakers_ before its first call.
        if (!driver_)
            Start(
                "[{name: A, components: [AudioSource: {clip: steps}]}, {name: B, components: [AudioSource: {clip: "
                "steps}]}]");
        return The<AudioSource>(name);
    }

    struct Heard {
        float hertz;
        float peak;
    };

    /// Lets a tenth of a second pass, and measures it but for its first frame, in which changes are still settling.
    Heard Listen() {
        Step();
        Audio::TakeRecording();
        Step(4);
        const std::vector<float> samples = Audio::TakeRecording();
        Heard heard{};
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Each rise through zero is one period. Over the 0.08 s recorded it counts for 12.5
            // Hz, so the tolerance of 15 in Is allows for one period more or less.
            if (samples[i - 1] < 0 && samples[i] >= 0)
                heard.hertz += static_cast<float>(kRate) / static_cast<float>(samples.size());
            heard.peak = std::max(heard.peak, std::abs(samples[i]));
        }
        return heard;
    }

    static auto Is(float hertz, float peak) { return FieldsAre(FloatNear(hertz, 15), FloatNear(peak, 0.01f)); }
    static auto IsSilent() { return FieldsAre(_, Lt(1e-4f)); }
};

TEST_F(Sounds, PitchChangesToneAndPaceAndVolumeTheLevel) {
    Source().Play();
    EXPECT_THAT(Listen(), Is(400, 0.25f));
    Source().SetPitch(2);
    Source().SetVolume(0.5f);
    EXPECT_THAT(Listen(), Is(800, 0.125f));
    EXPECT_NEAR(Source().Time(), 0.3f, 1e-4);
    // From 0.3 s, ten frames at double pitch lead to 0.7, in the 1000 Hz half. Listening takes it
    // to 0.9, and three more frames go past the end.
    Step(10);
    EXPECT_THAT(Listen(), Is(2000, 0.125f));
    Step(3);
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_THAT(Listen(), IsSilent());
}

TEST_F(Sounds, SeekBeforeAndDuringPlayAndWrapInALoop) {
    Source().SetTime(0.6f);
    Source().Play();
    EXPECT_THAT(Listen(), Is(1000, 0.25f));
    Source().SetTime(0.1f);
    EXPECT_THAT(Listen(), Is(400, 0.25f));

    Source().SetLoop(true);
    // In a loop 2.9 wraps to 0.9, so the first Listen hears the last tenth of the clip and the
    // second its beginning.
    Source().SetTime(2.9f);
    EXPECT_THAT(Listen(), Is(1000, 0.25f));
    EXPECT_THAT(Listen(), Is(400, 0.25f));
    EXPECT_NEAR(Source().Time(), 0.1f, 1e-4);

    Source().SetLoop(false);
    Source().SetTime(5);
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_THAT(Listen(), IsSilent());
}

TEST_F(Sounds, APartThatJoinsAtAnothersTimeIsInStepWithIt) {
    Source().SetLoop(true);
    Source().Play();
    Step(1007);
    Source("B").SetTime(Source().Time());
    Source("B").Play();
    // Only waves in step add up to the full 0.5.
    EXPECT_THAT(Listen(), Is(400, 0.5f));
}

TEST_F(Sounds, OneShotsOverlapAndEndWithTheirObject) {
    Source().PlayOneShot(Source().GetClip());
    Source().PlayOneShot(Source().GetClip());
    EXPECT_THAT(Listen(), Is(400, 0.5f));
    At("A").SetActive(false);
    // Play on an inactive object starts nothing, so this call is also absent from the sounds
    // listed below.
    Source().Play();
    EXPECT_THAT(Listen(), IsSilent());

    Source("B").PlayOneShot(Resources::Load<AudioClip>("test/Ding"));
    EXPECT_THAT(Listen(), FieldsAre(FloatNear(440, 15), Gt(0.05f)));
    Destroy(At("B"));
    Step();
    EXPECT_THAT(Listen(), IsSilent());
    EXPECT_THAT(driver_->Host().TakeSounds(), ElementsAre("steps", "steps", "test/Ding"));
    EXPECT_THROW(Resources::Load<AudioClip>("cut"), ContentError);
}

TEST_F(Sounds, APausedAppIsSilentAndGoesOnWhereItWas) {
    Source().Play();
    Step(4);
    driver_->Pause();
    Step(100);
    EXPECT_THAT(Listen(), IsSilent());
    driver_->Resume();
    Step();
    EXPECT_NEAR(Source().Time(), 0.1f, 1e-4);
    EXPECT_THAT(Listen(), Is(400, 0.25f));
}

TEST_F(Sounds, WithoutAnOutputTimeStillFollowsTheRunsClock) {
    speakers_ = SoundOutput::None;
    Source("B").PlayOneShot(Source().GetClip());
    Source().Play();
    Step(49);
    EXPECT_NEAR(Source().Time(), 0.98f, 1e-4);
    // A one-shot counts as playing too, and ends on the clock although nothing is mixed.
    EXPECT_TRUE(Source("B").IsPlaying());
    Step();
    EXPECT_FALSE(Source().IsPlaying() || Source("B").IsPlaying());
}

}  // namespace
}  // namespace topsy
