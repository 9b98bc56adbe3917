#pragma once

#include <set>
#include <vector>

#include "engine/scene/world.h"

namespace topsy {

/// Calls one function on every component of a kind found on an object, below it, above it or anywhere. Each walks a
/// list made before the first call, so the function may change the hierarchy or start another walk.
namespace Runners {

/// Those of the component's own object, in their order.
template <class T, class F>
void Run(Component* component, F&& f) {
    if (!component) return;
    for (const Ref<T>& found : component->Object().GetComponents<T>()) {
        if (found) f(*found);
    }
}

/// Those of the object and of all below it, parent first.
template <class T, class F>
void RunChilds(Component* component, F&& f, Include include = Include::Active) {
    if (!component) return;
    for (const Ref<T>& found : component->Object().template GetComponentsInTree<T>(include)) {
        if (found) f(*found);
    }
}

/// Those of every loaded scene, scene by scene and top-level object by object.
template <class T, class F>
void RunAll(F&& f, Include include = Include::Active) {
    for (const Ref<T>& found : World::FindAll<T>(include)) {
        if (found) f(*found);
    }
}

/// Those of the object, and then those from the object upward, so that the object's own come twice.
template <class T, class F>
void RunParent(Component* component, F&& f, Include include = Include::Active) {
    if (!component) return;
    Run<T>(component, f);
    for (Ref<SceneObject> at = component->Object(); at; at = at->Parent()) {
        if (include == Include::Active && !at->IsActive()) continue;
        for (const Ref<T>& found : at->GetComponents<T>()) {
            if (found) f(*found);
        }
    }
}

/// The `T`s of `root` and below it, but for those on or under an object other than `root` that has a `TE`.
template <class T, class TE>
std::vector<Ref<T>> FindComponentsWithTreeException(SceneObject& root, Include include = Include::Active) {
    std::vector<Ref<T>> kept;
    std::set<Id> free{root.GetId()};
    for (const Ref<T>& found : root.GetComponentsInTree<T>(include)) {
        std::vector<Id> path;
        bool excluded = false;
        for (SceneObject* at = &found->Object(); at && !free.contains(at->GetId()); at = at->Parent().Get()) {
            if (at->GetComponent<TE>()) {
                excluded = true;
                break;
            }
            path.push_back(at->GetId());
        }
        if (excluded) continue;
        free.insert(path.begin(), path.end());
        kept.push_back(found);
    }
    return kept;
}

template <class T, class TO, class F>
void RunChildsObjectScope(Component* component, F&& f) {
    if (!component) return;
    for (const Ref<T>& found : FindComponentsWithTreeException<T, TO>(component->Object(), Include::InactiveToo)) {
        if (found) f(*found);
    }
}

/// Every component of that class on the component's object. A missing component is an error that is logged.
template <class F>
void Run(Component* component, F&& f, std::string_view className) {
    if (!component) {
        EngineLog::Error("component == null on static run");
        return;
    }
    component->Object().ForEach([&](Component& each) {
        if (each.Type().Is(className)) f(each);
    });
}

/// The declared fields of the component whose type is exactly `T`, in their order.
template <class T>
std::vector<T*> GetClassFields(Component& component) {
    std::vector<T*> found;
    for (const Field& field : component.Fields()) {
        if (T* value = field.As<T>()) found.push_back(value);
    }
    return found;
}

template <class T>
T* GetClassField(Component& component) {
    const std::vector<T*> found = GetClassFields<T>(component);
    return found.empty() ? nullptr : found.front();
}

template <class T, class F>
void RunClassFields(Component& component, F&& f) {
    for (T* value : GetClassFields<T>(component)) f(*value);
}

/// The `T` of the object itself, or else of its nearest ancestor that has one.
template <class T>
Ref<T> GetParentObject(SceneObject& object, Include include = Include::Active) {
    for (Ref<SceneObject> at = object; at; at = at->Parent()) {
        if (include == Include::Active && !at->IsActive()) continue;
        if (const Ref<T> found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace Runners

}  // namespace topsy
