#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

// The gift shop's wrapping: a machine that shrinks what is let go on it into a coloured box and sends the box out
// along its belt, boxes that pop open at a tap, and bags that hold things at their own pose.

/// Scrolls the picture of its renderer's own material, as a belt runs.
class MaterialOffsetAnimation final : public Component {
public:
    Vector2 offset{0};
    /// Picture widths a second.
    float m_XSpeed = 0;
    float m_YSpeed = 0;
    COMPONENT(MaterialOffsetAnimation, Component, offset, m_XSpeed, m_YSpeed)

    /// Each part kept below 1 in size, with the sign of the part.
    static Vector2 Wrapped(Vector2 offset);

private:
    void OnSetup() override;
    void OnFrame() override;

    std::shared_ptr<Material> m_Material;
};

/// A wrapped present: one inactive thing inside, given back at its old size when the box is tapped on the ground.
class GiftBox final : public InteractableObject {
public:
    /// The local scale of the thing before it was wrapped.
    Vector3 m_Scale{1};
    Ref<SceneObject> m_Object;
    /// The box and its ribbon each take one of these, never the same one.
    std::vector<Color> m_BoxColors;
    COMPONENT(GiftBox, InteractableObject, m_Scale, m_Object, m_BoxColors)

    static constexpr float kSwellSeconds = 0.4f;

    void ActionClick(Vector3 mousePosition) override;
    void Explode();

private:
    void Validate() const override;
    void OnEnabled() override;
    void Burst();

    bool m_Exploding = false;
};

/// The wrapping machine. What is let go over it slides in, shrinks, and rides out on the belt as a gift box.
class GiftMashine final : public InteractableObject {
public:
    Ref<MaterialOffsetAnimation> m_Track;
    /// An inactive box, copied for each gift.
    Ref<SceneObject> m_Gift;
    Ref<SceneObject> m_InMashinePosition;
    int m_Counter = 0;
    /// Added to the ride of each box in turn, so that boxes do not stop on one another.
    std::vector<Vector3> m_Offsets;
    Ref<Animator> m_Animator;
    COMPONENT(GiftMashine, InteractableObject, m_Track, m_Gift, m_InMashinePosition, m_Counter, m_Offsets, m_Animator)
    MESSAGES(DisableTrack)

    static constexpr float kReach = 2;
    static constexpr float kBoxReach = 1;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kShrinkSeconds = 0.8f;
    static constexpr float kTrackSeconds = 2.5f;

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void PrepearToMoveToMashine(SceneObject& item);
    void MoveToMashine(SceneObject& item);
    void CreateGift(SceneObject& item, Vector3 scale);
    void AnimateTrack(bool on);
    void DisableTrack();
    /// Whether the machine or a bag may take the thing.
    static bool CanWrap(SceneObject& thing);

protected:
    void OnSetup() override;

private:
    void Validate() const override;
};

/// Where a thing sits inside a bag, in the bag's space.
class InBagPosition final : public Component {
public:
    Vector3 m_Position{0};
    Vector3 m_Rotation{0};
    COMPONENT(InBagPosition, Component, m_Position, m_Rotation)
};

/// A gift bag that things are packed into, each at its own pose, and taken out of again. It looks full while it holds
/// anything.
class GiftBag final : public GravityObject {
public:
    int m_Counter = 0;
    Asset<Sprite> m_EmptySpriteBackground;
    Asset<Sprite> m_EmptySprite;
    Asset<Sprite> m_FullSpriteBackground;
    Asset<Sprite> m_FullSprite;
    Ref<SceneObject> m_InMashinePosition;
    COMPONENT(GiftBag, GravityObject, m_Counter, m_EmptySpriteBackground, m_EmptySprite, m_FullSpriteBackground,
              m_FullSprite, m_InMashinePosition)

    static constexpr float kReach = 0.8f;
    static constexpr float kTakeReach = 1;
    static constexpr float kSlideSeconds = 0.4f;

    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void PrepearToMoveToMashine(SceneObject& item);
    void MoveToMashine(SceneObject& item);
    void MakeBagFull();
    void MakeBagEmpty();

protected:
    void OnSetup() override;

private:
    void TakeOut(Ref<SceneObject> item, Vector3 angles);
    void SetSprites(const Asset<Sprite>& bag, const Asset<Sprite>& background);
};

}  // namespace topsy
