#pragma once

#include "engine/animation/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/button.h"
#include "foundation/animation/opti_animation.h"
#include "foundation/singleton.h"

namespace topsy {

/// The title screen and the floor selection that follows its play button: eight floor buttons, two a floor, a back
/// button and a reset button. The game's states drive it.
class Intro final : public InstanceBehaviour<Intro> {
public:
    Ref<SceneObject> m_GUI;
    Curve m_TweenPlayButtonOn;
    Curve m_TweenPlayButtonOff;
    Asset<AudioClip> m_PressButton;
    Ref<Button> m_PlayButton;
    /// The tower's front door, which stands open while the floors are chosen; may be empty.
    Ref<OptiTwoStateAnimation> m_Door;
    COMPONENT(Intro, InstanceBehaviour<Intro>, m_GUI, m_TweenPlayButtonOn, m_TweenPlayButtonOff, m_PressButton,
              m_PlayButton, m_Door)
    MESSAGES(OnPlayButton, OnBackButton, OnReloadButton)

    static constexpr float kPressTime = 0.3f;

    /// True shows the title screen, false the floor selection; `fast` skips the background's zoom.
    void SetSceneStateToIntro(bool intro, bool fast);
    /// Every sound is heard alike here, so there is no listener to switch; the flag is kept for the callers.
    void SetOn(bool on, bool listener);
    void LoadLevel(int floor, bool right);
    void OnPlayButton();
    void OnBackButton();
    void OnReloadButton();
    void ShowButtons(bool show);
    void DoReload();
    void DoReloadCancel() { ShowButtons(true); }
    void EnablePlayButton(bool enabled);
    void EnableCars(bool enabled);
    void ScaleUp(SceneObject& object, float target);

    Ref<AudioSource> m_Source;
    Vector3 m_BackgroundScaleOff{1};
    Vector3 m_BackgroundScaleOn{1};
    bool m_LoadBusy = false;

private:
    void OnSetup() override;
    void SetUpButton(std::string_view path, float sizeClicked, float sizeNormal);
    void SetPlayButtonEnabled(bool enabled);
    Ref<SceneObject> Find(std::string_view path) const { return m_GUI ? m_GUI->Find(path) : nullptr; }
    Routine ShowLevels(bool shown);
    Routine Unload();
};

/// Whether the title tune plays, kept in the preferences.
class MusicEnable final : public Component {
public:
    Ref<AudioSource> m_MusicIntro;
    COMPONENT(MusicEnable, Component, m_MusicIntro)

    static inline Ref<MusicEnable> m_Instance;

    static bool IsMusicEnabled();
    void EnableMusic(bool value);

private:
    void OnSetup() override;
};

}  // namespace topsy
