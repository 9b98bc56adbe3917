#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/characters/expression.h"
#include "game/core/objects/snapper.h"

namespace topsy {

// The boutique's racks: rails along which hangers slide, each with one garment that is pulled off by dragging it away
// from the rail, worn by dropping it on a character, and hung back on a free hanger. A garment lying about shows itself
// folded; handled or hanging, it shows itself whole.

class Character;
class ClothesSnapperHolder;
struct ClothesParameter;

/// A rail. Its hangers keep their order and at least a twentieth of the rail between neighbours.
class ClothesHolderLine final : public Component {
public:
    /// The hanger last dragged.
    Ref<ClothesSnapperHolder> m_CurrentlyDragging;
    Ref<SceneObject> m_HolderStart;
    Ref<SceneObject> m_HolderEnd;
    /// Hanger 0 may go furthest toward the end.
    std::vector<Ref<ClothesSnapperHolder>> m_Holders;
    Ref<AudioSource> m_Audio;
    COMPONENT(ClothesHolderLine, Component, m_CurrentlyDragging, m_HolderStart, m_HolderEnd, m_Holders, m_Audio)

    static constexpr float kSpacing = 0.05f;
    /// Volume units a second.
    static constexpr float kVolumeSpeed = 7;

    void SetPointFactor(Vector3 A, Vector3 B, SceneObject& P, float factor, int i);
    static float GetPointFactor(Vector3 A, Vector3 B, Vector3 P);
    void CalcOtherClothes();
    void SoundVolume(float deltaMagnitude);
    Vector3 Start() const;
    Vector3 End() const;

private:
    void OnSetup() override;
    float FactorOf(int i) const;
    void Place(int i, float factor);
};

/// A hanger: holds one garment. Dragging it, or the garment on it, slides it along its rail.
class ClothesSnapperHolder final : public SnapperHolder {
public:
    Vector3 m_LastPosition{0};
    Vector3 m_DragStartPosition{0};
    Ref<ClothesHolderLine> m_Parent;
    COMPONENT(ClothesSnapperHolder, SnapperHolder, m_LastPosition, m_DragStartPosition, m_Parent)

    static constexpr float kTearDistance = 0.3f;

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& c) override;
    void OnZoneExit(Collider& c) override;
    void SnapDelegate(Snapper& go, bool withsound) override;

    void StartPosition();
    static Vector3 GetClosetPoint(Vector3 A, Vector3 B, Vector3 P);
    void FastSnap(Snapper& go);
    void InstantMoveToHolder(SceneObject& g, Vector3 offset);

protected:
    void OnSetup() override;

private:
    void Hang(Snapper& go, bool instant, bool withsound);
    void TearOff(Vector3 mousePosition);
};

/// A garment. Its object's name is that of its record in the clothes catalogue.
class ClothesSnapper final : public Snapper {
public:
    ExpressionType m_Emotion = ExpressionType::Smile;
    Ref<SceneObject> m_Parts;
    Ref<SceneObject> m_LogoPositions;
    Ref<SceneObject> m_PackedObject;
    /// On a costume's main half: the other half, worn with it.
    Ref<ClothesSnapper> m_Costume;
    /// On the other half: the main half, which handles it until the costume is worn.
    Ref<ClothesSnapper> m_CostumeParent;
    bool m_InitLockPick = false;
    Vector3 m_InitPickOffset{0};
    COMPONENT(ClothesSnapper, Snapper, m_Emotion, m_Parts, m_LogoPositions, m_PackedObject, m_Costume, m_CostumeParent,
              m_InitLockPick, m_InitPickOffset)
    MESSAGES(EnablePackedObject)

    static constexpr float kDressReach = 10;

    /// The record; none outside the building or for a name that is not in the catalogue.
    const ClothesParameter* m_Parameters = nullptr;

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionStay(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    /// True shows the folded bundle, false the garment itself.
    void EnablePackedObject(bool value);
    static void SetLayerRecursively(SceneObject& obj, int newLayer);
    void ApplyClothes(Character* c);
    /// The hanger it hangs from, when that is on a rail.
    ClothesSnapperHolder* RailHanger() const;

protected:
    void OnSetup() override;
};

/// The logos that a top can show, as children in order; on the logo machine, the carousel that picks one.
class ClothesMashineLogos final : public Component {
public:
    /// The logo chosen; on a garment -1 until one is printed.
    int m_Index = 0;
    std::vector<Ref<SceneObject>> m_Logos;
    Ref<SceneObject> m_Shirts;
    COMPONENT(ClothesMashineLogos, Component, m_Index, m_Logos, m_Shirts)

    /// How far a logo slides out of and into view, and how long each half of a turn takes.
    static constexpr float kSlide = 0.85f;
    static constexpr float kSlideSeconds = 0.14f;
    static constexpr float kShirtsSeconds = 0.28f;

    int GetIndex() const { return m_Index; }
    /// Turns the carousel one logo on, +1 or -1.
    void SwitchLogo(int step);

private:
    void OnSetup() override;
};

}  // namespace topsy
