/*
 * Picks a sound name from a list, in order or at random, and asks the sound manager to play it.
 * Each play builds a new set of parameters from the player's ranges and switches. The latest
 * element is kept so that it can be paused, or cut off by the next play.
 */
#include "services/sound/audio_player.h"

#include "foundation/misc.h"
#include "services/sound/audio_controller.h"

namespace topsy::sound {

std::shared_ptr<AudioElement> AudioPlayer::Play(Ref<SceneObject> destination) {
    if (m_Audios.empty()) return nullptr;
    if (m_Order == AudioPlayerOrder::Sequential) {
        // With three sounds the indices run 0, 1, 2, 0. The remainder also brings m_Index back
        // into range if the list has become shorter.
        m_LastIndex = m_Index % GetCount();
        m_Index = (m_LastIndex + 1) % GetCount();
    } else {
        m_LastIndex = Misc::RandomL(GetCount());
    }
    return CreateAudioElement(m_Audios[m_LastIndex].GetValue(), destination);
}

std::shared_ptr<AudioElement> AudioPlayer::CreateAudioElement(const std::string& name, Ref<SceneObject> destination) {
    m_AudioParameters.clear();
    const auto add = [this](auto parameter) { m_AudioParameters.push_back(std::move(parameter)); };
    add(std::make_shared<Audio_Volume>(Misc::Random(m_Volume.m_MinVolume, m_Volume.m_MaxVolume),
                                       AudioVolumeType::Clip));
    add(std::make_shared<Audio_Pitch>(Misc::Random(m_Pitch.m_MinPitch, m_Pitch.m_MaxPitch)));
    add(std::make_shared<Audio_DistancePrm>(m_Distance.m_Distance));
    if (m_Loop) add(std::make_shared<Audio_Loop>());
    if (m_Gui) add(std::make_shared<Audio_Gui>());
    add(std::make_shared<Audio_Delay>(Misc::Random(m_DelayMin, m_DelayMax)));
    // Other sounds keep the controller's default fade time.
    if (m_Loop) add(std::make_shared<Audio_PauseStopTime>(m_StartPauseStopTime));
    if (m_Music) add(std::make_shared<Audio_Music>());

    // Runs before the new sound is made, so that one is not stopped as well. Controllers on the
    // destination's children are stopped whichever player started them.
    if (m_CutPrevAudio) {
        if (m_AudioElement) m_AudioElement->Stop();
        for (const Ref<SceneObject>& child : Misc::GetChildTransforms(destination)) {
            for (const Ref<AudioController>& controller : child->GetComponents<AudioController>()) {
                if (controller) controller->Stop();
            }
        }
    }
    if (!SoundManager::Instance) return nullptr;
    m_AudioElement = SoundManager::Instance->CreateAudioElement(name, destination, m_AudioParameters);
    return m_AudioElement;
}

void AudioPlayer::Pause(bool paused) {
    // Reaches only the latest element; earlier sounds that still overlap it play on.
    if (m_AudioElement) m_AudioElement->Pause(paused);
}

}  // namespace topsy::sound
