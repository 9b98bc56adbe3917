#include "engine/physics/broad_phase.h"

#include <box2d/b2_dynamic_tree.h>

namespace topsy {
namespace {

b2AABB ToBox(const Rect& rect) {
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

void Collect(const b2DynamicTree& tree, const Rect& area, std::vector<Collider*>& found) {
    struct Collector {
        bool QueryCallback(int proxy) {
            found.push_back(static_cast<Collider*>(tree.GetUserData(proxy)));
            return true;
        }

        const b2DynamicTree& tree;
        std::vector<Collider*>& found;
    } collector{tree, found};
    tree.Query(&collector, ToBox(area));
}

}  // namespace

BroadPhase::BroadPhase() : zones_(std::make_unique<b2DynamicTree>()), solids_(std::make_unique<b2DynamicTree>()) {}

BroadPhase::~BroadPhase() = default;

void BroadPhase::Touch(Collider& collider) {
    if (!std::exchange(collider.misfiled_, true)) misfiled_.push_back(collider);
    NoteChange(collider);
}

void BroadPhase::Remove(Collider& collider) {
    Unfile(collider);
    NoteChange(collider);
}

std::span<Collider* const> BroadPhase::Query(const Rect& area, Among among) {
    for (const Ref<Collider> collider : misfiled_) {
        if (collider) Refile(*collider);
    }
    misfiled_.clear();

    found_.clear();
    Collect(*zones_, area, found_);
    if (among == Among::All) Collect(*solids_, area, found_);
    return found_;
}

void BroadPhase::ForgetChanges() {
    for (const Ref<Collider> collider : changed_) {
        if (collider) collider->changed_ = false;
    }
    changed_.clear();
}

void BroadPhase::NoteChange(Collider& collider) {
    if (!std::exchange(collider.changed_, true)) changed_.push_back(collider);
}

void BroadPhase::Refile(Collider& collider) {
    collider.misfiled_ = false;
    if (!collider.IsRunning() || !collider.WorldShape().IsUsable()) return Unfile(collider);

    const Rect bounds = collider.Bounds();
    Vector2 motion = bounds.Min() - std::exchange(collider.filedAt_, bounds.Min());
    if (collider.proxy_ == b2_nullNode) {
        collider.proxy_ = TreeOf(collider).CreateProxy(ToBox(bounds), &collider);
        return;
    }
    // The tree leaves room ahead for steady motion; a jump says nothing about the next step.
    constexpr float kLongestStride = 0.5f;
    if (glm::dot(motion, motion) > kLongestStride * kLongestStride) motion = Vector2(0);
    TreeOf(collider).MoveProxy(collider.proxy_, ToBox(bounds), {motion.x, motion.y});
}

void BroadPhase::Unfile(Collider& collider) {
    if (collider.proxy_ != b2_nullNode) TreeOf(collider).DestroyProxy(std::exchange(collider.proxy_, b2_nullNode));
}

}  // namespace topsy
