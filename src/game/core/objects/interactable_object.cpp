#include "game/core/objects/interactable_object.h"

#include <limits>

#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace topsy {

namespace {

bool IsKnownType(ActionType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < 4;
}

}  // namespace

InteractableObject& InteractableObject::First() {
    InteractableObject* first = Object().GetInterface<InteractableObject>();
    return first ? *first : *this;
}

void InteractableObject::ActionDown(Vector3) {
    if (!m_CanInteract) return;
    // What a finger carries is offered a let-go action by each holder it passes. Room for as many as it is likely to
    // pass is made as it is picked up, so that carrying it about makes none.
    constexpr std::size_t kHoldersPassed = 8;
    First().Table(ActionType::Up).reserve(kHoldersPassed);
    SetPressed(true);
    m_PressedTime = Time::Now();
    RunClosest(ActionType::Down, true, false);
}

void InteractableObject::ActionUp(Vector3 mousePosition) {
    if (!m_CanInteract) return;
    SetPressed(false);
    if (Time::Now() - m_PressedTime < kClickSeconds) ActionClick(mousePosition);
    m_PressedTime = 0;
    RunClosest(ActionType::Up, false, true);
}

void InteractableObject::ActionStay(Vector3) {
    if (!m_CanInteract) return;
    RunClosest(ActionType::Hold, false, false);
}

void InteractableObject::ActionClick(Vector3) {
    if (!m_CanInteract) return;
    RunClosest(ActionType::Click, false, false);
}

void InteractableObject::RunClosest(ActionType type, bool ignoreDistance, bool useRaycast) {
    // Only the object's first component keeps events, so the others' actions find their own tables empty.
    const ActionDelegate action = GetClosestEvent(Table(type), ignoreDistance, useRaycast);
    action();
}

void InteractableObject::AddEvent(ActionType type, Ref<SceneObject> key, ActionDelegate action, float distance) {
    if (!IsKnownType(type) || !key) return;
    EventTable& table = First().Table(type);
    for (const auto& [known, entry] : table) {
        if (known == key) return;
    }
    table.emplace_back(key, ActionAndDistance{std::move(action), distance});
}

void InteractableObject::RemoveEvent(ActionType type, Ref<SceneObject> key) {
    if (!IsKnownType(type)) return;
    std::erase_if(First().Table(type), [&](const auto& entry) { return entry.first == key; });
}

bool InteractableObject::IsKeyExists(ActionType type, Ref<SceneObject> key) {
    if (!IsKnownType(type)) return false;
    for (const auto& [known, entry] : First().Table(type)) {
        if (known == key) return true;
    }
    return false;
}

void InteractableObject::RemoveAllEvents(ActionType type) {
    if (IsKnownType(type)) First().Table(type).clear();
}

void InteractableObject::RemoveAllEvents() {
    for (EventTable& table : First().tables_) table.clear();
}

ActionDelegate InteractableObject::GetClosestEvent(EventTable& table, bool ignoreDistance, bool useRaycast) {
    // A registrant that is gone, or whose owner is, leaves the table.
    std::erase_if(table, [](const auto& entry) { return !entry.first || !entry.second.m_Action; });
    const Vector3 here = Object().Position();
    float best = std::numeric_limits<float>::max();
    ActionDelegate result;
    for (const auto& [key, entry] : table) {
        const Vector3 there = key->Position();
        // In the plane only: depth comes from where things stand, and a hand a step further back is no further off.
        const float distance = glm::length(Vector2(there - here));
        if (!ignoreDistance && distance >= entry.m_Distance) continue;
        if (useRaycast) {
            const Ref<SightBlocker> blocker = Physics::FirstBlocker(here, there);
            if (blocker && &blocker->Object() != key.Get()) continue;
        }
        if (distance < best) {
            best = distance;
            result = entry.m_Action;
        }
    }
    return result;
}

void InteractableObject::SetPressed(bool pressed) {
    Object().ForEach<InteractableObject>([&](InteractableObject& each) { each.m_Pressed = pressed; });
    m_Pressed = pressed;
}

void InteractableObject::EnableInteraction(bool enable) {
    Object().ForEach<InteractableObject>([&](InteractableObject& each) { each.m_CanInteract = enable; });
    m_CanInteract = enable;
    Object().ForEach<Collider>([&](Collider& collider) { collider.SetEnabled(enable); });
}

}  // namespace topsy
