#pragma once

#include "engine/tasks/routine.h"
#include "game/core/audio/sound_type.h"
#include "game/core/objects/snapper.h"

namespace topsy {

// The boutique's logo machine: a top hung on its holder, a logo chosen with two arrows, and a start button that prints
// the logo on the top. Its parts are the buttons' siblings: "Logos", "SnapperHolder", "DoorSlide", "Particle",
// "Particle2" and "Shirts".

class ClothesMashineLogos;

/// An arrow that turns the logo carousel by its step when it is let go.
class ClothesMashineButtonSwitch final : public InteractableObject {
public:
    SoundType m_Sound = SoundType::ClothesMashine2;
    Vector3 m_OffPosition{0};
    /// Within its parent, while pressed.
    Vector3 m_OnPosition{0};
    /// +1 or -1.
    int m_Step = 1;
    Ref<ClothesMashineLogos> m_Logos;
    COMPONENT(ClothesMashineButtonSwitch, InteractableObject, m_Sound, m_OffPosition, m_OnPosition, m_Step, m_Logos)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;
    void SwitchIcon();

protected:
    void OnSetup() override;
};

/// The start button: one print of 3.1 s each time it is let go.
class ClothesMashineButtonTurnOn final : public InteractableObject {
public:
    Vector3 m_OffPosition{0};
    Vector3 m_OnPosition{0};
    Ref<SnapperHolder> m_Snapper;
    Ref<ClothesMashineLogos> m_Logos;
    COMPONENT(ClothesMashineButtonTurnOn, InteractableObject, m_OffPosition, m_OnPosition, m_Snapper, m_Logos)

    void ActionDown(Vector3 mousePosition) override;
    void ActionUp(Vector3 mousePosition) override;
    void ActionClick(Vector3 mousePosition) override;
    void CreateLogo();

protected:
    void OnSetup() override;

private:
    Routine Animate();
};

}  // namespace topsy
