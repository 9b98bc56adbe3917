#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/sound/sound_manager.h"

namespace topsy::sound {

enum class AudioPlayerOrder { Random, Sequential };

struct VolumeSub {
    float m_MinVolume = 1;
    float m_MaxVolume = 1;
    RECORD(m_MinVolume, m_MaxVolume)
};

struct PitchSub {
    float m_MinPitch = 1;
    float m_MaxPitch = 1;
    RECORD(m_MinPitch, m_MaxPitch)
};

struct DistanceSub {
    float m_Distance = 12;
    RECORD(m_Distance)
};

/// Plays one of several sounds of the sound service, chosen at random or in turn, with its volume, pitch and delay
/// drawn from ranges.
class AudioPlayer {
public:
    AudioPlayer() = default;
    explicit AudioPlayer(SoundType name) { m_Audios.push_back(std::move(name)); }
    template <class Enum>
    requires std::is_enum_v<Enum>
    explicit AudioPlayer(Enum value) : AudioPlayer(SoundType(value)) {}
    virtual ~AudioPlayer() = default;

    /// Null, making nothing, when there are no names.
    virtual std::shared_ptr<AudioElement> Play(Ref<SceneObject> destination);
    virtual std::shared_ptr<AudioElement> CreateAudioElement(const std::string& name, Ref<SceneObject> destination);
    /// Pauses or resumes the sound of the last play.
    void Pause(bool paused);

    int GetCount() const { return static_cast<int>(m_Audios.size()); }
    /// The index of the name played last; -1 before the first play.
    int GetIndex() const { return m_LastIndex; }
    const DistanceSub& GetDistanceSub() const { return m_Distance; }

    std::vector<SoundType> m_Audios;
    AudioPlayerOrder m_Order = AudioPlayerOrder::Random;
    VolumeSub m_Volume;
    PitchSub m_Pitch;
    DistanceSub m_Distance;
    float m_DelayMin = 0;  ///< Seconds.
    float m_DelayMax = 0;
    bool m_Loop = false;
    bool m_Gui = false;  ///< Heard alike wherever it is.
    bool m_Music = false;
    float m_StartPauseStopTime = 0.3f;  ///< Seconds over which a loop fades in, pauses and stops.
    /// Stops every sound under the destination before starting the next.
    bool m_CutPrevAudio = false;
    RECORD(m_Audios, m_Order, m_Volume, m_Pitch, m_Distance, m_DelayMin, m_DelayMax, m_Loop, m_Gui, m_Music,
           m_StartPauseStopTime, m_CutPrevAudio)

    int m_LastIndex = -1;
    int m_Index = 0;  ///< The next in sequential order.
    std::shared_ptr<AudioElement> m_AudioElement;
    std::vector<std::shared_ptr<Audio_Parameter>> m_AudioParameters;
};

}  // namespace topsy::sound
