/*
 * The first press on a display thing clones it in place and then hands the pressed original to the
 * limiter on their parent, which may destroy the oldest one taken. Cloning comes first, while the
 * original still has its display tilt and parent.
 */
#include "game/objects/dispensers.h"

#include "engine/scene/instantiate.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

void ObjectInstanceLimiter::AddInstance(Ref<SceneObject> taken) {
    m_FruitList.push_back(taken);
    // A limiter without a positive count caps nothing.
    if (m_MaxCount <= 0 || static_cast<int>(m_FruitList.size()) <= m_MaxCount) return;
    // With a cap of 10, the eleventh thing taken pushes out the first. The Ref may be empty by now
    // if that thing was destroyed some other way.
    const Ref<SceneObject> oldest = m_FruitList.front();
    m_FruitList.erase(m_FruitList.begin());
    if (oldest) Destroy(oldest);
}

void ObjectInstanceCreator::ActionDown(Vector3 mousePosition) {
    if (!m_Dublicated) CreateInstance();
    InteractableObject::ActionDown(mousePosition);
}

Ref<SceneObject> ObjectInstanceCreator::CreateInstance() {
    SceneObject& item = Object();
    const Ref<SceneObject> copy =
        Instantiate(item, {.parent = item.Parent(), .position = item.Position(), .rotation = item.Rotation()});
    if (copy) {
        copy->name = item.name;
        copy->ForEach<MovingObject>([](MovingObject& each) { each.m_IsDraggable = false; });
    }
    if (m_ResetRotation) item.SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (!m_Parent && item.Parent()) m_Parent = item.Parent()->GetComponent<ObjectInstanceLimiter>();
    if (m_Parent) m_Parent->AddInstance(item);
    // Set after the cloning, so the copy starts unmarked and can be taken in turn.
    m_Dublicated = true;
    EnableOrder(true);
    if (const Ref<GravityObject> gravity = item.GetComponent<GravityObject>()) gravity->EnableGravity(true);
    return copy;
}

Ref<SceneObject> ExpandedInstance::CreateInstance() {
    Ref<SceneObject> copy = ObjectInstanceCreator::CreateInstance();
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(true);
    return copy;
}

}  // namespace topsy
