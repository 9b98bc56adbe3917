/*
 * Holds a new tree inactive until Finish releases it, and destroys a tree that was not finished.
 */
#include "engine/scene/assembly.h"

namespace topsy {

Assembly::Assembly(SceneObject& root) : root_(root) {
    root.held_ = true;
    root.active_ = false;
}

Assembly::~Assembly() {
    DestroyNow(root_);
}

Component& Assembly::Attach(SceneObject& object, const ComponentType& type, std::size_t index) {
    return object.Attach(type, index);
}

void Assembly::Finish() {
    const Ref<SceneObject> root = std::exchange(root_, nullptr);
    // OnBuilt may destroy other components or the root itself, so each reference is tested again
    // before use.
    for (const Ref<Component> component : root->GetComponentsInTree<Component>(Include::InactiveToo)) {
        if (component) EngineLog::Guard(component.Get(), [&] { component->OnBuilt(); });
    }
    if (!root) return;
    root->held_ = false;
    root->RefreshActivation();
}

}  // namespace topsy
