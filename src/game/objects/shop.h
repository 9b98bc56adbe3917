#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/tasks/routine.h"
#include "engine/text/text_mesh.h"
#include "game/core/audio/sound_type.h"
#include "game/core/links.h"
#include "game/core/objects/holding_object.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

// The market's till: a cash machine that hands out notes, notes that fan out in a stack, the register with its scanner
// and drawer, and the shopping bag. Money buys nothing here; it is a thing to play with like any other.

/// The cash machine: a tap runs a row of stars on its display and hands out a note, and after every eight notes it
/// shows "STOP" for a while.
class ATM final : public InteractableObject {
public:
    SoundType m_Sound = SoundType::ATM;
    Ref<TextMesh> m_Text;
    /// The note that is copied; found as the child "Money".
    Ref<SceneObject> m_MoneyReference;
    /// Loose notes that it made, oldest first. No more than kMaxLooseNotes stay.
    std::vector<Ref<SceneObject>> m_CreatedMoney;
    int moneyMade = 0;
    /// Seconds between the full row of stars and the note.
    float noteDelay = 1.1f;
    /// Seconds of game time that it refuses after every eight notes.
    float drawDelay = 120;
    float blockTime = 0;
    bool blocked = false;
    bool isPlaying = false;
    /// The display's world size for one point of font size.
    float m_FontScale = 0.01f;
    COMPONENT(ATM, InteractableObject, m_Sound, m_Text, m_MoneyReference, m_CreatedMoney, moneyMade, noteDelay,
              drawDelay, blockTime, blocked, isPlaying, m_FontScale)

    static constexpr int kNotesPerBlock = 8;
    static constexpr std::size_t kMaxLooseNotes = 6;
    static constexpr float kStarSeconds = 0.2f;
    static constexpr float kClearSeconds = 1;
    static constexpr float kStarsFontSize = 35;
    static constexpr float kStopFontSize = 20;

    void ActionClick(Vector3 mousePosition) override;
    void CreateMoney();
    /// A note of this machine has left the loose ones: stacked, or gone.
    void Forget(const SceneObject& note);

protected:
    void OnSetup() override;

private:
    Routine AnimateMoney();
    void NoteStep();
    void Show(std::string_view text, float fontSize);
};

/// A bank note. Let go over a loose note, it joins that note's fan; shelves refuse it, and a hand holds it up.
class MoneyMountOnly final : public MountOnly, public ShelfRefusal {
public:
    std::vector<Asset<Sprite>> m_Sprites;
    /// The machine that made it; none for a note that was placed.
    Ref<ATM> atmRef;
    /// On a base note, the place of the next note to stack; on a stacked note, its own place.
    int m_Count = 1;
    COMPONENT(MoneyMountOnly, MountOnly, m_Sprites, atmRef, m_Count)

    static constexpr int kFanPlaces = 5;

    void ActionUp(Vector3 mousePosition) override;
    void ApplyMountVisual(bool withsound) override;
    bool CanAddToTarget(SceneObject& g) override;

protected:
    void OnSetup() override;
};

class CashDrawer;

/// The register: a tap opens or shuts its drawer, and a priced thing carried over the scanner shows its price and
/// beeps.
class Cash final : public InteractableObject {
public:
    float m_TimeEnabled = 0;
    Ref<SceneObject> m_TriggerLight;
    Ref<CashDrawer> m_CashDrawer;
    bool m_IsOpened = false;
    Vector3 m_OpenedPosition{0};
    Vector3 m_ClosedPosition{0};
    Ref<TweenLocalPosition> m_DrawerTween;
    Ref<TextMesh> m_Text;
    COMPONENT(Cash, InteractableObject, m_TimeEnabled, m_TriggerLight, m_CashDrawer, m_IsOpened, m_OpenedPosition,
              m_ClosedPosition, m_DrawerTween, m_Text)

    /// No beep this soon after the register is shown, so that things lying on it do not beep at every arrival.
    static constexpr float kQuietSeconds = 0.5f;

    void ActionClick(Vector3 mousePosition) override;
    void ToggleDrawer(bool open);
    void OnZoneEnter(Collider& other) override;
    /// How the display writes a price.
    static std::string PriceText(float price);

protected:
    void OnSetup() override;
    void OnEnabled() override;
};

/// The register's drawer: while it is open, a note let go over it slides in, and stays until it is picked out.
class CashDrawer final : public InteractableObject {
public:
    bool m_IsOpened = false;
    Ref<SceneObject> m_TargetPosition;
    Ref<Cash> m_Cash;
    COMPONENT(CashDrawer, InteractableObject, m_IsOpened, m_TargetPosition, m_Cash)

    static constexpr float kReach = 1;
    static constexpr float kSlideSeconds = 0.3f;

    void ActionClick(Vector3 mousePosition) override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;
    void MoveToDrawer(SceneObject& note);
    void MoveOutOfDrawer(SceneObject& note);

protected:
    void OnSetup() override;
};

/// The shopping bag. Its handle, the child "ShopBagHolder", turns up while it is carried, and stays so in a hand.
class ShopCart final : public Snapper {
public:
    Ref<TweenRotation> m_RotationTween;
    COMPONENT(ShopCart, Snapper, m_RotationTween)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void AnimateHolder(bool pickup);

protected:
    void OnSetup() override;
};

}  // namespace topsy
