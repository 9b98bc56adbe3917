/*
 * Plays short sounds by kind, either through one shared source or as separate objects that are
 * destroyed after their clip. Init fills a table of clips, and calls that name a kind look it up
 * there through Clip. The same component keeps a list of instruments, whose first entry supplies
 * the time that a joining one can read. A second component sets the volume of its own source each
 * frame from the distance to the main camera.
 */
#include "game/core/audio/sound_manager.h"

#include "engine/core/names.h"
#include "engine/render/camera.h"
#include "game/core/audio/particles.h"

namespace topsy {

void SoundManager::Init() {
    m_Source = Object().GetComponent<AudioSource>();
    if (!m_Source) m_Source = Object().AddComponent<AudioSource>();
    // Growing the table keeps the clips set in the scene and appends empty ones, so the loop loads
    // just the gaps.
    m_Sounds.resize(kSoundTypeCount);
    for (int kind = 0; kind < kSoundTypeCount; ++kind) {
        auto& clip = m_Sounds[static_cast<std::size_t>(kind)];
        const auto type = static_cast<SoundType>(kind);
        if (!clip && type != SoundType::None) {
            clip = Resources::Load<AudioClip>("game/" + std::string(EnumName(type)));
        }
    }
}

const Asset<AudioClip>& SoundManager::Clip(SoundType type) const {
    // A static empty asset gives the function something to refer to for None or for an index past
    // the table; the play methods then test it and do nothing.
    static const Asset<AudioClip> kNone;
    const auto index = static_cast<std::size_t>(type);
    return type == SoundType::None || index >= m_Sounds.size() ? kNone : m_Sounds[index];
}

void SoundManager::PlayOneShot(SoundType type) {
    PlayOneShot(Clip(type));
}

void SoundManager::PlayOneShot(const Asset<AudioClip>& clip) {
    if (clip && m_Source) m_Source->PlayOneShot(clip);
}

void SoundManager::PlayOneShot(SoundType type, float delay) {
    StartPausingRoutine(PlayLater(type, delay));
}

Routine SoundManager::PlayLater(SoundType type, float delay) {
    co_await Seconds(delay);
    PlayOneShot(type);
}

Ref<SceneObject> SoundManager::CreateAudioShot(SoundType type) {
    return CreateAudioShot(Clip(type));
}

Ref<SceneObject> SoundManager::CreateAudioShot(const Asset<AudioClip>& clip) {
    if (!clip) return nullptr;
    const Ref<SceneObject> shot =
        m_AudioShot ? Instantiate(m_AudioShot, {.parent = Object()}) : SceneObject::Create("AudioShot", Object());
    if (!shot) return nullptr;
    Ref<AudioSource> source = shot->GetComponent<AudioSource>();
    if (!source) source = shot->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    Destroy(shot, clip->Length());
    return shot;
}

void SoundManager::ForgetGoneInstruments() {
    // erase_if returns how many entries it removed, so the count falls by as much as the list
    // does.
    m_InstrumentCount -=
        static_cast<int>(std::erase_if(m_Instruments, [](const auto& instrument) { return !instrument; }));
}

float SoundManager::GetInstrumentDelta() {
    // Entries that are gone must leave first, because front() is used below without a test.
    ForgetGoneInstruments();
    if (m_Instruments.empty()) return 0;
    const Ref<AudioSource> source = m_Instruments.front()->GetComponent<AudioSource>();
    return source ? source->Time() : 0;
}

void SoundManager::AddInstrument(Ref<SceneObject> instrument) {
    ForgetGoneInstruments();
    m_Instruments.push_back(instrument);
    ++m_InstrumentCount;
}

void SoundManager::RemoveInstrument(Ref<SceneObject> instrument) {
    if (const auto found = std::ranges::find(m_Instruments, instrument); found != m_Instruments.end()) {
        m_Instruments.erase(found);
    }
    --m_InstrumentCount;
}

bool SoundManager::HasInstrument(Ref<SceneObject> instrument) const {
    return std::ranges::find(m_Instruments, instrument) != m_Instruments.end();
}

float GameAudioController::VolumeAt(float distance, float maxVolume) {
    if (distance < 5) return maxVolume;
    // At distance 10 with a maximum of 0.8 the factor is 1 - 5 / 10, which gives 0.4. The cap at
    // 15 keeps the factor from going below 0.
    return (1 - (std::min(distance, 15.0f) - 5) / 10) * maxVolume;
}

void GameAudioController::OnSetup() {
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
    if (const Ref<Camera> camera = MainCamera::GetCamera()) m_Camera = camera->Object();
}

void GameAudioController::OnFrame() {
    if (!m_Source || !m_Camera || !m_Source->IsPlaying()) return;
    // Vector2 drops z, so depth in the scene does not quieten a sound.
    const float distance = glm::length(Vector2(m_Camera->Position() - Object().Position()));
    m_Source->SetVolume(VolumeAt(distance, m_MaxVolume));
}

}  // namespace topsy
