#include "engine/physics/physics.h"

#include <algorithm>
#include <glm/common.hpp>
#include <tuple>

namespace topsy {
namespace {

/// Far beyond any scene, yet short enough to calculate with.
constexpr float kLongestRay = 1e5f;

bool IsDrawnInFront(const Collider& collider, const Collider& of) {
    const SceneObject& one = collider.Object();
    const SceneObject& other = of.Object();
    return std::tuple(one.Position().z, other.GetId(), collider.GetId()) <
           std::tuple(other.Position().z, one.GetId(), of.GetId());
}

/// The nearest hit along a ray that moves by `heading` across the plane for each unit of its length. `meet` gives the
/// distance at which it hits a collider, if it does.
template <class Meet>
RayHit Nearest(Vector2 origin, Vector2 heading, float length, LayerMask layers, Meet&& meet) {
    const Vector2 end = origin + heading * std::min(length, kLongestRay);
    const Rect swept = Rect::Between(glm::min(origin, end), glm::max(origin, end)).Grown(Vector2(Shape::kGraze));
    RayHit nearest;
    for (const AreaIndex::Found& found : Physics::Get().Colliders().Query(swept, BroadPhase::Among::All)) {
        Collider* const collider = found.collider;
        if (!layers.Has(collider->Object().Layer())) continue;
        const std::optional<float> distance = meet(*collider);
        if (!distance || *distance > length) continue;
        if (!nearest || *distance < nearest.distance ||
            (*distance == nearest.distance && IsDrawnInFront(*collider, *nearest.collider))) {
            nearest = {collider, origin + heading * *distance, *distance};
        }
    }
    return nearest;
}

}  // namespace

RayHit Physics::Raycast(Vector2 origin, Vector2 direction, float length, LayerMask layers) {
    direction = Normalized(direction);
    if (direction == Vector2(0)) return {};
    return Nearest(origin, direction, length, layers,
                   [&](Collider& collider) { return collider.WorldShape().Cast(origin, direction); });
}

RayHit Physics::Intersect(const Ray& ray, float length, LayerMask layers) {
    // Wider than the rounding between two objects that stand at one depth.
    constexpr float kSameDepth = 1e-5f;
    const Vector3 direction = Normalized(ray.direction);
    if (direction.z == 0) return {};
    return Nearest(Vector2(ray.origin), Vector2(direction), length, layers, [&](Collider& collider) {
        const float depth = collider.Object().Position().z - ray.origin.z;
        const float distance = depth / direction.z;
        const bool hit = std::abs(depth) > kSameDepth && distance > 0 &&
                         collider.WorldShape().Contains(Vector2(ray.origin + direction * distance));
        return hit ? std::optional(distance) : std::nullopt;
    });
}

Ref<SightBlocker> Physics::FirstBlocker(Vector3 from, Vector3 to, LayerMask layers) {
    Ref<SightBlocker> first;
    float nearest = kEndless;
    Get().blockers_.ForEach([&](SightBlocker& blocker) {
        if (!layers.Has(blocker.Object().Layer())) return;
        if (const auto entry = blocker.Entry(from, to); entry && *entry < nearest) {
            nearest = *entry;
            first = blocker;
        }
    });
    return first;
}

}  // namespace topsy
