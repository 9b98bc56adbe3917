// The part of SceneObject that deals with position, rotation and scale.

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"

namespace topsy {
namespace {

/// Divides axis by axis, and takes `fallback` on an axis that has been scaled to nothing.
Vector3 Unscale(Vector3 value, Vector3 scale, Vector3 fallback) {
    constexpr float kNothing = 1e-12f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(scale[axis]) > kNothing) fallback[axis] = value[axis] / scale[axis];
    }
    return fallback;
}

/// A rotation as it looks in a mirror. Applying this twice gives the rotation back.
Quaternion Mirror(Quaternion q, Vector3 signs) {
    // Each sign is 1 or -1. Signs of (-1, 1, 1) keep x and negate y and z: a mirror across the x
    // axis leaves turns about x alone and reverses the others.
    return {q.w, q.x * signs.y * signs.z, q.y * signs.x * signs.z, q.z * signs.x * signs.y};
}

}  // namespace

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(localPosition_, position) != position) MarkMoved();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    // FromParent and SetRotation undo a rotation by its conjugate, which is the inverse only at
    // unit length.
    rotation = glm::normalize(rotation);
    if (std::exchange(localRotation_, rotation) != rotation) MarkMoved();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(localScale_, scale) != scale) MarkMoved();
}

Quaternion SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * Mirror(localRotation_, parent_->Mirroring()) : localRotation_;
}

Vector3 SceneObject::Scale() const {
    const glm::mat3 axes = glm::mat3_cast(Rotation());
    const Matrix& toWorld = ToWorld();
    // Measures each world axis along the matching axis of the rotation, so a mirrored axis comes
    // out negative, and shear from an unevenly scaled parent is left out.
    return {glm::dot(axes[0], toWorld[0]), glm::dot(axes[1], toWorld[1]), glm::dot(axes[2], toWorld[2])};
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    // Solves the formula in Rotation() for the local part; the second mirroring cancels the one
    // there.
    if (parent_) rotation = Mirror(glm::conjugate(parent_->Rotation()) * rotation, parent_->Mirroring());
    SetLocalRotation(rotation);
}

void SceneObject::SetScale(Vector3 scale) {
    const Vector3 before = localScale_;
    SetLocalScale(Vector3(1));
    // With a local scale of 1, Scale() shows what the parents contribute: if that is 2 and 6 is
    // wanted, the local scale becomes 3. Where it is 0 no local scale can help, and the old one
    // stays.
    SetLocalScale(Unscale(scale, Scale(), before));
}

Vector3 SceneObject::ToLocal(Vector3 worldPoint) const {
    return FromParent(parent_ ? parent_->ToLocal(worldPoint) : worldPoint);
}

Vector3 SceneObject::FromParent(Vector3 parentPoint) const {
    // Undoes move, turn and scale, the reverse of the order in which UpdateWorldPose applies them.
    return Unscale(glm::conjugate(localRotation_) * (parentPoint - localPosition_), localScale_, Vector3(0));
}

Vector3 SceneObject::Mirroring() const {
    // copysign gives 1 or -1 even for a scale of 0, as Mirror needs.
    const Vector3 own(std::copysign(1.0f, localScale_.x), std::copysign(1.0f, localScale_.y),
                      std::copysign(1.0f, localScale_.z));
    return parent_ ? own * parent_->Mirroring() : own;
}

void SceneObject::MarkMoved() {
    // While an object is marked, so is everything below it, because working out a child's pose
    // first brings its parent's up to date. Repeated moves can therefore stop here.
    if (std::exchange(moved_, true)) return;
    if (watched_) {
        for (const auto& component : components_) {
            if (component->Type().overrides.moved) component->OnMoved();
        }
    }
    for (const auto& child : children_) child->MarkMoved();
}

void SceneObject::UpdateWorldPose() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation_);
    toWorld_ = {axes[0] * localScale_.x, axes[1] * localScale_.y, axes[2] * localScale_.z, localPosition_};
    if (parent_) {
        const Matrix& outer = parent_->ToWorld();
        const glm::mat3 outerAxes(outer);
        for (int column = 0; column < 4; ++column) toWorld_[column] = outerAxes * toWorld_[column];
        // Axes are directions and take just the parent's turn and scale, but the position is
        // shifted as well. Under a parent at 10 scaled by 2, a local 3 ends at 3 * 2 + 10 = 16.
        toWorld_[3] += outer[3];
    }
    moved_ = false;
}

}  // namespace topsy
