/*
 * Queues load and unload requests and works through them later, so the asker gets a SceneOperation
 * to watch instead of a finished scene. Queue and asker share that operation, and CarryOutRequests
 * writes the outcome into it. LoadNow can also be called directly, without the queue.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/builder.h"
#include "engine/scene/world.h"

namespace topsy {
namespace {

bool UnloadNow(const std::string& name) {
    const Ref<SceneObject> scene = World::Get().FindScene(name);
    if (scene == World::Get().FirstScene()) {
        EngineLog::Error("the first scene cannot be unloaded");
        return false;
    }
    DestroyNow(scene);
    return true;
}

}  // namespace

bool Scenes::IsLoaded(std::string_view name) {
    return static_cast<bool>(World::Get().FindScene(name));
}

bool Scenes::LoadNow(const std::string& name) {
    if (IsLoaded(name)) return true;
    try {
        SceneObject& root = World::Get().AddScene(name);
        Assembly assembly(root);
        Builder(assembly).BuildScene(name, root);
        assembly.Finish();
        return true;
    } catch (const ContentError& error) {
        EngineLog::Error(error.what());
        return false;
    }
}

void Scenes::CarryOutRequests() {
    // The queue is emptied before the loop, so requests made by scene code while it runs land in
    // the fresh list and wait for the next call.
    for (const Request& request : std::exchange(requests_, {})) {
        request.operation->failed = !(request.load ? LoadNow(request.name) : UnloadNow(request.name));
        request.operation->done = true;
    }
}

std::shared_ptr<const SceneOperation> Scenes::Ask(std::string name, bool load) {
    requests_.push_back({std::move(name), load});
    return requests_.back().operation;
}

}  // namespace topsy
