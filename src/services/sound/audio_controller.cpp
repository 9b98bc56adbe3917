/*
 * Runs one sound from its delay to the removal of its object. Setters store targets in interval
 * movers; OnFrame waits, loads the clip, advances the movers and puts their product on the source.
 * Stop and Pause only steer one extra mover and two flags, which OnFrame reads. Every ending goes
 * through SelfDestroy, which also releases the AudioElement that points here.
 */
#include "services/sound/audio_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "services/sound/sound_manager.h"

namespace topsy::sound {

void AudioController::OnWake() {
    SetupVolumes();
    Construct();
}

void AudioController::Construct() {
    m_Source = Object().GetComponent<AudioSource>();
    m_Clip = nullptr;
}

void AudioController::SetupVolumes() {
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        // This replaces the whole mover, fade time included, so parameters have to be applied
        // after OnWake or they are lost.
        m_VolumeMovers[channel] = FullMover();
        m_Volume[channel] = 1;
    }
}

void AudioController::SetLoop(bool loop) {
    if (m_Source) m_Source->SetLoop(loop);
}

bool AudioController::IsLoop() const {
    return m_Source && m_Source->Loops();
}

void AudioController::SetPitch(float pitch) {
    if (m_Source) m_Source->SetPitch(std::max(pitch, 0.0f));
}

void AudioController::SetVolume(float volume, AudioVolumeType channel) {
    m_Volume[Index(channel)] = std::clamp(volume, 0.0f, 1.0f);
    m_VolumeMovers[Index(channel)].Set(m_Volume[Index(channel)]);
    // Passes on the mover's present value, not the new target; the following frames carry the
    // volume there.
    PassVolume();
}

void AudioController::SetVolumeInterpolationTime(float seconds, AudioVolumeType channel) {
    m_VolumeMovers[Index(channel)].SetTime(seconds);
}

void AudioController::SetDistancePrm(float parameter) {
    m_DistancePrm = parameter;
    m_VolumeMovers[Index(AudioVolumeType::Distance)].SetInitial(CalcDistanceFactor());
}

void AudioController::SetDistanceMethod(AudioControllerDistanceMethod method) {
    m_DistanceMethod = std::move(method);
    m_VolumeMovers[Index(AudioVolumeType::Distance)].SetInitial(CalcDistanceFactor());
}

float AudioController::CalcDistanceFactor() const {
    if (!m_DistanceMethod || m_NoDistance) return 1;
    return m_DistanceMethod(Object().Position(), m_DistancePrm);
}

void AudioController::Precache() {
    if (!m_Clip && !m_Stoping && !m_Pausing) LoadClip();
}

void AudioController::LoadClip() {
    if (m_Destroyed) return;
    // Without a manager, a clip or a source the sound cannot play, so it removes itself and its
    // element becomes finished.
    m_Clip = SoundManager::Instance ? SoundManager::Instance->GetAudioClip(m_AudioName) : nullptr;
    if (!m_Clip || !m_Source) {
        SelfDestroy();
        return;
    }
    m_Source->SetClip(m_Clip);
    m_Source->Stop();
    m_Source->Play();
    // A loop fades in; anything else starts at full.
    m_PauseStopVolumeMover.SetInitial(m_Source->Loops() ? 0 : 1);
    m_PauseStopVolumeMover.Set(1);
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        // Volumes set before loading take effect at once here. Otherwise a sound set to 0.2 would
        // start at full and slide down.
        m_VolumeMovers[channel].SetInitial(m_Volume[channel] < 0 ? 1 : m_Volume[channel]);
    }
    // Has to follow the loop, which has just put the plain channel volume into the distance mover
    // too.
    m_VolumeMovers[Index(AudioVolumeType::Distance)].SetInitial(CalcDistanceFactor());
    // So that the first frame of the clip already has its starting volume.
    PassVolume();
}

void AudioController::OnFrame() {
    if (m_Destroyed) return;
    const float delta = Time::Delta();
    // The delay runs on even while paused, and the frame that uses it up still returns. A delay of
    // 0.05 s with frames of 0.02 s loads on the fourth frame.
    if (!m_Clip && m_Delay > 0) {
        m_Delay -= delta;
        return;
    }
    if (!m_Clip && !m_Stoping && !m_Pausing) {
        LoadClip();
        if (!m_Clip) return;
    }
    m_PauseStopVolumeMover.Move(delta);
    // A stopping sound goes on until its fade is at exactly 0, which the movers reach because they
    // count in whole units.
    if (m_PauseStopVolumeMover.GetInt() != 0 || !m_Stoping) {
        if (m_DistanceMethod) m_VolumeMovers[Index(AudioVolumeType::Distance)].Set(CalcDistanceFactor());
        for (AudioIntervalMover& mover : m_VolumeMovers) mover.Move(delta);
        PassVolume();
        // A paused sound is kept even if its source is no longer playing. Otherwise a source that
        // has finished falls through to the removal below.
        if (m_Source->IsPlaying() || m_Pausing) return;
    }
    SelfDestroy();
}

void AudioController::PassVolume() {
    if (!m_Source) return;
    float volume = m_PauseStopVolumeMover.Get();
    // With the fade at 1, clip at 0.5, master at 0.8 and distance at 1, the source gets 0.4.
    for (const AudioIntervalMover& mover : m_VolumeMovers) volume *= mover.Get();
    m_Source->SetVolume(volume);
}

void AudioController::Stop() {
    if (m_Destroyed) return;
    m_PauseStopVolumeMover.Set(0);
    m_Stoping = true;
    if (m_PauseStopVolumeMover.GetInt() == 0 || !m_Clip) SelfDestroy();
}

void AudioController::Pause(bool paused) {
    // A stop is final: pausing or resuming afterwards must not turn its fade round.
    if (m_Stoping || m_Destroyed) return;
    m_Pausing = paused;
    if (m_Clip) {
        m_PauseStopVolumeMover.Set(paused ? 0 : 1);
    } else {
        m_PauseStopVolumeMover.SetInitial(paused ? 0 : 1);
    }
}

void AudioController::ReleaseElement() {
    // Both SelfDestroy and OnTeardown come here. Emptying m_Parent first means the element is
    // released only once.
    if (const Ref<AudioElement> element = std::exchange(m_Parent, nullptr)) element->SelfDestroy();
}

void AudioController::SelfDestroy() {
    if (m_Destroyed) return;
    // Set before anything is released, so that later calls to Stop, Pause, LoadClip or OnFrame
    // return early.
    m_Destroyed = true;
    ReleaseElement();
    m_Source = nullptr;
    m_Clip = nullptr;
    Destroy(Ref<SceneObject>(Object()));
}

}  // namespace topsy::sound
