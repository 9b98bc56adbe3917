#pragma once

#include <vector>

#include "game/core/characters/mount_type.h"
#include "game/core/objects/interactable_object.h"

namespace topsy {

class Character;
class MountRefactor;
class ShoeMount;

/// A zone on a character's hand, body, head or feet that takes things to wear or hold. While a thing of a kind it
/// accepts is carried over it, the thing is offered a drop here; let go, the thing is put on, and what the trigger
/// held of that kind comes off. A press on the trigger itself picks the character up.
class CharacterTrigger : public InteractableObject {
public:
    Ref<Character> m_Parent;
    /// What hangs here. One set in the scene is put on at the start.
    Ref<MountRefactor> m_MountedObject;
    std::vector<MountType> m_AvailableTypes;
    float m_CurrentHandWeight = 0;
    float m_HandWeightTarget = 0;
    /// Seconds of physics time until the zone is looked at again.
    float m_Timer = 1;
    /// 2 on a right hand, 3 on a left one, 0 elsewhere; the animator layer of the hand is two more.
    int m_HandLayer = 0;
    /// The last thing held up in the arms that came near; the hand reaches for it.
    Ref<MountRefactor> m_HandTarget;
    COMPONENT(CharacterTrigger, InteractableObject, m_Parent, m_MountedObject, m_AvailableTypes, m_CurrentHandWeight,
              m_HandWeightTarget, m_Timer, m_HandLayer, m_HandTarget)

    static constexpr float kReach = 1;
    static constexpr float kPullReach = 3;
    static constexpr float kDownSeconds = 0.2f;

    void OnZoneEnter(Collider& collider) override;
    void OnZoneStay(Collider& collider) override;
    void OnZoneExit(Collider& collider) override;
    /// Takes off what hangs here, unless `nextMount` is of another kind. It falls under the character.
    virtual void RemoveCurrentMount(MountRefactor* nextMount, bool callFromSelf);
    virtual void MountObject(MountRefactor* mount, bool playExpression);
    virtual void TweenMountDown(SceneObject& g, Vector3 offset);
    /// Takes it off into the character's floor, unless it may not come off and `force` is false. It does not fall.
    void ReleaseObject(MountRefactor& mount, bool force);
    /// A thing that hangs here was destroyed: the trigger is empty, and the character free of its pose.
    void ForgetMount(MountRefactor& mount);

    // A press on a trigger is a press on its character.
    void ActionDown(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;

protected:
    void OnSetup() override;
    void OnEnabled() override;
    void OnFrame() override;
    /// The action registered on a thing over the zone.
    virtual void OfferMount(MountRefactor& item);
    /// Puts it on, and lets a press pull it off again; `key` keys that press.
    void MountOnRelease(MountRefactor& item, Ref<SceneObject> key);
    void FlipHand(bool flipped);
    Ref<SceneObject> CharacterFloorRoot() const;
    int CharacterFloor() const;

private:
    /// Only the first trigger of an object passes presses on.
    bool Relays() const;
    void RelayTo(void (InteractableObject::*action)(Vector3), Vector3 mousePosition);
};

/// The body's trigger: what it takes empties both hands.
class CharacterTriggerBody final : public CharacterTrigger {
public:
    Ref<CharacterTrigger> m_LeftTrigger;
    Ref<CharacterTrigger> m_RightTrigger;
    COMPONENT(CharacterTriggerBody, CharacterTrigger, m_LeftTrigger, m_RightTrigger)

    void RemoveCurrentMount(MountRefactor* nextMount, bool callFromSelf) override;
};

/// A hand's trigger: what it takes empties the body; a hand with a shop bag puts things into the bag.
class CharacterTriggerHand final : public CharacterTrigger {
public:
    Ref<CharacterTrigger> m_BodyTrigger;
    COMPONENT(CharacterTriggerHand, CharacterTrigger, m_BodyTrigger)

    void RemoveCurrentMount(MountRefactor* nextMount, bool callFromSelf) override;
    bool IsHoldingShopBag() const;
    void MoveToShopBag(SceneObject& g);

protected:
    void OfferMount(MountRefactor& item) override;
};

/// The head's trigger, for hats, glasses or beards: a hat that is put on puffs.
class HatTrigger final : public CharacterTrigger {
public:
    COMPONENT(HatTrigger, CharacterTrigger)

    void MountObject(MountRefactor* mount, bool playExpression) override;
};

/// The feet's trigger: a pair of shoes goes onto the two feet.
class ShoeTrigger final : public CharacterTrigger {
public:
    Ref<ShoeMount> m_CurrentShoe;
    Ref<SceneObject> m_LeftLeg;
    Ref<SceneObject> m_RightLeg;
    COMPONENT(ShoeTrigger, CharacterTrigger, m_CurrentShoe, m_LeftLeg, m_RightLeg)

    /// Taken-off shoes stand under the feet at once.
    void TweenMountDown(SceneObject& g, Vector3 offset) override;

protected:
    void OnSetup() override;
};

}  // namespace topsy
