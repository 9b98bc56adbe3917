#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "engine/gui/button.h"
#include "foundation/functional/option.h"
#include "foundation/singleton.h"
#include "game/core/events/xmas_gifts.h"
#include "game/core/main_component.h"

namespace topsy {

class CameraControll;
class GravityManager;
class InputProcess;
class Particles;
class SoundManager;
class Zorder;

/// The hub of the building's scene: through `App::Instance` every play object reaches the managers. It initialises
/// them when the scene wakes, and joins the dock's buttons when it starts.
class App final : public InstanceBehaviour<App> {
public:
    static constexpr std::string_view SPECIAL_EVENT_KEY = "SpecialEvent";

    bool DisableAds = false;
    Ref<Zorder> m_Zorder;
    Ref<CameraControll> m_Camera;
    Ref<InputProcess> m_Inputs;
    Ref<MainComponent> m_Clothes;
    Ref<SoundManager> m_Sounds;
    Ref<GravityManager> m_Gravity;
    /// Spaces out characters that land; it implements CharacterSpacing.
    Ref<MainComponent> m_Reposition;
    Ref<Particles> m_Particles;
    /// Switched on and off with the game.
    Ref<SceneObject> m_Building;
    Ref<XmasGiftsEvent> _xmasGiftsEvent;
    COMPONENT(App, InstanceBehaviour<App>, DisableAds, m_Zorder, m_Camera, m_Inputs, m_Clothes, m_Sounds, m_Gravity,
              m_Reposition, m_Particles, m_Building, _xmasGiftsEvent)

    /// The winter event's state, when the remote configuration asks for it.
    Option<std::shared_ptr<XmasGiftsEvent::Init>> xmasInit;
    MESSAGES(LowerFloor, UpperFloor, LoadMenu)

    /// Raised with the new floor as soon as a ride begins; the seasonal gifts listen.
    Event<int> m_FloorChanged;
    /// Raised by the home button; the game's state answers it as it answers the back key.
    Event<> m_HomeRequested;

    void SetOn(bool on);
    void LowerFloor();
    void UpperFloor();
    /// Shows each floor arrow, or its greyed twin where the building ends.
    void ReactivateButtons();
    int GetCurrentFloor() const;
    Ref<SceneObject> GetCurrentFloorObject() const;
    void LoadMenu() { m_HomeRequested.Raise(); }
    /// The first half of going home: the strip closes and every finger lets go of what it holds. The screen is then
    /// covered, and LeaveGame runs.
    void BackRoutine();
    /// Once the screen is covered on the way home.
    void LeaveGame();
    /// A gift of the seasonal event has dropped onto a floor: it bursts in, joins the floor and falls.
    void OnGiftSpawned(Ref<SceneObject> gift, Vector3 position, int floor);

    /// Makes the object at `path` below the hub swell while it is pressed, with a click.
    void SetUpButton(std::string_view path);
    void ScaleUp(SceneObject& target, float scale);
    static void AddEventTrigger(EventTrigger& trigger, Callback<> action, PointerEvent type);

private:
    void OnWake() override;
    void OnSetup() override;
    void OnTeardown() override;
    void InitXmasEvent();
    void JoinButton(std::string_view path, void (App::*action)());
};

}  // namespace topsy
