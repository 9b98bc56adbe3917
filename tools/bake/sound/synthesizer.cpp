#include "bake/sound/synthesizer.h"

#include <fluidsynth.h>

#include <array>
#include <mutex>

#include "engine/core/owned.h"

namespace topsy::bake {
namespace {

constexpr const char* kSoundFont = TOPSY_SOUND_FONT;
constexpr int kDrumBank = 128;
constexpr int kChannels = 16;
constexpr int kVoices = 1024;
constexpr std::size_t kBlockSize = 64;  ///< The samples between two moments at which FluidSynth takes in changes.
constexpr double kMaxRingSeconds = 8;
constexpr double kCentsPerSemitone = 100;

/// One instrument, dry and in mono.
class Synthesizer {
public:
    explicit Synthesizer(Instrument instrument) {
        Create();
        const int font = fluid_synth_sfload(synth_.get(), kSoundFont, false);
        const int bank = instrument.isDrumKit ? kDrumBank : 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (fluid_synth_program_select(synth_.get(), channel, font, bank, instrument.program) != FLUID_OK) {
                Fail({kSoundFont}, "cannot load program {} of bank {}", instrument.program, bank);
            }
        }
    }

    /// False if the instrument has no sound for this key.
    bool Press(int channel, int key, int velocity) {
        const int before = ActiveVoices();
        fluid_synth_noteon(synth_.get(), channel, key, velocity);
        return ActiveVoices() > before;
    }

    void Release(int channel, int key) { fluid_synth_noteoff(synth_.get(), channel, key); }

    void Bend(int channel, double semitones) {
        fluid_synth_set_gen(synth_.get(), channel, GEN_FINETUNE, static_cast<float>(semitones * kCentsPerSemitone));
    }

    void AppendBlock(Samples& samples) {
        std::array<float, kBlockSize> left{}, right{};
        fluid_synth_write_float(synth_.get(), kBlockSize, left.data(), 0, 1, right.data(), 0, 1);
        for (std::size_t i = 0; i < kBlockSize; ++i) samples.push_back(left[i] + right[i]);
    }

    int ActiveVoices() const { return fluid_synth_get_active_voice_count(synth_.get()); }

private:
    /// The library sets up shared tables along with its first synthesizer, and does not guard them.
    void Create() {
        static std::mutex creating;
        const std::scoped_lock lock(creating);
        std::array<const char*, 1> noDrivers{};
        fluid_audio_driver_register(noDrivers.data());
        settings_.reset(new_fluid_settings());
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings_.get(), "synth.polyphony", kVoices);
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", true);
        for (const char* unwanted : {"synth.lock-memory", "synth.reverb.active", "synth.chorus.active"}) {
            fluid_settings_setint(settings_.get(), unwanted, false);
        }
        synth_.reset(new_fluid_synth(settings_.get()));
    }

    Owned<fluid_settings_t, delete_fluid_settings> settings_;
    Owned<fluid_synth_t, delete_fluid_synth> synth_;
};

double BendAt(const Note& note, double seconds) {
    return Curve::Spread(note.glide, note.length).At(seconds) +
           note.vibratoSemitones * std::sin(kFullTurn * note.vibratoHertz * seconds);
}

}  // namespace

Samples Play(const Phrase& phrase, double transposition) {
    // Another key of the kit is another drum, so drums are transposed by bending alone.
    const bool isKit = phrase.instrument.isDrumKit;
    const int keyShift = isKit ? 0 : static_cast<int>(std::lround(transposition));
    const double detune = transposition - keyShift;

    Synthesizer synthesizer(phrase.instrument);
    Samples samples;
    const auto now = [&] { return ToSeconds(samples.size()); };
    int channel = 0;
    for (const Note& note : phrase.notes) {
        while (now() < note.start) synthesizer.AppendBlock(samples);
        // Notes take turns on the channels, so that a glide leaves the ring of earlier ones alone.
        // Drums share one, on which a closed hat can stop an open one.
        if (!isKit) channel = (channel + 1) % kChannels;
        for (const int key : note.keys) {
            if (synthesizer.Press(channel, key + keyShift, note.velocity)) continue;
            Fail(note.place, "a note is out of the instrument's range (MIDI key {})", key + keyShift);
        }
        while (now() < note.start + note.length) {
            synthesizer.Bend(channel, detune + BendAt(note, now() - note.start));
            synthesizer.AppendBlock(samples);
        }
        for (const int key : note.keys) synthesizer.Release(channel, key + keyShift);
    }
    while (synthesizer.ActiveVoices() > 0 && now() < phrase.length + kMaxRingSeconds) synthesizer.AppendBlock(samples);
    return samples;
}

std::string SynthesizerVersion() {
    return fmt::format("{} {}", fluid_version_str(), std::filesystem::file_size(kSoundFont));
}

}  // namespace topsy::bake
