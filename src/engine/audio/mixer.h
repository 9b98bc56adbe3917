#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/host/host.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace topsy {

/// The sound output, on OpenAL Soft. It plays clips on numbered channels.
class Mixer {
public:
    using Channel = unsigned;

    static constexpr int kMemorySampleRate = 44100;

    struct Settings {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    /// Null when there is to be no output, or the machine has none.
    static std::unique_ptr<Mixer> Open(SoundOutput output);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    /// Nothing when every channel is taken.
    std::optional<Channel> Start(const std::shared_ptr<const AudioClip>& clip, float time, const Settings& settings);
    void Adjust(Channel channel, const Settings& settings);
    void Seek(Channel channel, float time);
    /// How far into its clip the channel is; nothing once it has played out.
    std::optional<float> TimeOf(Channel channel) const;
    void Release(Channel channel);
    void SetPaused(bool paused);

    /// Of an output to memory: mixes the next samples.
    void Render(std::span<float> samples);

private:
    Mixer(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::map<std::shared_ptr<const AudioClip>, unsigned> buffers_;
    std::vector<Channel> channels_;
};

}  // namespace topsy
