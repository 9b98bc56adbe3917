// The part of World that ends objects and components. Each is first doomed, then torn down, and at last freed.

#include <algorithm>

#include "engine/scene/world.h"

namespace topsy {

void Destroy(Ref<SceneObject> object, float seconds) {
    if (object) World::Get().Doom(*object, seconds);
}

void Destroy(Ref<Component> component) {
    if (component) World::Get().Doom(*component);
}

void DestroyNow(Ref<SceneObject> object) {
    if (object) World::Get().TearDown(*object);
}

void DestroyNow(Ref<Component> component) {
    if (component) World::Get().TearDown(*component);
}

void World::Doom(SceneObject& object, float seconds) {
    if (seconds > 0) {
        // A delay only lights a fuse; the object is not doomed before that has burnt down.
        fuses_.push_back({object, Countdown(seconds), Time::Frame()});
    } else if (!std::exchange(object.doomed_, true)) {
        doomedObjects_.push_back(object);
    }
}

void World::Doom(Component& component) {
    if (!std::exchange(component.doomed_, true)) doomedComponents_.push_back(component);
}

void World::TearDownDoomed() {
    for (Fuse& fuse : fuses_) {
        // The frame that lit a fuse does not count towards its time. A fuse that burns down dooms
        // its object, which is torn down further on in this same call.
        if (fuse.litInFrame != Time::Frame() && fuse.time.Advance(Time::Delta())) Destroy(fuse.object);
    }
    // With fuses of 1 and 5 seconds on one object, the shorter dooms it, and both are dropped
    // here.
    std::erase_if(fuses_, [](const Fuse& fuse) { return !fuse.object || fuse.object->doomed_; });

    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        // A teardown step may doom more and so grow the list under the loop; an index survives
        // that, an iterator might not. The outer loop picks up components doomed while objects are
        // torn down.
        for (std::size_t i = 0; i < doomedComponents_.size(); ++i) DestroyNow(doomedComponents_[i]);
        doomedComponents_.clear();
        for (std::size_t i = 0; i < doomedObjects_.size(); ++i) DestroyNow(doomedObjects_[i]);
        doomedObjects_.clear();
    }
}

void World::TearDownScenes() {
    while (!scenes_.empty()) TearDown(*scenes_.back());
}

void World::Retire(Component& component) {
    // Set before OnTeardown runs, so a component that destroys itself there does not start over.
    if (std::exchange(component.tornDown_, true)) return;
    component.doomed_ = true;
    Reconcile(component);
    if (component.awake_) EngineLog::Guard(&component, [&] { component.OnTeardown(); });
}

void World::TearDown(Component& component) {
    Retire(component);
    // OnTeardown may have called DestroyNow on this very component, which has then gone to
    // remains_ and is no longer among its siblings.
    if (!Ref(component)) return;
    component.EndRefs();
    auto& siblings = component.object_->components_;
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    remains_.push_back(std::move(*place));
    siblings.erase(place);
    // The erase moves later components down a place, and hearers_ goes by place.
    component.object_->NoteHearers();
}

void World::TearDown(SceneObject& object) {
    // held_ keeps the tree inactive even if a teardown step calls SetActive(true).
    object.doomed_ = object.held_ = true;
    object.RefreshActivation();

    // A teardown step may rescue things from the tree or put others into it, so go round until none is left.
    for (bool any = true; std::exchange(any, false);) {
        const SceneObject::Snapshot snapshot(object, SceneObject::Snapshot::Tree);
        for (std::size_t i = 0; i < snapshot.Size(); ++i) {
            Component* component = snapshot.At(i);
            // An earlier step may have moved this component's object out of the tree, and it then
            // lives on.
            if (!component || component->tornDown_ || !component->object_->IsWithin(object)) continue;
            Retire(*component);
            any = true;
        }
    }
    if (!Ref(object)) return;

    // References end for the whole tree at once, while the memory stays in remains_ until
    // FreeRemains.
    object.Visit(Include::InactiveToo, [](SceneObject& ending) {
        ending.EndRefs();
        for (Component& component : ending.Components()) component.EndRefs();
    });
    if (object.parent_) {
        remains_.push_back(object.parent_->Release(object));
    } else {
        const auto place = std::ranges::find(scenes_, &object, &std::unique_ptr<SceneObject>::get);
        remains_.push_back(std::move(*place));
        scenes_.erase(place);
    }
}

void World::FreeRemains() {
    // A destructor may end further things, so each leaves the list before it is freed.
    while (!remains_.empty()) {
        const std::unique_ptr<Referent> freed = std::move(remains_.back());
        remains_.pop_back();
    }
}

}  // namespace topsy
