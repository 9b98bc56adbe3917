#pragma once

#include <string>
#include <vector>

#include "game/core/objects/interactable_object.h"

namespace topsy {

class SnapperHolder;

/// Marks a thing that a holder can take. The thing also has a GravityObject.
class Snapper : public InteractableObject {
public:
    /// The holder it sits in.
    Ref<SnapperHolder> m_Parent;
    /// Its own offset in a holder.
    Vector3 m_Offset{0};
    COMPONENT(Snapper, InteractableObject, m_Parent, m_Offset, m_InTriggerCount)

    /// How many holders' zones count it as inside; never below 0.
    int GetInTrigger() const { return m_InTriggerCount; }
    void SetInTrigger(int count) { m_InTriggerCount = std::max(count, 0); }

protected:
    void OnSetup() override;
    /// A thing that is eaten or recycled leaves its holder free.
    void OnTeardown() override;

private:
    int m_InTriggerCount = 0;
};

/// A place that takes one thing and keeps it: a cup stand, a hanger, a slot. While a matching thing is carried in its
/// zone it offers the thing a drop; let go there, the thing glides in and stays until it is picked up again.
class SnapperHolder : public InteractableObject {
public:
    static constexpr float kReach = 1;
    static constexpr float kRecheckSeconds = 0.7f;
    static constexpr float kGlideSeconds = 0.4f;

    Vector3 m_MyOffset{0};
    bool m_HoldingObject = false;
    /// The tags of the things it takes; when empty, it takes the things named `m_SnapName`.
    std::vector<std::string> m_SnapTags;
    std::string m_SnapName;
    /// What it holds. One set in the scene sits in it from the start.
    Ref<Snapper> m_SnapObject;
    float m_Timer = 0;
    COMPONENT(SnapperHolder, InteractableObject, m_MyOffset, m_HoldingObject, m_SnapTags, m_SnapName, m_SnapObject,
              m_Timer)

    void OnZoneEnter(Collider& c) override;
    void OnZoneStay(Collider& c) override;
    void OnZoneExit(Collider& c) override;
    virtual void AddSnappEvent(Snapper& go);
    /// How near a thing must be let go for the holder to take it.
    virtual float SnapReach() const { return kReach; }
    virtual void RemoveSnapDelegate(Snapper& go);
    virtual void SnapDelegate(Snapper& go, bool withsound);
    virtual void MoveToHolder(SceneObject& g, Vector3 offset, bool withSound);
    /// After a thing that was let go has snapped in.
    virtual void OnSnapped(SceneObject&) {}
    /// When the thing it holds is picked up.
    virtual void OnReleased(SceneObject&) {}
    bool HasChild(const SceneObject& t) const { return t.Parent() == Object(); }

protected:
    void OnSetup() override;
    void OnFrame() override;
    /// The first step of the release by a press.
    virtual void BeforeRelease(Snapper&) {}
    /// The thing is no longer held: the holder hears it, lets go of its events, and may take it again at once if it
    /// is still inside.
    void LetGo(Snapper& item);
    bool Matches(const SceneObject& thing) const;
    Ref<SceneObject> FloorRoot();
};

/// A holder that takes only what is let go within `m_MinDistance` of it.
class SnapperHolderDistance final : public SnapperHolder {
public:
    float m_MinDistance = 1;
    COMPONENT(SnapperHolderDistance, SnapperHolder, m_MinDistance)

    void SnapDelegate(Snapper& go, bool withsound) override;

protected:
    void BeforeRelease(Snapper& go) override;
};

}  // namespace topsy
