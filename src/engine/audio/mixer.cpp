/*
 * Wraps one OpenAL device and its context, which Open makes current for the calls that follow.
 * Each channel is an OpenAL source, created by Start and deleted by Release or by the destructor.
 * The samples of a clip go into a buffer at its first start, and later starts share that buffer.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace topsy {
namespace {

ALint StateOf(ALuint source) {
    // If the query fails, the state stays AL_STOPPED, so an invalid channel counts as played out.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(SoundOutput output) {
    if (output == SoundOutput::None) return nullptr;
    const bool toMemory = output == SoundOutput::Memory;
    ALCdevice* const device = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) return nullptr;

    // Our sounds have no place in space, so headphones need no filters for one.
    std::vector<ALCint> attributes{ALC_HRTF_SOFT, ALC_FALSE};
    if (toMemory) {
        // Without the limiter, so that a recording shows a mix that is too loud.
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                           kMemorySampleRate, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    // OpenAL reads the attributes as pairs up to a closing zero.
    attributes.push_back(0);
    ALCcontext* const context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<Mixer>(new Mixer(device, context));
}

Mixer::~Mixer() {
    // The sources go first, as a buffer cannot be deleted while a source uses it. Both need the
    // context to be current, so it is released only afterwards and the device closed last.
    alDeleteSources(static_cast<ALsizei>(channels_.size()), channels_.data());
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::optional<Mixer::Channel> Mixer::Start(const std::shared_ptr<const AudioClip>& clip, float time,
                                           const Settings& settings) {
    ALuint source = 0;
    // Clears an earlier error, so that the check below tells only whether a source could be made.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return std::nullopt;
    channels_.push_back(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    Adjust(source, settings);
    // An offset set before playing takes effect when the source starts, and it needs the buffer to
    // be attached already.
    Seek(source, time);
    alSourcePlay(source);
    return source;
}

void Mixer::Adjust(Channel channel, const Settings& settings) {
    alSourcef(channel, AL_GAIN, settings.volume);
    alSourcef(channel, AL_PITCH, settings.pitch);
    alSourcei(channel, AL_LOOPING, settings.loop);
}

void Mixer::Seek(Channel channel, float time) {
    alSourcef(channel, AL_SEC_OFFSET, time);
}

std::optional<float> Mixer::TimeOf(Channel channel) const {
    float time = 0;
    alGetSourcef(channel, AL_SEC_OFFSET, &time);
    // The state is read after the time. In the other order, a channel that ended in between would
    // report 0 as if it were still playing.
    return StateOf(channel) == AL_STOPPED ? std::nullopt : std::optional(time);
}

void Mixer::Release(Channel channel) {
    // Forgets the channel, so that neither SetPaused nor the destructor uses a deleted source.
    std::erase(channels_, channel);
    alDeleteSources(1, &channel);
}

void Mixer::SetPaused(bool paused) {
    // In one call, so that the parts of a song stay in step.
    std::vector<Channel> affected = channels_;
    // Resuming takes only paused channels, since playing one that is already playing or has
    // stopped would start it from the beginning.
    std::erase_if(affected, [&](Channel channel) { return StateOf(channel) != (paused ? AL_PLAYING : AL_PAUSED); });
    (paused ? alSourcePausev : alSourcePlayv)(static_cast<ALsizei>(affected.size()), affected.data());
}

void Mixer::Render(std::span<float> samples) {
    alcRenderSamplesSOFT(device_, samples.data(), static_cast<ALCsizei>(samples.size()));
}

unsigned Mixer::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // A clip that is new to the map gets 0, which is never the name of a generated buffer. The key
    // is the pointer, so it keeps the clip alive, and equal clips loaded separately get separate
    // buffers.
    ALuint& buffer = buffers_[clip];
    if (buffer == 0) {
        const std::vector<std::int16_t> samples = clip->ReadSamples();
        alGenBuffers(1, &buffer);
        // The size is in bytes, two for each sample. OpenAL copies the data, so the vector may go
        // afterwards.
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2),
                     clip->sampleRate);
    }
    return buffer;
}

}  // namespace topsy
