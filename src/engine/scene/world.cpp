/*
 * Keeps the list of scene roots, looks objects up through it, and moves components from waking
 * through enabling and set-up to their regular steps. Reconcile puts a component that has yet to
 * start on the pending list; StartPending sets it up and enters it in the rosters that Step walks.
 */
#include "engine/scene/world.h"

#include <algorithm>

namespace topsy {

std::vector<Ref<SceneObject>> World::TopLevel() {
    std::vector<Ref<SceneObject>> objects;
    for (const auto& scene : Get().scenes_) std::ranges::copy(scene->Children(), std::back_inserter(objects));
    return objects;
}

Ref<SceneObject> World::Find(std::string_view path) {
    for (const auto& scene : Get().scenes_) {
        // A path may resolve to the unseen root itself, which is passed over.
        if (const Ref<SceneObject> found = scene->Find(path); found && found != *scene) return found;
    }
    return nullptr;
}

void World::Visit(Include include, const std::function<void(SceneObject&)>& visit) {
    for (const auto& scene : Get().scenes_) {
        for (const auto& object : scene->children_) object->Visit(include, visit);
    }
}

SceneObject& World::AddScene(std::string name) {
    SceneObject& root = *scenes_.emplace_back(new SceneObject(std::move(name), NextId()));
    // A new object starts out inactive, and a root has no parent to activate it, so the flag is
    // set here.
    root.active_ = true;
    return root;
}

Ref<SceneObject> World::FindScene(std::string_view name) const {
    const auto found = std::ranges::find(scenes_, name, &SceneObject::name);
    return found == scenes_.end() ? nullptr : found->get();
}

SceneObject& World::FirstScene() {
    return scenes_.empty() ? AddScene("") : *scenes_.front();
}

void World::Reconcile(Component& component) {
    // Evaluated afresh at each use, because OnWake may deactivate the object or tear the component
    // down.
    const auto alive = [&] { return component.object_->active_ && !component.tornDown_; };
    if (alive() && !component.awake_) {
        component.awake_ = true;
        EngineLog::Guard(&component, [&] { component.OnWake(); });
    }
    const bool running = alive() && component.enabled_;
    if (running == component.running_) return;
    // Set before the callback, so a nested Reconcile compares against the new state and does not
    // repeat the call.
    component.running_ = running;
    if (running) component.started_ ? JoinSteps(component) : unstarted_.push_back(component);
    EngineLog::Guard(&component, [&] { running ? component.OnEnabled() : component.OnDisabled(); });
}

void World::StartPending() {
    // Goes by index, since OnSetup may append to the list and so move its storage.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i].Get();
        // One that was disabled meanwhile is dropped, and Reconcile lists it again when it is next
        // enabled. One listed twice is set up only the first time.
        if (!component || !component->running_ || component->started_) continue;
        component->started_ = true;
        JoinSteps(*component);
        EngineLog::Guard(component, [&] { component->OnSetup(); });
    }
    unstarted_.clear();
}

void World::JoinSteps(Component& component) {
    const Overrides& overrides = component.Type().overrides;
    if (overrides.physicsStep) physicsSteps_.Join(component);
    if (overrides.frame) frameSteps_.Join(component);
    if (overrides.lateFrame) lateSteps_.Join(component);
}

void World::Step(Roster<Component>& roster, void (Component::*step)()) {
    StartPending();
    roster.ForEach([step](Component& component) { EngineLog::Guard(&component, [&] { (component.*step)(); }); });
}

void World::Broadcast(const std::function<void(Component&)>& notify) {
    for (const Ref<Component> component : FindAll<Component>()) {
        // Checked at its turn, since an earlier notify may have destroyed or stopped it.
        if (component && component->running_) EngineLog::Guard(component.Get(), [&] { notify(*component); });
    }
}

}  // namespace topsy
