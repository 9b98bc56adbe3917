/*
 * Runs the title screen and the floor selection as two views of the same objects under m_GUI.
 * Setup hooks the buttons up; SetSceneStateToIntro switches views by turning the same tweens
 * round. The play button and the back button do not switch views themselves: they go through the
 * state manager, and the new state's Start calls back into SetSceneStateToIntro. Objects that are
 * not found are skipped. The music preference at the end stands apart from this.
 */
#include "game/core/flow/intro.h"

#include <fmt/core.h>

#include "engine/scene/scenes.h"
#include "engine/storage/preferences.h"
#include "foundation/tween_adaptive.h"
#include "game/core/flow/game_fader.h"
#include "game/core/flow/game_states.h"
#include "game/core/flow/gui_keys.h"
#include "game/core/tweens/transform_tweens.h"
#include "services/overlays/overlays.h"
#include "services/screen/fader.h"

namespace topsy {
namespace {

// Floor buttons rest at 1.80988 and grow by about 2 per cent when pressed, the other buttons by 20
// per cent.
constexpr float kFloorPressed = 1.85f;
constexpr float kFloorNormal = 1.80988f;
constexpr float kButtonPressed = 1.2f;
constexpr float kButtonNormal = 1;
// The logo leaves along y by 350 units (342 to 692), the badge along x by 263 (559 to 822).
constexpr Vector3 kLogoIn{32, 342, 0};
constexpr Vector3 kLogoOut{32, 692, 0};
constexpr Vector3 kBadgeIn{559, 296, 0};
constexpr Vector3 kBadgeOut{822, 296, 0};

}  // namespace

void Intro::OnSetup() {
    m_Source = Object().GetComponent<AudioSource>();
    if (const Ref<SceneObject> background = Find("Background")) {
        if (const Ref<TweenScale> zoom = background->GetComponent<TweenScale>()) {
            // The zoom's two ends are saved now, because SetSceneStateToIntro overwrites from and
            // to each time it plays the tween.
            m_BackgroundScaleOff = zoom->from;
            m_BackgroundScaleOn = zoom->to;
        }
    }
    for (int floor = 0; floor < 4; ++floor) {
        for (const bool right : {false, true}) {
            // Floors count from 0 in code and from 1 in object names: floor 2 on the right is
            // "Levels/Floor3a", and LoadLevel receives 2.
            const std::string path = fmt::format("Levels/Floor{}{}", floor + 1, right ? "a" : "");
            const Ref<SceneObject> button = Find(path);
            const Ref<EventTrigger> trigger = button ? button->GetComponent<EventTrigger>() : nullptr;
            if (trigger) trigger->On(PointerEvent::Up).Add({this, [this, floor, right] { LoadLevel(floor, right); }});
        }
    }
    for (int floor = 1; floor <= 4; ++floor)
        SetUpButton(fmt::format("Levels/Floor{}a", floor), kFloorPressed, kFloorNormal);
    for (int floor = 1; floor <= 4; ++floor)
        SetUpButton(fmt::format("Levels/Floor{}", floor), kFloorPressed, kFloorNormal);
    for (const char* path : {"ReloadButton/Reload", "BackButton/Back", "PlayButton/Play"}) {
        SetUpButton(path, kButtonPressed, kButtonNormal);
    }
}

void Intro::SetUpButton(std::string_view path, float sizeClicked, float sizeNormal) {
    const Ref<SceneObject> button = Find(path);
    const Ref<EventTrigger> trigger = button ? button->GetComponent<EventTrigger>() : nullptr;
    if (!trigger) return;
    trigger->On(PointerEvent::Down).Add({this, [this, button, sizeClicked] {
                                             if (m_Source && m_PressButton) m_Source->PlayOneShot(m_PressButton);
                                             if (button) ScaleUp(*button, sizeClicked);
                                         }});
    trigger->On(PointerEvent::Up).Add({this, [this, button, sizeNormal] {
                                           if (button) ScaleUp(*button, sizeNormal);
                                       }});
}

void Intro::ScaleUp(SceneObject& object, float target) {
    // The running tween is stopped first, so a quick release takes over from a press animation
    // that is still under way.
    TweenAdaptive& tween = TweenAdaptive::Begin(object).Stop();
    tween.New<LocalScaleTA>().Set(Vector3(target), kPressTime);
    tween.Go();
}

void Intro::SetSceneStateToIntro(bool intro, bool fast) {
    const bool levels = !intro;
    // Drops a ShowLevels still waiting from the previous switch. Going back to the title within
    // its one-second wait would otherwise bring up the floors over the title.
    StopRoutines();
    StartRoutine(ShowLevels(levels));
    // The title screen always takes its play button, also after the back key left the floor selection.
    if (intro) SetPlayButtonEnabled(true);
    if (m_Door) m_Door->Play(levels, fast);

    if (const Ref<SceneObject> play = Find("PlayButton/Play")) {
        if (const Ref<TweenScale> grow = play->GetComponent<TweenScale>()) {
            grow->delay = 0;
            grow->animationCurve = levels ? m_TweenPlayButtonOff : m_TweenPlayButtonOn;
            grow->from = levels ? Vector3(1) : Vector3(0);
            grow->to = levels ? Vector3(0) : Vector3(1);
            // Replaced on every switch, so the captured direction fits the tween being played. The
            // play button and cars go inactive only after the button has shrunk away.
            grow->onFinished = {this, [this, levels] {
                                    if (!levels) return;
                                    EnablePlayButton(false);
                                    EnableCars(false);
                                }};
            // Towards the title they must be active before the tween starts, or the button would
            // grow unseen.
            if (!levels) {
                EnablePlayButton(true);
                EnableCars(true);
            }
            // Reset comes after the new ends are set, so the tween starts from the new beginning
            // and not from where it last stopped.
            grow->Reset();
            grow->PlayForward();
        }
    }
    if (const Ref<SceneObject> background = Find("Background")) {
        // A fast switch sets the background's scale at once; the logo, the badge and the play
        // button are tweened all the same.
        if (fast) {
            background->SetLocalScale(levels ? m_BackgroundScaleOn : m_BackgroundScaleOff);
        } else if (const Ref<TweenScale> zoom = background->GetComponent<TweenScale>()) {
            zoom->from = levels ? m_BackgroundScaleOff : m_BackgroundScaleOn;
            zoom->to = levels ? m_BackgroundScaleOn : m_BackgroundScaleOff;
            zoom->Reset();
            zoom->PlayForward();
        }
    }
    const auto slide = [&](std::string_view path, Vector3 in, Vector3 out) {
        const Ref<SceneObject> object = Find(path);
        const Ref<TweenLocalPosition> move = object ? object->GetComponent<TweenLocalPosition>() : nullptr;
        if (!move) return;
        // Entering the title, the logo runs from y 692 to 342; leaving it, the ends are swapped.
        move->from = intro ? out : in;
        move->to = intro ? in : out;
        move->Reset();
        move->SetEnabled(true);
    };
    slide("Background/Logo", kLogoIn, kLogoOut);
    slide("Background/Free", kBadgeIn, kBadgeOut);
}

Routine Intro::ShowLevels(bool shown) {
    // The floors appear a second after the switch begins, while hiding them takes just one frame.
    if (shown) {
        co_await Seconds(1);
    } else {
        co_await NextFrame();
    }
    if (const Ref<SceneObject> levels = Find("Levels"); levels && levels->IsActiveSelf() != shown) {
        levels->SetActive(shown);
    }
}

void Intro::SetOn(bool on, bool listener) {
    (void)listener;
    Object().SetActive(on);
}

void Intro::LoadLevel(int floor, bool right) {
    // A second tap during the fade is ignored; the flag falls once GameState has been set.
    if (m_LoadBusy || !Fader::Instance) return;
    m_LoadBusy = true;
    HideGui("Back");
    HideGui("Reload");
    Fader::Instance->FadeIn(std::make_shared<GameFader>(),
                            {this, [this, floor, right] {
                                 StateManager::Instance->SetState(std::make_shared<GameState>(floor, right),
                                                                  fmt::format("GameState, {}={}, {}={}", "floor", floor,
                                                                              "right", right ? "True" : "False"));
                                 m_LoadBusy = false;
                             }});
}

void Intro::SetPlayButtonEnabled(bool enabled) {
    if (!m_PlayButton) return;
    m_PlayButton->SetEnabled(enabled);
    // The trigger is switched along with the button, as it has its own handlers for the press
    // sound and the scaling.
    if (const Ref<EventTrigger> trigger = m_PlayButton->Object().GetComponent<EventTrigger>())
        trigger->SetEnabled(enabled);
}

void Intro::OnPlayButton() {
    // Disabled first, so that another tap while the button shrinks does not set a second
    // LevelState. The return to the title enables it again.
    SetPlayButtonEnabled(false);
    StateManager::Instance->SetState(std::make_shared<LevelState>(false), "LevelSelectState from OnPlayButton()");
}

void Intro::OnBackButton() {
    SetPlayButtonEnabled(true);
    // Passes the press to the current state, so this button and the back key end in the same
    // OnBack.
    if (const auto state = StateManager::Instance->GetState(); state.isSome()) (*state.AsOptional())->OnBack();
}

void Intro::OnReloadButton() {
    if (ResetDialog::Instance) {
        ResetDialog::Instance->ShowDialog({this, [this] { DoReload(); }}, {this, [this] { DoReloadCancel(); }});
    }
    ShowButtons(false);
}

void Intro::ShowButtons(bool show) {
    for (const char* key : {"Reload", "MoreAppsIcon", "Back", "GrownUpsIcon"}) {
        // Filed under "Dialog", so showing the buttons again does not lift what was hidden under
        // "State", such as Reload in DoReload.
        show ? ShowGui(key, "Dialog") : HideGui(key, "Dialog");
    }
}

void Intro::DoReload() {
    HideGui("Reload");
    StartRoutine(Unload());
}

Routine Intro::Unload() {
    // The operation is polled once a frame, and the buttons return only when the scene is gone.
    const auto unload = Scenes::Unload("Game");
    while (!unload->done) co_await NextFrame();
    ShowButtons(true);
}

void Intro::EnablePlayButton(bool enabled) {
    if (const Ref<SceneObject> play = Find("PlayButton/Play"); play && play->IsActiveSelf() != enabled) {
        play->SetActive(enabled);
    }
}

void Intro::EnableCars(bool enabled) {
    for (const char* car : {"Background/BGCar1", "Background/BGCar2", "Background/BGCar3"}) {
        if (const Ref<SceneObject> object = Find(car)) object->SetActive(enabled);
    }
}

bool MusicEnable::IsMusicEnabled() {
    // With nothing stored the music is on; any stored value but 1 means off.
    return Preferences::GetInt("MusicEnabled", 1) == 1;
}

void MusicEnable::EnableMusic(bool value) {
    Preferences::SetInt("MusicEnabled", value ? 1 : 0);
    if (m_MusicIntro) m_MusicIntro->SetEnabled(value);
}

void MusicEnable::OnSetup() {
    m_Instance = this;
    // Brings the audio source in line with the stored choice, and writes the default when there
    // was none.
    EnableMusic(IsMusicEnabled());
}

}  // namespace topsy
