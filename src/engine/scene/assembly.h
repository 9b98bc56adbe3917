#pragma once

#include "engine/scene/scene_object.h"

namespace topsy {

/// A tree of objects under construction. Nothing in it wakes before Finish, and without Finish it is removed again.
class Assembly {
public:
    /// `root` is new and still empty.
    explicit Assembly(SceneObject& root);
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;
    ~Assembly();

    /// Puts a component at `index` among those of an object of the tree.
    Component& Attach(SceneObject& object, const ComponentType& type, std::size_t index);
    /// Tells the components that they are built, and lets them wake.
    void Finish();

private:
    Ref<SceneObject> root_;
};

}  // namespace topsy
