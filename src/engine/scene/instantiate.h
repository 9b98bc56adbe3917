#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace topsy {

/// A description of an object: the file of that name under templates/.
struct Template {
    std::string name;

    static std::shared_ptr<Template> Load(const std::string& name);
};

/// Where a new object goes before it wakes. What is left out stays as the template or the original has it.
struct Placement {
    Ref<SceneObject> parent;
    std::optional<Vector3> position;     ///< In the world.
    std::optional<Quaternion> rotation;  ///< In the world.
};

/// Makes an object from a template; it wakes within the call. Without a parent it goes to the top level of the first
/// scene. A fault in the template is logged, and nothing is made.
Ref<SceneObject> Instantiate(const Asset<Template>& from, const Placement& placement = {});

/// Copies an object and all below it; the copy wakes within the call. Declared fields are copied, and references into
/// the tree point at the copies. Under a parent the copy has the original's local pose. Without one it has the
/// original's world pose, at the top level of the original's scene.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Placement& placement = {});

}  // namespace topsy
