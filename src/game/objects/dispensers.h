#pragma once

#include <vector>

#include "game/core/objects/interactable_object.h"

namespace topsy {

/// Counts the things taken from one display, and lets go of the oldest when there are too many. It sits on the parent
/// of the display's things, so that they share it.
class ObjectInstanceLimiter final : public Component {
public:
    /// How many taken things are kept; none or fewer means no cap.
    int m_MaxCount = 10;
    /// Oldest first.
    std::vector<Ref<SceneObject>> m_FruitList;
    COMPONENT(ObjectInstanceLimiter, Component, m_MaxCount, m_FruitList)

    void AddInstance(Ref<SceneObject> taken);
};

/// A thing on a display that never runs out: the first press leaves an identical thing in its place and lets this one
/// go, to be dragged and to fall like any other.
class ObjectInstanceCreator : public InteractableObject {
public:
    /// The taken thing straightens as it leaves; the one left behind keeps its tilt.
    bool m_ResetRotation = false;
    /// It has left its copy behind and is an ordinary thing now.
    bool m_Dublicated = false;
    /// By default the limiter of the thing's parent, if it has one; without one, there is no cap.
    Ref<ObjectInstanceLimiter> m_Parent;
    COMPONENT(ObjectInstanceCreator, InteractableObject, m_ResetRotation, m_Dublicated, m_Parent)

    void ActionDown(Vector3 mousePosition) override;
    /// The take. Answers the copy left on the display.
    virtual Ref<SceneObject> CreateInstance();
};

/// A display thing that unfolds as it leaves: its hidden children show once it is taken.
class ExpandedInstance final : public ObjectInstanceCreator {
public:
    COMPONENT(ExpandedInstance, ObjectInstanceCreator)

    Ref<SceneObject> CreateInstance() override;
};

}  // namespace topsy
