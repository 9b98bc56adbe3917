#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/core/time.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// Owns the objects of all loaded scenes and takes their components through their lives.
class World : public RunService<World> {
public:
    explicit World(ComponentRegistry classes) : classes_(std::move(classes)) {}

    /// The top-level objects of every scene, in the order the scenes were loaded.
    static std::vector<Ref<SceneObject>> TopLevel();
    /// The object at a path from the top level of any scene, active or not.
    static Ref<SceneObject> Find(std::string_view path);
    /// Every `T` of the loaded scenes, parent first.
    template <class T>
    static std::vector<Ref<T>> FindAll(Include include = Include::Active) {
        std::vector<Ref<T>> found;
        Visit(include, [&](SceneObject& object) { object.ForEach<T>([&](T& one) { found.push_back(one); }); });
        return found;
    }
    /// Visits every object, parent first. The visitor must not change the hierarchy.
    static void Visit(Include include, const std::function<void(SceneObject&)>& visit);

    // The rest is for the engine itself.

    const ComponentRegistry& Classes() const { return classes_; }
    Id NextId() { return ++lastId_; }

    /// Each scene hangs from an unseen root object that bears its name. Destroying the root unloads the scene.
    SceneObject& AddScene(std::string name);
    Ref<SceneObject> FindScene(std::string_view name) const;
    SceneObject& FirstScene();

    /// Wakes, enables or disables the component, whichever its flags and its object call for.
    void Reconcile(Component& component);
    /// Runs the pending start steps, and those that become pending meanwhile.
    void StartPending();
    void StepPhysics() { Step(physicsSteps_, &Component::OnPhysicsStep); }
    void StepFrame() { Step(frameSteps_, &Component::OnFrame); }
    void StepLateFrame() { Step(lateSteps_, &Component::OnLateFrame); }
    /// Calls `notify` for every running component.
    void Broadcast(const std::function<void(Component&)>& notify);

    void Doom(SceneObject& object, float seconds);
    void Doom(Component& component);
    void TearDown(SceneObject& object);
    void TearDown(Component& component);
    /// Tears down what is doomed, and what those teardowns doom in turn.
    void TearDownDoomed();
    void TearDownScenes();
    /// Frees what has been torn down. No game code may be running.
    void FreeRemains();

private:
    struct Fuse {
        Ref<SceneObject> object;
        Countdown time;
        std::int64_t litInFrame;
    };

    void Step(Roster<Component>& roster, void (Component::*step)());
    void JoinSteps(Component& component);
    void Retire(Component& component);

    ComponentRegistry classes_;
    Id lastId_ = 0;
    std::vector<std::unique_ptr<SceneObject>> scenes_;

    std::vector<Ref<Component>> unstarted_;
    Roster<Component> physicsSteps_;
    Roster<Component> frameSteps_;
    Roster<Component> lateSteps_;

    std::vector<Fuse> fuses_;
    std::vector<Ref<SceneObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<std::unique_ptr<Referent>> remains_;
};

}  // namespace topsy
