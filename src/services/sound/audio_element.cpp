/*
 * Forwards requests to the sound's controller while there is one, and otherwise does nothing. The
 * controller calls SelfDestroy here when the sound ends.
 */
#include "services/sound/audio_element.h"

#include "services/sound/audio_controller.h"

namespace topsy::sound {

void AudioElement::SetParameter(std::shared_ptr<Audio_Parameter> parameter) {
    if (!parameter || IsFinished()) return;
    m_Parameters.push_back(parameter);
    if (m_Audio) parameter->ApplyTo(*m_Audio);
}

void AudioElement::Stop() {
    if (m_Audio) m_Audio->Stop();
}

void AudioElement::Pause(bool paused) {
    if (m_Audio) m_Audio->Pause(paused);
}

Ref<AudioController> AudioElement::PrecacheController() {
    if (m_Audio) m_Audio->Precache();
    // May be null even if a controller was there before: a failed load ends in SelfDestroy, which
    // clears m_Audio.
    return m_Audio;
}

void AudioElement::SelfDestroy() {
    m_Parameters.clear();
    m_Audio = nullptr;
    m_DestinationTransform = nullptr;
    m_AudioName.clear();
}

}  // namespace topsy::sound
