#include "game/core/play_rules.h"

#include <fmt/core.h>

#include "engine/scene/world.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/input/input_process.h"
#include "game/core/links.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/objects/snapper.h"

namespace topsy {
namespace {

/// How far outside its floor a thing may lie: its own size, and the lip of the ground.
constexpr float kFloorMargin = 1;
constexpr float kFloorHeight = 6.5f;

bool InCabin(const SceneObject& object) {
    return object.Path().find("Cabin") != std::string::npos;
}

}  // namespace

std::vector<std::string> BrokenPlayRules() {
    std::vector<std::string> broken;
    const Ref<App> app = App::Instance;
    if (!app) return broken;

    // 2: nothing is pressed or still in the air.
    for (const Ref<InteractableObject>& thing : World::FindAll<InteractableObject>()) {
        if (thing->m_Pressed) broken.push_back(fmt::format("2: {} is still pressed", thing->Object().Path()));
    }
    for (const Ref<GravityObject>& thing : World::FindAll<GravityObject>()) {
        if (thing->m_IsFalling) broken.push_back(fmt::format("2: {} is still falling", thing->Object().Path()));
    }

    // 3: every loose thing lies in its floor, under that floor's root, in the cabin or at the top level.
    const Ref<CameraControll> camera = app->m_Camera;
    if (camera) {
        for (const Ref<GravityObject>& thing : World::FindAll<GravityObject>()) {
            SceneObject& object = thing->Object();
            if (object.GetInterface<CharacterLink>() != nullptr) continue;
            const int floor = thing->GetFloor();
            if (floor < 0 || floor >= camera->FloorCount()) {
                broken.push_back(fmt::format("3: {} is on no floor ({})", object.Path(), floor));
                continue;
            }
            const Ref<SceneObject> root = camera->GetFloorObject(floor);
            const bool placed = InCabin(object) || !object.Parent() || (root && object.IsWithin(*root));
            if (!placed) broken.push_back(fmt::format("3: {} is not under the root of floor {}", object.Path(), floor));
            const Vector3 at = object.Position();
            const float bottom = kFloorHeight * static_cast<float>(floor);
            if (!InCabin(object) && (at.x < -kFloorMargin || at.x > 32 + kFloorMargin || at.y < bottom - kFloorMargin ||
                                     at.y > bottom + 6 + kFloorMargin)) {
                broken.push_back(
                    fmt::format("3: {} lies outside floor {} at ({:.2f}, {:.2f})", object.Path(), floor, at.x, at.y));
            }
        }
    }

    // 5: at rest in the building exactly one floor is active, and input is on.
    if (app->m_Building && app->m_Building->IsActive() && camera && !camera->IsRiding()) {
        int active = 0;
        for (int floor = 0; floor < camera->FloorCount(); ++floor) {
            if (const Ref<SceneObject> root = camera->GetFloorObject(floor); root && root->IsActive()) ++active;
        }
        if (active != 1) broken.push_back(fmt::format("5: {} floors are active", active));
        if (app->m_Inputs && !app->m_Inputs->m_InputsEnabled) broken.push_back("5: input is off");
    }

    // 6: no holder is busy with something that is gone.
    for (const Ref<SnapperHolder>& holder : World::FindAll<SnapperHolder>(Include::InactiveToo)) {
        if (holder->m_HoldingObject && !holder->m_SnapObject) {
            broken.push_back(fmt::format("6: {} holds something that is gone", holder->Object().Path()));
        }
    }
    World::Visit(Include::InactiveToo, [&](SceneObject& object) {
        object.ForEach<Component>([&](Component& component) {
            if (const auto* check = dynamic_cast<const PlayRuleCheck*>(&component)) check->CheckAtRest(broken);
        });
    });
    return broken;
}

}  // namespace topsy
