/*
 * Moves the building's camera between floors and along them. SwitchFloor starts a ride that runs
 * as a chain of tween callbacks: the camera waits at the old floor, StartSecondPhase takes it to
 * the new one, and EndRide gives input back, hides the other floors and runs the stored arrival
 * callback. Panning comes in through CameraProcess, which averages the pointer's speed while it is
 * held, and OnFrame then spends that average as a fling or eases the view back inside its limits.
 * The current floor number changes when a ride starts, so during the ride it already names the
 * destination.
 */
#include "game/core/building/camera_controll.h"

#include <fmt/core.h>

#include "engine/host/application.h"
#include "engine/input/input.h"
#include "foundation/log.h"
#include "game/core/app.h"
#include "game/core/building/floor.h"
#include "game/core/input/input_process.h"
#include "game/core/links.h"
#include "game/core/objects/ordered_object.h"

namespace topsy {

void CameraControll::DoorTweens::Open(bool open) const {
    if (d1) d1->Play(open);
    if (d2) d2->Play(open);
    if (doors) doors->SetBool("Open", open);
}

void CameraControll::Init() {
    FastElevatorSwitch(m_CurrentFloor);
    // FastElevatorSwitch returns early without a camera or floor areas, and the other floors must
    // be hidden even then.
    DeactivateUnneededFloors();
}

float CameraControll::CameraRatio() const {
    return Application::ScreenRatio();
}

float CameraControll::HalfViewWidth() const {
    // The camera's size is half the height of the view, so size 3 on a 16:9 screen gives a half
    // width of about 5.33.
    return (m_Camera ? m_Camera->size : 3.0f) * CameraRatio();
}

std::array<Vector3, 2> CameraControll::GetCorners(int floor) const {
    // With four floors, 7 becomes 3 and -1 becomes 0. There must be at least one floor area,
    // because index 0 is read even when the list is empty.
    floor = std::max(std::min(floor, FloorCount() - 1), 0);
    const Rect& rect = m_FloorRects[static_cast<std::size_t>(floor)];
    return {Vector3(rect.x, rect.y, 0), Vector3(rect.x + rect.width, rect.y + rect.height, 0)};
}

Vector3 CameraControll::FloorCameraPosition(int floor) const {
    const Vector3 at = m_Camera->Object().Position();
    // Adding the size puts the lower edge of the view on the floor's lower edge: a floor at y 6
    // and size 3 give 9. x and z stay, so a ride keeps the pan.
    return {at.x, m_FloorRects[static_cast<std::size_t>(floor)].y + m_Camera->size, at.z};
}

float CameraControll::CabinHeight(int floor) const {
    const float height = m_FloorRects.empty() ? 0 : m_FloorRects[0].height;
    // Floors are taken to be as high as the ground floor, with 0.5 between them. With a height of
    // 6, floor 2 lies at 1 + 12 = 13 in the cabin's local space.
    return static_cast<float>(floor) * 0.5f + static_cast<float>(floor) * height;
}

void CameraControll::OpenDoors(int floor, bool open) const {
    if (floor >= 0 && floor < static_cast<int>(m_DoorTweens.size()))
        m_DoorTweens[static_cast<std::size_t>(floor)].Open(open);
}

Ref<SceneObject> CameraControll::ElevatorObject() const {
    return m_ElevatorCollider ? &m_ElevatorCollider->Object() : nullptr;
}

bool CameraControll::IsCabinGround(const SceneObject& ground) const {
    const Ref<SceneObject> cabin = ElevatorObject();
    return cabin && ground.IsWithin(*cabin);
}

bool CameraControll::IsRiding() const {
    return m_Tween && m_Tween->IsRunning();
}

void CameraControll::FastElevatorSwitch(int floor) {
    if (!m_Camera || m_FloorRects.empty()) return;
    // Entering the building ends whatever ride was under way when it was left.
    if (m_Tween) m_Tween->SetEnabled(false);
    arrival_ = nullptr;
    // EndRide will not run for the ride that was just dropped, so the inputs that SwitchFloor
    // turned off are turned on here.
    if (App::Instance && App::Instance->m_Inputs) App::Instance->m_Inputs->EnableInputs(true);
    m_CurrentFloor = std::clamp(floor, 0, FloorCount() - 1);
    DeactivateUnneededFloors();
    SceneObject& camera = m_Camera->Object();
    camera.SetPosition(FloorCameraPosition(m_CurrentFloor));
    UpdateFoorForElevatorObjects(m_CurrentFloor);
    OpenDoors(m_CurrentFloor, true);
    if (m_ElevatorCollider) {
        // The tween must stop before the cabin is placed, or it would go on writing its own
        // position over this one.
        m_ElevatorCollider->SetEnabled(false);
        SceneObject& cabin = m_ElevatorCollider->Object();
        Vector3 at = cabin.LocalPosition();
        at.y = CabinHeight(m_CurrentFloor);
        cabin.SetLocalPosition(at);
    }
    if (App::Instance) App::Instance->ReactivateButtons();
}

void CameraControll::SetFloorSide(bool right) {
    if (!m_Camera) {
        const Ref<SceneObject> parent = Object().Parent();
        const Ref<SceneObject> top = parent ? parent->Parent() : nullptr;
        const Ref<SceneObject> found = top ? top->Find("Main Camera") : nullptr;
        if (found) m_Camera = found->GetComponent<Camera>();
        if (!m_Camera) return;
    }
    // The two sides are framed for a screen of 16:9. On another the view keeps that side's outer edge where it is, so
    // that a narrow screen does not cut the first room in half and a wide one shows more of the floor's middle.
    constexpr float kFramedRatio = 16.0f / 9.0f;
    // With size 3 on a 4:3 screen the half width is 4 against the framed 5.33, so `wider` is
    // -1.33. The right side then moves from 6 to 7.33, and its outer edge stays at 11.33.
    const float wider = HalfViewWidth() - m_Camera->size * kFramedRatio;
    SceneObject& camera = m_Camera->Object();
    Vector3 at = camera.LocalPosition();
    at.x = right ? 6.0f - wider : -6.0f + wider;
    camera.SetLocalPosition(at);
    // The sides are local positions but the limits are in world x, so the position is read back in
    // world space before it is limited.
    camera.SetPosition(LimitPosition(false, camera.Position()));
}

void CameraControll::ElevatorSwitchFloor(int floor, float delay) {
    if (floor < 0 || floor >= FloorCount()) {
        EngineLog::Info("ret");
        return;
    }
    OpenDoors(m_CurrentFloor, false);
    OpenDoors(floor, false);
    // Any delay other than 0 becomes kDoorWait. The doors of both floors are shut above, and just
    // those of the destination open again on arrival.
    SwitchFloor(floor, delay == 0 ? 0 : kDoorWait, {this, [this, floor] { OpenDoors(floor, true); }});
    RequestInterstitial();
}

void CameraControll::SwitchFloor(int floor, float delay, UITweener::OnFinished del) {
    if (!m_Camera || m_FloorRects.empty()) return;
    if (CharacterStrip* strip = Links().strip.Get(); strip && strip->IsOpened()) {
        strip->Close();
        // An open strip makes the ride wait the full door time, even when the caller asked for
        // none.
        delay = kDoorWait;
    }
    SceneObject& camera = m_Camera->Object();
    if (!m_Tween) m_Tween = camera.GetComponent<TweenPosition>();
    if (!m_Tween) {
        m_Tween = camera.AddComponent<TweenPosition>();
        m_Tween->SetEnabled(false);
    }

    const int old = m_CurrentFloor;
    m_CurrentFloor = std::clamp(floor, 0, FloorCount() - 1);
    if (App::Instance) App::Instance->m_FloorChanged.Raise(m_CurrentFloor);
    // The destination has to be visible before the camera gets there. The old floor stays on as
    // well until EndRide hides it.
    ActivateCurrentFloor(m_CurrentFloor);
    // This replaces the callback of a ride still under way, so just the latest destination gets
    // its arrival.
    arrival_ = std::move(del);

    TweenPosition& tween = *m_Tween;
    tween.from = camera.Position();
    tween.delay = 0;
    // This is asked before the tween restarts below, so it tells of an earlier ride. Such a ride
    // is turned towards the new floor from where the camera is, without a second wait.
    if (IsRiding()) {
        tween.to = FloorCameraPosition(m_CurrentFloor);
        tween.duration = kRideSeconds;
        tween.onFinished = {this, &CameraControll::EndRide};
    } else {
        if (App::Instance && App::Instance->m_Inputs) {
            App::Instance->m_Inputs->ForceUpAll();
            App::Instance->m_Inputs->EnableInputs(false);
        }
        // The first phase aims at the old floor's own height, so a camera already there stands
        // still and the tween serves as a timer. With a delay of 0.7 the camera arrives about 1.7
        // seconds after the call.
        tween.to = FloorCameraPosition(old);
        tween.duration = delay;
        tween.onFinished = {this, &CameraControll::StartSecondPhase};
    }
    tween.Reset();
    tween.SetEnabled(true);

    if (m_ElevatorCollider) {
        TweenLocalPosition& cabin = *m_ElevatorCollider;
        cabin.delay = kRideSeconds;
        // Starting from the present position lets a cabin that is still moving change its goal
        // without a jump. Just its height changes.
        cabin.from = cabin.Object().LocalPosition();
        cabin.to = cabin.from;
        cabin.to.y = CabinHeight(m_CurrentFloor);
        cabin.Reset();
        cabin.SetEnabled(true);
    }
    UpdateFoorForElevatorObjects(m_CurrentFloor);
}

void CameraControll::StartSecondPhase() {
    TweenPosition& tween = *m_Tween;
    // The start is read again here, since the camera may have moved during the wait.
    tween.from = m_Camera->Object().Position();
    tween.to = FloorCameraPosition(m_CurrentFloor);
    tween.delay = 0;
    tween.duration = kRideSeconds;
    tween.onFinished = {this, &CameraControll::EndRide};
    tween.Reset();
    tween.SetEnabled(true);
}

void CameraControll::EndRide() {
    if (App::Instance && App::Instance->m_Inputs) App::Instance->m_Inputs->EnableInputs(true);
    DeactivateUnneededFloors();
    // The callback is taken out before it is called, so one that starts another ride can store a
    // new arrival without having it cleared afterwards.
    const UITweener::OnFinished arrival = std::exchange(arrival_, nullptr);
    arrival();
}

void CameraControll::RequestInterstitial() const {
    // Until the ads join the play world there is no gate, and no ride is ever followed by an interstitial.
    InterstitialGate* gate = Links().interstitial.Get();
    if (!gate) return;
    gate->RegisterLevelChange();
    if (const auto reason = gate->TryShowInterstitial()) {
        Log::Debug(
            fmt::format("{0}: Not showing interstitial ad because the result was {1}.", "CameraControll", *reason));
    }
}

Vector3 CameraControll::LimitPosition(bool soft, Vector3 pos) const {
    const float h = HalfViewWidth();
    const float s = soft ? m_SoftOffset : 0;
    // With limits 0 and 32 and a half width of 5, x is kept from 5 to 27, or from 4 to 28 with a
    // soft offset of 1. If the view is wider than the range, the second test wins and the right
    // edges line up.
    if (m_MinX > pos.x - h + s) pos.x = m_MinX + h - s;
    if (m_MaxX < pos.x + h - s) pos.x = m_MaxX - h + s;
    return pos;
}

bool CameraControll::IsOutOfScreen(Vector3 pos) const {
    const float h = HalfViewWidth();
    return m_MinX > pos.x - h || m_MaxX < pos.x + h;
}

void CameraControll::AddDragPower(float value) {
    if (m_DragPowerList.size() >= kPanSamples) m_DragPowerList.erase(m_DragPowerList.begin());
    m_DragPowerList.push_back(value);
}

float CameraControll::GetAvarageDragPower() const {
    float sum = 0;
    for (const float sample : m_DragPowerList) sum += sample;
    // Dividing by at least 1 makes an empty list give 0.
    return sum / static_cast<float>(std::max<std::size_t>(m_DragPowerList.size(), 1));
}

void CameraControll::MoveCameraTowards(Vector3 target, float step) {
    SceneObject& camera = m_Camera->Object();
    const Vector3 at = camera.Position();
    const float distance = glm::length(target - at);
    // A step that covers the gap lands exactly on the target, which prevents overshoot; the
    // equality test also avoids dividing by a zero distance. The camera must be set.
    if (at == target || (step >= 0 && distance <= step)) {
        camera.SetPosition(target);
    } else {
        camera.SetPosition(at + (target - at) / distance * step);
    }
}

void CameraControll::CameraProcess(bool down, bool hold, bool up, Vector3 touchPos) {
    if (!m_EnabledMovement || !m_Camera) return;
    if (CharacterStrip* strip = Links().strip.Get(); strip && strip->IsOpened() && InputProcess::IsInGUIArea()) {
        // Clearing the press here makes later holds do nothing until a new press, even if the
        // pointer leaves the strip.
        m_WasDown = false;
        return;
    }
    const Vector2 pixel(touchPos);
    if (down) {
        m_DragPowerList.clear();
        m_DragPower = 0;
        m_WasDown = true;
        m_CameraStartPosition = m_Camera->ScreenToWorld(pixel);
    }
    if (hold) {
        if (!m_WasDown) return;
        // Both points are in world space, so moving the camera brings the grabbed point back under
        // the pointer. Grabbed at x 10 and now over 12, the difference is 2 and the camera heads 2
        // to the left.
        m_Diference = m_Camera->ScreenToWorld(pixel) - m_CameraStartPosition;
        m_Diference.y = m_Diference.z = 0;
        AddDragPower(std::abs(Input::PointerAxisX()));
        m_DragPower = std::clamp(GetAvarageDragPower(), 0.0f, 1.0f);
        const Vector3 at = m_Camera->Object().Position();
        const Vector3 target = LimitPosition(true, at - m_Diference);
        // The step is a share of the remaining gap: speed 10 and a frame of 0.02 seconds cover a
        // fifth of it. From 0.1 seconds on, the step covers it all.
        MoveCameraTowards(target, glm::length(Vector2(target - at)) * m_MoveSpeed * Time::Delta());
    }
    // The drag power is kept on release, and OnFrame picks it up as the fling.
    if (up) m_WasDown = false;
}

void CameraControll::OnFrame() {
    if (!m_EnabledMovement || m_WasDown || !m_Camera) return;
    const Vector3 at = m_Camera->Object().Position();
    if (m_DragPower <= 0.01f) {
        // A pan that was held still past the edge has no fling to bring it back, and settles all the same.
        if (!IsRiding() && IsOutOfScreen(at)) {
            const Vector3 target = LimitPosition(false, at);
            MoveCameraTowards(target, glm::length(Vector2(target - at)) * m_MoveSpeed * Time::Delta() * 0.5f);
        }
        return;
    }
    const Vector3 pushed = at - m_Diference;
    const Vector3 target = LimitPosition(false, pushed);
    const float distance = glm::length(Vector2(target - at));
    // A fling that would leave the range goes to the limit instead, at half the move speed and
    // without using the drag power.
    if (IsOutOfScreen(pushed)) {
        MoveCameraTowards(target, distance * m_MoveSpeed * Time::Delta() * 0.5f);
    } else {
        // The power falls per frame, not per second: from 1 it reaches the 0.01 cutoff after 33
        // frames.
        m_DragPower /= 1.15f;
        MoveCameraTowards(target, distance * m_MoveSpeed * Time::Delta() * m_DragPower);
    }
}

void CameraControll::ProcessDragToEgdes() {
    if (!m_Camera) return;
    const float x = Input::PointerPosition().x;
    const float w = static_cast<float>(Application::ScreenSize().width);
    const float band = w / 15;
    const Vector3 at = m_Camera->Object().Position();
    if (x < band) {
        // The scroll is fastest at the very edge. On a screen 1500 pixels wide the band is 100, so
        // x 25 gives 0.75 of the speed, and speed 10 then moves 2.5 units a second.
        const float step = (1 - x / band) * m_MoveSpeed * Time::Delta() / 3;
        MoveCameraTowards(LimitPosition(false, {0, at.y, at.z}), step);
    } else if (x > w - band) {
        const float step = (1 - (w - x) / band) * m_MoveSpeed * Time::Delta() / 3;
        // The pixel width stands in as a far x to the right, which LimitPosition cuts back when it
        // lies past the limit.
        MoveCameraTowards(LimitPosition(false, {w, at.y, at.z}), step);
    }
}

Ref<SceneObject> CameraControll::GetFloorObject(int floor) const {
    if (floor < 0 || floor >= static_cast<int>(m_FloorObjects.size())) return nullptr;
    const Ref<Floor>& root = m_FloorObjects[static_cast<std::size_t>(floor)];
    return root ? &root->Object() : nullptr;
}

Ref<SceneObject> CameraControll::GetCurrentFloorObject() const {
    return GetFloorObject(m_CurrentFloor);
}

Rect CameraControll::GetCurrentFloorRect() const {
    // at() throws when the current floor has no area, so the floor list must be filled before this
    // is called.
    return m_FloorRects.at(static_cast<std::size_t>(m_CurrentFloor));
}

void CameraControll::ActivateCurrentFloor(int floor) {
    if (const Ref<SceneObject> root = GetFloorObject(floor)) root->SetActive(true);
}

void CameraControll::DeactivateLastFloor(int floor) {
    if (const Ref<SceneObject> root = GetFloorObject(floor)) root->SetActive(false);
}

void CameraControll::DeactivateUnneededFloors() {
    for (int i = 0; i < static_cast<int>(m_FloorObjects.size()); ++i) {
        // The current floor is switched on in the same pass, so this also repairs a current floor
        // that was hidden.
        if (const Ref<SceneObject> root = GetFloorObject(i)) root->SetActive(i == m_CurrentFloor);
    }
}

void CameraControll::UpdateFoorForElevatorObjects(int floor) {
    const Ref<SceneObject> cabin = ElevatorObject();
    if (!cabin) return;
    for (const Ref<OrderedObject>& ordered : cabin->GetComponentsInTree<OrderedObject>()) {
        if (ordered) ordered->SetFloor(floor);
    }
}

}  // namespace topsy
