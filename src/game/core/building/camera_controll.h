#pragma once

#include <array>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/core/main_component.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

class Floor;

/// The building's camera and its four floors: the pan with its fling and spring-back, the scroll while a thing is
/// dragged to a screen edge, and the elevator that takes the camera, the cabin and what rides in it between floors.
class CameraControll final : public MainComponent {
public:
    /// The elevator doors of one floor: leaves that open when played forward, or an animator with the bool "Open".
    struct DoorTweens {
        Ref<TweenLocalPosition> d1;
        Ref<TweenLocalPosition> d2;
        Ref<Animator> doors;
        RECORD(d1, d2, doors)

        void Open(bool open) const;
    };

    static constexpr float kDoorWait = 0.7f;
    static constexpr float kRideSeconds = 1;

    Ref<Camera> m_Camera;
    /// When false neither the pan nor the fling moves the camera.
    bool m_EnabledMovement = true;
    float m_MoveSpeed = 10;
    /// The world x that the view may cover, and how far a pan may pull past it while the finger is down.
    float m_MinX = 0;
    float m_MaxX = 32;
    float m_SoftOffset = 1;
    Ref<TweenPosition> m_Tween;
    /// The cabin. Its object carries the cabin's floor, and whatever lands on it rides along as its child.
    Ref<TweenLocalPosition> m_ElevatorCollider;
    std::vector<DoorTweens> m_DoorTweens;
    /// The walkable area of each floor, in the world; index 0 is the ground floor.
    std::vector<Rect> m_FloorRects;
    std::vector<Ref<Floor>> m_FloorObjects;
    int m_CurrentFloor = 0;
    COMPONENT(CameraControll, MainComponent, m_Camera, m_EnabledMovement, m_MoveSpeed, m_MinX, m_MaxX, m_SoftOffset,
              m_Tween, m_ElevatorCollider, m_DoorTweens, m_FloorRects, m_FloorObjects, m_CurrentFloor, m_WasDown,
              m_DragPower)

    void Init() override;

    int GetFloor() const { return m_CurrentFloor; }
    /// Rides there with no door wait.
    void SetFloor(int floor) { SwitchFloor(floor, 0, nullptr); }
    int FloorCount() const { return static_cast<int>(m_FloorRects.size()); }
    std::array<Vector3, 2> GetCorners(int floor) const;

    /// Puts the camera on a floor at once, as when the building is entered.
    void FastElevatorSwitch(int floor);
    /// Puts the camera on the left or the right room of its floor.
    void SetFloorSide(bool right);
    /// A ride that closes the doors, waits for them unless `delay` is 0, and opens them on arrival.
    void ElevatorSwitchFloor(int floor, float delay);
    void SwitchFloor(int floor, float delay, UITweener::OnFinished del);
    bool IsRiding() const;

    void CameraProcess(bool down, bool hold, bool up, Vector3 touchPos);
    void ProcessDragToEgdes();
    Vector3 LimitPosition(bool soft, Vector3 pos) const;
    bool IsOutOfScreen(Vector3 pos) const;
    void AddDragPower(float value);
    float GetAvarageDragPower() const;

    Ref<SceneObject> GetCurrentFloorObject() const;
    Ref<SceneObject> GetFloorObject(int floor) const;
    Rect GetCurrentFloorRect() const;
    void ActivateCurrentFloor(int floor);
    void DeactivateLastFloor(int floor);
    void DeactivateUnneededFloors();
    /// Everything that rides the cabin belongs to `floor`.
    void UpdateFoorForElevatorObjects(int floor);
    Ref<SceneObject> ElevatorObject() const;
    /// Whether a ground is the cabin's floor.
    bool IsCabinGround(const SceneObject& ground) const;

private:
    static constexpr std::size_t kPanSamples = 30;

    void OnFrame() override;
    float HalfViewWidth() const;
    void MoveCameraTowards(Vector3 target, float step);
    Vector3 FloorCameraPosition(int floor) const;
    float CabinHeight(int floor) const;
    void OpenDoors(int floor, bool open) const;
    void StartSecondPhase();
    void EndRide();
    void RequestInterstitial() const;
    float CameraRatio() const;

    bool m_WasDown = false;
    Vector3 m_CameraStartPosition{0};
    Vector3 m_Diference{0};
    float m_DragPower = 0;
    std::vector<float> m_DragPowerList;
    UITweener::OnFinished arrival_;
};

}  // namespace topsy
