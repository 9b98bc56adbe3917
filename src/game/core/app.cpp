/*
 * Links the scene's managers, the dock and the seasonal event, keeping little state of its own.
 * The current floor lives in the camera and is asked for each time, so the arrows are worked out
 * afresh from it after each button ride. Floor changes flow to the event through `m_FloorChanged`,
 * and its gifts come back through `OnGiftSpawned`. Dock objects are found by path, and one that is
 * missing is passed over.
 */
#include "game/core/app.h"

#include "foundation/log.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/building/floor.h"
#include "game/core/building/zorder.h"
#include "game/core/input/input_process.h"
#include "game/core/links.h"
#include "game/core/objects/gravity_object.h"
#include "services/bindings/remote_config.h"

namespace topsy {

void App::OnWake() {
    InstanceBehaviour<App>::OnWake();
    // Initialises in list order, skipping managers that are not set. `m_Reposition` and
    // `m_Particles` are not in the list, so no `Init` reaches them from here.
    for (MainComponent* manager :
         {static_cast<MainComponent*>(m_Zorder.Get()), static_cast<MainComponent*>(m_Camera.Get()),
          static_cast<MainComponent*>(m_Inputs.Get()), m_Clothes.Get(), static_cast<MainComponent*>(m_Sounds.Get()),
          static_cast<MainComponent*>(m_Gravity.Get())}) {
        if (manager) manager->Init();
    }
    // Comes after the loop because it reads the camera's floors and lens, which should be taken
    // once the camera's `Init` has run.
    InitXmasEvent();
}

void App::InitXmasEvent() {
    std::string event;
    try {
        event = RemoteConfig::instance().string_().GetUnreliable(std::string(SPECIAL_EVENT_KEY));
    } catch (...) {
        // A failed read is logged and leaves `event` empty, which the test below treats as no
        // event, so waking carries on.
        Log::Exception(std::current_exception());
    }
    if (event != "xmas" || !_xmasGiftsEvent) return;
    const std::vector<Ref<Floor>> floors = m_Camera ? m_Camera->m_FloorObjects : std::vector<Ref<Floor>>();
    const Ref<Camera> camera = m_Camera ? m_Camera->m_Camera : nullptr;
    // The event gets its own copy of the floor list, empty without a camera. The callback holds a
    // reference to the hub and tests it on each gift, since a gift may arrive late.
    auto init = std::make_shared<XmasGiftsEvent::Init>(
        _xmasGiftsEvent, camera, floors, [app = Ref<App>(this)](Ref<SceneObject> gift, Vector3 position, int floor) {
            if (app) app->OnGiftSpawned(gift, position, floor);
        });
    xmasInit = Option<std::shared_ptr<XmasGiftsEvent::Init>>::Some(init);
    // Looks up `xmasInit` at each floor change instead of capturing it, so replacing or clearing
    // it takes effect at once.
    m_FloorChanged.Add({this, [this](int floor) {
                            if (xmasInit.isSome()) xmasInit.unsafeGet()->FloorChanged(floor).Forget();
                        }});
}

void App::OnTeardown() {
    InstanceBehaviour<App>::OnTeardown();
}

void App::OnSetup() {
    JoinButton("GUI/Dock/Home", &App::LoadMenu);
    JoinButton("GUI/UD/Dock/Down/Down", &App::LowerFloor);
    JoinButton("GUI/UD/Dock/Up/Up", &App::UpperFloor);
    // The selection button gets the press effect here but no action, unlike the other three.
    for (const std::string_view path :
         {"GUI/Dock/Home", "GUI/UD/Dock/Down/Down", "GUI/UD/Dock/Up/Up", "GUI/Selection/Dock/Button"}) {
        SetUpButton(path);
    }
    ReactivateButtons();
}

void App::JoinButton(std::string_view path, void (App::*action)()) {
    const Ref<SceneObject> found = Object().Find(path);
    if (!found) return;
    if (const Ref<Button> button = found->GetComponent<Button>()) button->clicked.Add({this, action});
}

void App::SetOn(bool on) {
    if (m_Building) m_Building->SetActive(on);
}

void App::LowerFloor() {
    m_Camera->ElevatorSwitchFloor(GetCurrentFloor() - 1, 0);
    ReactivateButtons();
}

void App::UpperFloor() {
    m_Camera->ElevatorSwitchFloor(GetCurrentFloor() + 1, 0);
    ReactivateButtons();
}

void App::ReactivateButtons() {
    const int floor = GetCurrentFloor();
    // Floors count from 0, so four floors give a top of 3. The `max` keeps an empty building at 0,
    // where both arrows show greyed. Without a camera the top is taken as 3.
    const int top = m_Camera ? std::max(m_Camera->FloorCount() - 1, 0) : 3;
    const auto show = [&](std::string_view path, bool active) {
        if (const Ref<SceneObject> found = Object().Find(path)) found->SetActive(active);
    };
    show("GUI/UD/Dock/Up/Up", floor != top);
    show("GUI/UD/Dock/Down/Down", floor != 0);
    show("GUI/UD/Dock/Up/Up_Deactivated", floor == top);
    show("GUI/UD/Dock/Down/Down_Deactivated", floor == 0);
}

int App::GetCurrentFloor() const {
    return m_Camera ? m_Camera->GetFloor() : 0;
}

Ref<SceneObject> App::GetCurrentFloorObject() const {
    return m_Camera ? m_Camera->GetCurrentFloorObject() : nullptr;
}

void App::BackRoutine() {
    if (CharacterStrip* strip = Links().strip.Get(); strip && strip->IsOpened()) strip->Close();
    if (m_Inputs) m_Inputs->ForceUpAll();
}

void App::LeaveGame() {
    if (!m_Camera) return;
    m_Camera->m_EnabledMovement = true;
    if (const Ref<SceneObject> floor = m_Camera->GetCurrentFloorObject()) floor->SetActive(false);
}

void App::OnGiftSpawned(Ref<SceneObject> gift, Vector3 position, int floor) {
    if (!gift) return;
    const Ref<GravityObject> gravity = gift->GetComponent<GravityObject>();
    // The burst needs no gravity component, so it comes before that check and a gift without one
    // still gets it.
    if (m_Particles) m_Particles->CreateParticle(ParticleType::GiftOpen, position, 2);
    if (!gravity) return;
    gravity->SetFloor(floor);
    gravity->ManualInit();
    // Registered before `ActionUp` sets the gift going, so that the event is in place by then. The
    // handler clears all events, itself included, so it runs once per drop.
    gravity->AddEvent(ActionType::Down, gift,
                      {&*gravity,
                       [gravity] {
                           gravity->m_Mask = LayerMask::Of(8);
                           gravity->RemoveAllEvents();
                       }},
                      1);
    gravity->ActionUp(Vector3(0));
}

// Each call adds another pair of handlers, even when the trigger already exists, so call it once
// per path; a second call would play the sound twice.
void App::SetUpButton(std::string_view path) {
    const Ref<SceneObject> found = Object().Find(path);
    if (!found) return;
    Ref<EventTrigger> trigger = found->GetComponent<EventTrigger>();
    if (!trigger) trigger = found->AddComponent<EventTrigger>();
    const Ref<SceneObject> target = found;
    AddEventTrigger(*trigger,
                    {this,
                     [this, target] {
                         if (m_Sounds) m_Sounds->PlayOneShot(SoundType::PickPlastic);
                         if (target) ScaleUp(*target, 1.2f);
                     }},
                    PointerEvent::Down);
    AddEventTrigger(*trigger,
                    {this,
                     [this, target] {
                         if (target) ScaleUp(*target, 1.0f);
                     }},
                    PointerEvent::Up);
}

// Starts from the scale the object has now: a release at 1.1, halfway through the swell, shrinks
// from 1.1 without a jump. The tween is reused between presses, and one that was already on the
// object keeps its own duration.
void App::ScaleUp(SceneObject& target, float scale) {
    Ref<TweenScale> tween = target.GetComponent<TweenScale>();
    if (!tween) {
        tween = target.AddComponent<TweenScale>();
        tween->duration = 0.1f;
    }
    tween->from = target.LocalScale();
    tween->to = Vector3(scale);
    tween->Reset();
    tween->Play(true);
}

void App::AddEventTrigger(EventTrigger& trigger, Callback<> action, PointerEvent type) {
    trigger.On(type).Add(std::move(action));
}

}  // namespace topsy
