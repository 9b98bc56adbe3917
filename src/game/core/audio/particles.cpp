/*
 * Spawns short-lived bursts by kind, finds the building's camera, varies looping clips and adjusts
 * particle systems. The parts are independent of each other, and lookups that find nothing end
 * quietly with null or no change.
 */
#include "game/core/audio/particles.h"

#include "engine/core/random.h"
#include "foundation/misc.h"

namespace topsy {

Ref<SceneObject> Particles::CreateParticle(ParticleType type, Vector3 pos, float destroy) {
    // The enum value is the list index, so `m_Particles` must follow the enum's order: `GiftOpen`
    // takes entry 1. A short list or an empty entry gives null.
    const auto index = static_cast<std::size_t>(type);
    if (index >= m_Particles.size() || !m_Particles[index]) return nullptr;
    const Ref<SceneObject> burst =
        Instantiate(m_Particles[index], {.position = pos, .rotation = Quaternion(1, 0, 0, 0)});
    Destroy(burst, destroy);
    return burst;
}

Ref<Camera> MainCamera::GetCamera() {
    return Instance ? Instance->Object().GetComponent<Camera>() : nullptr;
}

void AnimationRandomStart::OnEnabled() {
    if (!anim) anim = Object().GetComponent<ClipPlayer>();
    if (!anim) return;
    if (ClipPlayer::State* state = anim->Find()) {
        // Runs at each enabling, so the clip gets a new phase and pace every time. At these speeds
        // a 2 second clip lasts about 1.7 to 2.5 seconds.
        state->time = Misc::Random(0.0f, state->Length());
        state->speed = Misc::Random(0.8f, 1.15f);
    }
}

void VideoTexturePlayer::Play() {
    EngineLog::Info("-------- PLAY TEXTURE");
}

Routine VideoTexturePlayer::Begin() {
    if (!audioSource) audioSource = Object().GetComponent<AudioSource>();
    if (audioSource) audioSource->Stop();
    if (playOnStart) Play();
    co_await NextFrame();
}

namespace Extensions {

void EnableEmission(ParticleSystem& particles, bool enable) {
    particles.SetEmission(enable);
}

void SetStartColor(ParticleSystem& particles, Color color) {
    particles.color = color;
}

void SetStartSize(ParticleSystem& particles, float min, float max) {
    particles.size = {min, max};
}

}  // namespace Extensions

}  // namespace topsy
