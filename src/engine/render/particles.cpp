/*
 * Moves particles through the world frame by frame and draws each as a small picture. Enabling
 * clears all state; after that each late frame first ages and removes the old particles and then
 * emits new ones, which Emit itself brings up to date. Positions and velocities are kept in world
 * space, so moving the object affects only particles still to come.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/time.h"

namespace topsy {
namespace {

constexpr float kMostParticles = 1000;

Vector2 Direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

void Codec<Range>::Read(Range& value, const Data& data, SceneObject*) {
    const Vector2 ends = data.IsScalar() ? Vector2(data.Float()) : ReadAs<Vector2>(data);
    value = {ends.x, ends.y};
}

// Both ends are written even when they are equal, so a single number comes back as a pair.
void Codec<Range>::Write(const Range& value, FieldWriter& writer) {
    Codec<Vector2>::Write({value.min, value.max}, writer);
}

void ParticleSystem::Validate() const {
    if (sprites.empty() || std::ranges::count(sprites, nullptr) > 0) throw std::invalid_argument("it needs sprites");
    // Draw divides a particle's age by its lifetime.
    if (lifetime.min <= 0 || lifetime.max <= 0) throw std::invalid_argument("the lifetime must be more than 0");
}

void ParticleSystem::OnEnabled() {
    Base::OnEnabled();
    particles_.clear();
    // The most that live at once: a burst of 20 and a rate of 10 over 1.5 seconds give 20 + 15 + 2
    // = 37.
    const float steady = static_cast<float>(burst) + rate * lifetime.max + 2;
    particles_.reserve(static_cast<std::size_t>(std::clamp(steady, 0.0f, kMostParticles)));
    random_ = Random::SideStream(GetId());
    elapsed_ = owed_ = 0;
    burstDone_ = false;
}

void ParticleSystem::OnLateFrame() {
    const float delta = Time::Delta();
    for (Particle& particle : particles_) Advance(particle, delta);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emission_) return;

    // A burst that falls due while emission is off waits until it is switched on.
    if (!std::exchange(burstDone_, true)) {
        for (int count = 0; count < burst && Count() < kMostParticles; ++count) Emit(0);
    }
    if (duration && elapsed_ >= *duration) return;
    elapsed_ += delta;
    // At a rate of 10, a frame of 0.25 seconds owes 2.5 particles. Two are emitted, at ages 0.15
    // and 0.05, and the half is carried over.
    for (owed_ = std::min(owed_ + rate * delta, kMostParticles); owed_ >= 1; --owed_) Emit((owed_ - 1) / rate);
}

void ParticleSystem::Emit(float age) {
    if (Count() >= kMostParticles || sprites.empty()) return;
    const Matrix& toWorld = Object().ToWorld();
    const bool spins = spin.min != 0 || spin.max != 0;
    // The fields are set in order, each taking its random numbers in turn, so reordering them
    // changes what a given stream produces.
    Particle particle{
        .position = Transform(toWorld, area * Vector2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})}),
        .velocity = Normalized(Transform(toWorld, Direction(Pick(angle))) - Vector2(toWorld[3])),
        .color = Lerp(color, otherColor.value_or(color), Pick({0, 1})),
        .width = Pick(size),
        .turn = spins ? Pick({0, 360}) : 0,
        .spin = Pick(spin),
        .lifetime = Pick(lifetime),
        .sprite = random_.Next() % sprites.size(),
    };
    // The direction was brought to length 1 after the transform, so the object's scale does not
    // alter the speed.
    particle.velocity *= Pick(speed);
    Advance(particle, age);
    particles_.push_back(particle);
}

void ParticleSystem::Advance(Particle& particle, float seconds) const {
    // Without the limit, a drag of 4 over half a second would give a factor of -1 and throw the
    // particle backwards.
    particle.velocity = (particle.velocity + gravity * seconds) * std::max(0.0f, 1 - drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.turn += particle.spin * seconds;
    particle.age += seconds;
}

Rect ParticleSystem::Bounds() {
    // Wide enough for a sprite that is turned, and twice as high as it is wide.
    const float reach = 2.5f * std::max(endScale, 1.0f);
    // With no particles this is a point at the object's position.
    Rect bounds = Rect::Around(Vector2(Object().Position()), {0, 0});
    for (const Particle& particle : particles_) {
        bounds = bounds.Union(Rect::Around(particle.position, Vector2(particle.width * reach)));
    }
    return bounds;
}

void ParticleSystem::Draw(Painter& painter) {
    if (!visible) return;
    for (const Particle& particle : particles_) {
        const Sprite* const sprite = particle.sprite < sprites.size() ? sprites[particle.sprite].get() : nullptr;
        if (!sprite) continue;
        const float life = particle.age / particle.lifetime;
        const Vector2 right = Direction(particle.turn) * (particle.width * Lerp(1.0f, endScale, life));
        // Particles live in the world, so this replaces the object's space. The second axis is the
        // first turned by a right angle: a width of 2 turned by 90 degrees gives (0, 2) and (-2,
        // 0).
        painter.Place({{right, 0}, {-right.y, right.x, 0}, {0, 0, 1}, {particle.position, 0}});

        Color tint = particle.color;
        // With a fade of 0.3, a particle at 0.85 of its life has 0.15 / 0.3 = half its alpha.
        if (life > 1 - fade) tint.a *= (1 - life) / fade;
        // One unit wide and as high as the sprite's proportions ask: 32 by 64 pixels become 1 by
        // 2.
        const Rect area = Rect::Around({0, 0}, sprite->pixelBounds.Size() / sprite->pixelBounds.width);
        ForEachCoat({sprite, tint}, [&](const Paint& paint) { painter.Picture(paint, area); });
    }
}

}  // namespace topsy
