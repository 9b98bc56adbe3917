/*
 * Moves the game between splash, title, floor selection and play. A state shows its GUI keys and
 * sets up the Intro or App objects in Start, and those with a Destroy take their keys down there.
 * The splash leads to the title, back from play leads to floor selection behind a fade, and back
 * from there leads to the title. Scene loads are polled in Update through m_Operation, which is
 * emptied once the load has been dealt with.
 */
#include "game/core/flow/game_states.h"

#include <fmt/core.h>

#include "foundation/functional/future.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/flow/game_fader.h"
#include "game/core/flow/gui_keys.h"
#include "game/core/flow/intro.h"
#include "services/bindings/remote_config.h"
#include "services/screen/fader.h"

namespace topsy {

void InitialState::Start() {
    for (const char* key : {"MoreAppsIcon", "GrownUpsIcon", "Back", "Reload", "MoreAppsBanner", "GHome", "GSelect",
                            "GUp", "GDown", "PlayButton"}) {
        HideGui(key);
    }
    if (SplashScreen::Instance) SplashScreen::Instance->StartSplash();
    WaitForRemoteConfigAndStartGame(this).Forget();
}

Task<> InitialState::WaitForRemoteConfigAndStartGame(Ref<InitialState> state) {
    // Faulty defaults are logged where they are read; the title screen still comes, with what there is.
    FuturePtr<Unit> initialized;
    // If this throws, the future stays null and the wait below is skipped.
    try {
        initialized = RemoteConfig::instance().initialized();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // Running out of time is logged and the start goes on, so a slow network delays the title by 2
    // seconds at most.
    if (initialized && !co_await ToTask(initialized).Within(Seconds(kRemoteConfigLimit))) {
        Log::Error(fmt::format("failed to fetch RemoteConfig data in time. timed out after {}", kRemoteConfigLimit));
    }
    // The wait can outlast the state, hence the test of the Ref before it is used.
    if (state) state->m_Operation = Scenes::Load("Intro");
}

void InitialState::Update() {
    // There is no operation until the configuration wait has ended, so the first updates do
    // nothing.
    if (!m_Operation || !m_Operation->done) return;
    if (SplashScreen::Instance) SplashScreen::Instance->FadeOutSplash();
    StateManager::Instance->SetState(std::make_shared<IntroState>(), "IntroState");
    m_Operation = nullptr;
}

void IntroState::Start() {
    ShowGui("MoreAppsIcon");
    ShowGui("GrownUpsIcon");
    // Reload unloads the building, so it is offered only while an App exists.
    App::Instance ? ShowGui("Reload") : HideGui("Reload");
    ShowGui("PlayButton");
    ShowGui("MoreAppsBanner");
    if (Intro::Instance) Intro::Instance->SetSceneStateToIntro(true, false);
}

void IntroState::Destroy() {
    // Reload is left out because LevelState decides on it again in its own Start.
    for (const char* key : {"MoreAppsIcon", "GrownUpsIcon", "PlayButton", "MoreAppsBanner"}) HideGui(key);
}

void GameStateBaseWithBack::Start() {
    if (BackManager::Instance) {
        // The lambda calls the virtual OnBack, so this one registration serves the derived states.
        // A derived Start or Destroy must call the base, or the back key is not hooked up or
        // released.
        m_Back = BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, [this] { OnBack(); })));
    }
}

void GameStateBaseWithBack::Destroy() {
    if (BackManager::Instance) m_Back = BackManager::Instance->Unregister(m_Back);
}

void LevelState::Start() {
    GameStateBaseWithBack::Start();
    if (Intro::Instance) Intro::Instance->SetSceneStateToIntro(false, m_Fast);
    ShowGui("Back");
    App::Instance ? ShowGui("Reload") : HideGui("Reload");
}

void LevelState::Destroy() {
    GameStateBaseWithBack::Destroy();
    HideGui("Back");
}

void LevelState::OnBack() {
    StateManager::Instance->SetState(std::make_shared<IntroState>(), "IntroState from OnBack()");
}

void GameState::Start() {
    GameStateBaseWithBack::Start();
    if (Intro::Instance) Intro::Instance->SetOn(false, true);
    // The first visit loads the scene and Update finishes the job. On later visits the App is
    // still there, only switched off, and play starts at once.
    if (!App::Instance) {
        m_Operation = Scenes::Load("Game");
    } else {
        TurnGameOn();
    }
    for (const char* key : {"GHome", "GSelect", "GUp", "GDown"}) ShowGui(key);
}

void GameState::Update() {
    if (!m_Operation || !m_Operation->done) return;
    m_Operation = nullptr;
    TurnGameOn();
}

void GameState::TurnGameOn() {
    if (Intro::Instance) Intro::Instance->SetOn(false, false);
    if (const Ref<App> app = App::Instance) {
        app->SetOn(true);
        if (app->m_Camera) {
            app->m_Camera->m_CurrentFloor = m_Floor;
            app->m_Camera->FastElevatorSwitch(m_Floor);
            app->m_Camera->SetFloorSide(m_Right);
        }
        app->ReactivateButtons();
        app->m_HomeRequested.Add({this, [this] { OnBack(); }});
        if (app->xmasInit.isSome()) app->xmasInit.unsafeGet()->SpawnInitialGifts(m_Floor).Forget();
        // Set only when an App was found; until then OnBack refuses to leave.
        m_On = true;
    } else {
        Log::Error("GameState: the building has no hub");
    }
    // Runs in the failing case too: LoadLevel covered the screen before this state began, and it
    // would stay covered.
    if (Fader::Instance) Fader::Instance->FadeOut({});
}

void GameState::Destroy() {
    GameStateBaseWithBack::Destroy();
    if (Intro::Instance) Intro::Instance->SetOn(true, true);
    // Switched off rather than unloaded, which is what lets the next GameState skip the load.
    if (App::Instance) App::Instance->SetOn(false);
    for (const char* key : {"GHome", "GSelect", "GUp", "GDown"}) HideGui(key);
}

void GameState::OnBack() {
    // Until the building stands there is nothing to leave, and once on the way out nothing more to do.
    if (!m_On || m_Leaving || !App::Instance || !Fader::Instance) return;
    m_Leaving = true;
    App::Instance->BackRoutine();
    for (const char* key : {"GHome", "GSelect", "GUp", "GDown"}) HideGui(key);
    // The state changes in the callback, once the screen is covered. LevelState gets true, as a
    // background zoom would be wasted behind the cover.
    Fader::Instance->FadeIn(std::make_shared<GameFader>(), {this, [] {
                                                                if (App::Instance) App::Instance->LeaveGame();
                                                                StateManager::Instance->SetState(
                                                                    std::make_shared<LevelState>(true),
                                                                    "LevelSelectState from OnBack()");
                                                                Fader::Instance->FadeOut({});
                                                            }});
}

}  // namespace topsy
