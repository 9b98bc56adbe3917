#pragma once

#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace topsy {

/// The two ends between which a value is drawn at random. A file gives [min, max], or one number for both.
struct Range {
    float min = 0;
    float max = 0;
};

TOPSY_PLAIN_CODEC(Range);

/// Throws out small sprites, which then move through the world by themselves. It starts afresh each time it is enabled.
/// Sizes and speeds are in world units, whatever the object's scale; the area and the direction follow the object.
class ParticleSystem final : public Renderer, public Tinted {
public:
    std::vector<Asset<Sprite>> sprites;  ///< Each particle takes one of them.
    /// A particle starts with `color`, or with a blend of that and this.
    std::optional<Color> otherColor;
    float rate = 10;                ///< Particles a second.
    int burst = 0;                  ///< Particles all at once at the start.
    std::optional<float> duration;  ///< How long the rate lasts; for ever if not given.
    Range lifetime{1, 1};
    Range size{0.1f, 0.1f};  ///< Width.
    float endScale = 1;      ///< What a particle's size is multiplied by at the end of its life.
    float fade = 0.3f;       ///< The last fraction of its life, in which it fades.
    Vector2 area{0};         ///< The box round the origin in which particles appear.
    Range angle{90, 90};     ///< Their direction, in degrees from the object's right towards its top.
    Range speed{1, 1};
    Range spin;  ///< Degrees a second. Particles that spin also start at a random angle.
    Vector2 gravity{0};
    float drag = 0;  ///< The part of its speed that a particle loses in a second.
    bool visible = true;
    COMPONENT(ParticleSystem, Renderer, sprites, color, otherColor, emission_, rate, burst, duration, lifetime, size,
              endScale, fade, area, angle, speed, spin, gravity, drag, visible)

    /// Particles that are under way live on when it is switched off.
    void SetEmission(bool on) { emission_ = on; }
    bool IsEmitting() const { return emission_; }
    int Count() const { return static_cast<int>(particles_.size()); }

    Rect Bounds() override;
    void Draw(Painter& painter) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        Color color;
        float width;
        float turn;
        float spin;
        float lifetime;
        std::size_t sprite;
        float age = 0;
    };

    void Validate() const override;
    void OnEnabled() override;
    void OnLateFrame() override;
    /// `age` is how long ago within this frame the particle was due, which keeps a stream even.
    void Emit(float age);
    void Advance(Particle& particle, float seconds) const;
    float Pick(Range range) { return random_.Range(range.min, range.max); }

    bool emission_ = true;
    std::vector<Particle> particles_;
    RandomStream random_;
    float elapsed_ = 0;
    float owed_ = 0;
    bool burstDone_ = false;
};

}  // namespace topsy
