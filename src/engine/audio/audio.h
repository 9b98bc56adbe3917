#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/run_service.h"
#include "engine/scene/roster.h"

namespace topsy {

/// Keeps the audio sources going. Without an output they play on in silence.
class Audio : public RunService<Audio> {
public:
    explicit Audio(Host& host);

    /// Of a run whose output goes to memory: the samples mixed since the last call, at Mixer::kMemorySampleRate.
    static std::vector<float> TakeRecording() { return std::exchange(Get().recording_, {}); }

    /// Lets the sounds run on to `now`, the real time since the start.
    void AdvanceTo(Time::Duration now);
    /// Every sound waits where it is.
    void SetPaused(bool paused);

    void Join(AudioSource& source) { sources_.Join(source); }
    void NotePlayed(const AudioClip& clip) { host_.NoteSound(clip.name); }
    /// Null when there is none.
    Mixer* Output() const { return mixer_.get(); }
    /// Whether a device plays the output, at a pace of its own.
    bool IsHeard() const { return mixer_ && host_.Speakers() == SoundOutput::Device; }

private:
    Host& host_;
    std::unique_ptr<Mixer> mixer_;
    Roster<AudioSource> sources_;
    Time::Duration now_{};
    bool paused_ = false;
    std::vector<float> recording_;
};

}  // namespace topsy
