#pragma once

#include <limits>

#include "engine/core/run_service.h"
#include "engine/physics/contacts.h"
#include "engine/scene/roster.h"

namespace topsy {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
};

/// What a ray met. False, with distance 0, when it met nothing.
struct RayHit {
    Ref<Collider> collider;
    Vector2 point{0};
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
    /// Empty when there is no hit, or its collider has been destroyed since.
    Ref<SceneObject> Object() const { return collider ? &collider->Object() : nullptr; }
};

/// Rays and zone notices. Rays see colliders where they are now, zones included. Of colliders that are equally far,
/// they take the one drawn in front.
class Physics : public RunService<Physics> {
public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    /// A ray in the plane, at every depth. One that starts inside a collider hits it at distance 0.
    static RayHit Raycast(Vector2 origin, Vector2 direction, float length = kEndless,
                          LayerMask layers = LayerMask::Default());
    /// A ray in space. It meets a collider where it crosses the z of that collider's object, but never at its own
    /// start.
    static RayHit Intersect(const Ray& ray, float length = kEndless, LayerMask layers = LayerMask::Default());
    /// The first SightBlocker on the line between two points; empty when the line is clear.
    static Ref<SightBlocker> FirstBlocker(Vector3 from, Vector3 to, LayerMask layers = LayerMask::Default());

    void Step() { contacts_.Step(colliders_); }
    BroadPhase& Colliders() { return colliders_; }
    Roster<SightBlocker>& Blockers() { return blockers_; }

private:
    BroadPhase colliders_;
    Contacts contacts_;
    Roster<SightBlocker> blockers_;
};

}  // namespace topsy
