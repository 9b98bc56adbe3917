/*
 * Doubles the corners of a polygon by replacing the object's children with new ones on and between
 * the old places.
 */
#include "foundation/mesh/polygon_rounder.h"

#include "foundation/mesh/hermite.h"
#include "foundation/misc.h"

namespace topsy {

void TransformPolygonRounderEx::Round() {
    const std::vector<Ref<SceneObject>> corners = Misc::GetChildTransforms(Object());
    std::vector<Vector3> places;
    for (const Ref<SceneObject>& corner : corners) places.push_back(corner->LocalPosition());
    const std::size_t n = places.size();
    for (std::size_t j = 0; j < n; ++j) {
        const Ref<SceneObject> at = SceneObject::Create(std::to_string(2 * j), Object());
        at->SetLocalPosition(places[j]);
        const Ref<SceneObject> between = SceneObject::Create(std::to_string(2 * j + 1), Object());
        // The offset is the corner before j, so the curve runs from j to j + 1: with 4 corners, j
        // = 0 reads 3, 0, 1, 2.
        between->SetLocalPosition(Hermite::Hermite3DLoop(places, static_cast<int>((j + n - 1) % n), 0.5f, 0.05f, 0.5f));
    }
    for (const Ref<SceneObject>& corner : corners) DestroyNow(corner);
}

}  // namespace topsy
