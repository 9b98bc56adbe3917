#pragma once

#include <string>
#include <vector>

#include "game/core/objects/gravity_object.h"

namespace topsy {

/// A shelf on a movable prop (a tray, a cart, a table top): what is let go in its zone lines up on its shelf line and
/// rides along until it is picked up.
class HoldingObject final : public Component {
public:
    static constexpr float kReach = 1;
    static constexpr float kGlideSeconds = 0.3f;

    /// The shelf line's height above the shelf, its sideways offset and its length.
    float m_OffsetY = 0;
    float m_Offset = 0;
    float m_Width = 1;
    std::vector<Ref<MovingObject>> m_HoldingObjects;
    /// The prop that carries the shelf; by default that of the shelf's parent.
    Ref<GravityObject> m_Parent;
    COMPONENT(HoldingObject, Component, m_OffsetY, m_Offset, m_Width, m_HoldingObjects, m_Parent)

    bool CanAddObject(SceneObject& g) const;
    void MoveToHold(GravityObject& go);
    void MoveToHolder(SceneObject& g);
    void MoveOutOfHolder(SceneObject& g);

private:
    void OnSetup() override;
    void OnZoneEnter(Collider& other) override;
    /// A thing that lay in the zone when it was picked up, or that the shelf was carried onto, is offered as well.
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    bool CarrierIsBusy() const;

    /// What letting each thing go over it does.
    ActionsByThing<GravityObject> m_LetGoActions;
};

/// A thing that stacks onto another of its kind, at that one's "SnapPoint": plates on plates. Kinds are names without
/// their digits.
class PlaceSameObjetOnAnother final : public GravityObject {
public:
    static constexpr float kGlideSeconds = 0.4f;

    Ref<PlaceSameObjetOnAnother> m_SnappedTop;
    Ref<PlaceSameObjetOnAnother> m_SnappedBelow;
    Ref<SceneObject> m_SnapPoint;
    int m_InTrigger = 0;
    COMPONENT(PlaceSameObjetOnAnother, GravityObject, m_SnappedTop, m_SnappedBelow, m_SnapPoint, m_InTrigger)

    void ActionUp(Vector3 mousePosition) override;
    void SnapToObject(PlaceSameObjetOnAnother& target);
    static bool AreStringsEquals(std::string_view s1, std::string_view s2);

protected:
    void OnSetup() override;

private:
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    Ref<PlaceSameObjetOnAnother> SameKind(Collider& other) const;
    void Detach();
};

/// A thing that sticks onto the nearest target whose tag it accepts: toppings on dough, notes in a till. It is listed
/// before its GravityObject, so that a release mounts it before the fall is considered.
class MountOnly : public InteractableObject {
public:
    float m_Timer = 0;
    /// A press takes it off again.
    bool m_IsUnmountable = false;
    Ref<SceneObject> m_CurrentMount;
    float m_MinDistance = 1;
    std::vector<std::string> m_AvailableTags;
    bool m_IsMounted = false;
    std::vector<Ref<SceneObject>> m_Targets;
    /// Its pose on a target.
    Vector3 m_Position{0};
    Vector3 m_Rotation{0};
    Vector3 m_Scale{1};
    COMPONENT(MountOnly, InteractableObject, m_Timer, m_IsUnmountable, m_CurrentMount, m_MinDistance, m_AvailableTags,
              m_IsMounted, m_Targets, m_Position, m_Rotation, m_Scale)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    virtual void ApplyMountVisual(bool withsound);
    virtual void ResetVisual() {}
    virtual void SetClosestTarget();
    virtual bool CanAddToTarget(SceneObject& g);

    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;
};

}  // namespace topsy
