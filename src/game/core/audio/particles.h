#pragma once

#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/scene/instantiate.h"
#include "foundation/singleton.h"

namespace topsy {

enum class ParticleType { ClothesWear, GiftOpen };

/// The play world's bursts, by kind.
class Particles final : public Component {
public:
    std::vector<Asset<Template>> m_Particles;
    COMPONENT(Particles, Component, m_Particles)

    /// A burst at `pos`, gone after `destroy` seconds.
    Ref<SceneObject> CreateParticle(ParticleType type, Vector3 pos, float destroy);
};

/// Marks the building's camera.
class MainCamera final : public InstanceBehaviour<MainCamera> {
public:
    COMPONENT(MainCamera, InstanceBehaviour<MainCamera>)

    static Ref<Camera> GetCamera();
};

/// Starts a looping clip at a random time and speed, so that neighbours do not sway together.
class AnimationRandomStart final : public Component {
public:
    Ref<ClipPlayer> anim;
    COMPONENT(AnimationRandomStart, Component, anim)

private:
    void OnEnabled() override;
};

/// Stands where a video would play. It plays none.
class VideoTexturePlayer final : public Component {
public:
    bool playOnStart = true;
    Ref<AudioSource> audioSource;
    COMPONENT(VideoTexturePlayer, Component, playOnStart, audioSource)

    void Play();

private:
    void OnSetup() override { StartRoutine(Begin()); }
    Routine Begin();
};

/// Small settings of particle systems and renderers.
namespace Extensions {
void EnableEmission(ParticleSystem& particles, bool enable);
void SetStartColor(ParticleSystem& particles, Color color);
void SetStartSize(ParticleSystem& particles, float min, float max);
inline void SetOptimizedSprite(Renderer&, const Asset<Sprite>&) {}
}  // namespace Extensions

}  // namespace topsy
