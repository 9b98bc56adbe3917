/*
 * Runs three pieces of scenery: passing background cars, the elevator call button and a fire
 * extinguisher with its wall holder. The cars form a loop driven by callbacks: a timer starts a
 * drive, the end of its tween reports the arrival, and the arrival sets both the timer that hides
 * the car and the one for the next drive. The button hands its floor to the camera. The holder's
 * zone does no more than set a flag on the extinguisher, which reads it on release to choose
 * between the usual drop and the slide home.
 */
#include "game/objects/scenery.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

// A car missing from the scene is skipped, so m_Cars, m_StartPositions and drives_ share one index
// that need not match the number in the name: without "BGCar2", index 1 is "BGCar3". The start
// positions are taken here, before a drive moves the cars.
void BackgroundCars::OnSetup() {
    random_ = Random::SideStream(GetId());
    m_Destination = Object().Find("Destination");
    m_Cars.clear();
    m_StartPositions.clear();
    for (const char* name : {"BGCar1", "BGCar2", "BGCar3"}) {
        const Ref<SceneObject> car = Object().Find(name);
        if (!car) continue;
        Ref<TweenPosition> tween = car->GetComponent<TweenPosition>();
        if (!tween) tween = car->AddComponent<TweenPosition>();
        tween->SetEnabled(false);
        m_Cars.push_back(tween);
        m_StartPositions.push_back(car->Position());
        car->SetActive(false);
    }
    drives_.assign(m_Cars.size(), 0);
    ScheduleNext();
}

void BackgroundCars::ScheduleNext() {
    // Range leaves out its upper end, hence the + 1: it draws from 2 up to but not including 7, so
    // 6 seconds can come up.
    CallAfter("RandomCarDrive", static_cast<float>(random_.Range(kShortestWait, kLongestWait + 1)));
}

void BackgroundCars::RandomCarDrive() {
    if (m_Cars.empty() || !m_Destination) return;
    const auto car = static_cast<std::size_t>(random_.Range(0, static_cast<int>(m_Cars.size())));
    if (!m_Cars[car]) return;
    // Counted before the car moves, so a hide timer still pending from its previous drive no
    // longer matches.
    ++drives_[car];
    TweenPosition& tween = *m_Cars[car];
    tween.from = m_StartPositions[car];
    tween.to = m_Destination->Position();
    tween.onFinished = {this, [this, car] { Arrived(car); }};
    tween.Reset();
    tween.SetEnabled(true);
    tween.Object().SetActive(true);
}

void BackgroundCars::Arrived(std::size_t car) {
    if (m_Cars[car]) m_Cars[car]->onFinished = nullptr;
    // The hide timer and the next start run side by side. With a linger of 2 seconds and a wait of
    // 2, the same car may set off just as its hiding falls due; its count has then gone from 1 to
    // 2, and the timer that carries 1 leaves it visible.
    StartPausingRoutine(DelayedDeactivation(car, drives_[car], kLinger));
    ScheduleNext();
}

Routine BackgroundCars::DelayedDeactivation(std::size_t car, int drive, float seconds) {
    co_await Seconds(seconds);
    if (drives_[car] == drive && m_Cars[car]) m_Cars[car]->Object().SetActive(false);
}

void ElevatorButton::OnSetup() {
    // The resting place is read from the scene at setup, while m_OnPosition is used as it was set;
    // both are local to the button's parent.
    m_OffPosition = Object().LocalPosition();
    if (const Ref<SceneObject> outline = Object().Find("ElevatorOutline"); outline && !m_Outline) {
        m_Outline = outline->GetComponent<SpriteRenderer>();
    }
    InteractableObject::OnSetup();
}

void ElevatorButton::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    Object().SetLocalPosition(m_OnPosition);
    if (m_Outline) m_Outline->SetEnabled(false);
}

void ElevatorButton::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    Object().SetLocalPosition(m_OffPosition);
    if (m_Outline) m_Outline->SetEnabled(true);
}

void ElevatorButton::ActionClick(Vector3 mousePosition) {
    SwitchFloor();
    InteractableObject::ActionClick(mousePosition);
}

void ElevatorButton::SwitchFloor() {
    if (!App::Instance || !App::Instance->m_Camera) return;
    CameraControll& camera = *App::Instance->m_Camera;
    // A call to the floor already shown ends here, before the sound and the ride.
    if (m_FloorNumber == camera.GetFloor()) return;
    PlayGameSound(SoundType::Elevator);
    camera.ElevatorSwitchFloor(m_FloorNumber, -1);
    App::Instance->ReactivateButtons();
}

void FireExtinguisher::OnSetup() {
    m_StartPosition = Object().Position();
    if (const Ref<SceneObject> hose = Object().Find("Fire_Extinguisher1")) {
        if (!m_TweenRotation) m_TweenRotation = hose->GetComponent<TweenRotation>();
        if (const Ref<SceneObject> spray = hose->Find("Particles"); spray && !m_Particles) {
            m_Particles = spray->GetComponent<ParticleSystem>();
        }
    }
    if (m_Particles) m_Particles->SetEmission(false);
    if (!m_TweenReturn) m_TweenReturn = Object().GetComponent<TweenPosition>();
    GravityObject::OnSetup();
    // Puts the extinguisher back on its hook whatever the base setup did to its position;
    // m_StartPosition was read before that setup for this reason.
    Object().SetPosition(m_StartPosition);
}

void FireExtinguisher::ActionDown(Vector3 mousePosition) {
    if (const Ref<AudioSource> source = Object().GetComponent<AudioSource>()) source->Play();
    EnableTweenRotation(true);
    if (m_Particles) m_Particles->SetEmission(true);
    // A hand stops it sliding home.
    if (m_TweenReturn) m_TweenReturn->SetEnabled(false);
    GravityObject::ActionDown(mousePosition);
}

void FireExtinguisher::ActionUp(Vector3 mousePosition) {
    if (const Ref<AudioSource> source = Object().GetComponent<AudioSource>()) source->Stop();
    EnableTweenRotation(false);
    if (m_Particles) m_Particles->SetEmission(false);
    GravityObject::ActionUp(mousePosition);
    // Comes after the base release, which may have begun a fall that EnableTweenReturn has to
    // stop.
    if (m_InTrigger) EnableTweenReturn();
}

// Both ends are fixed, not read from the hose: opening runs from 0 to -45 degrees, closing from
// -45 to 0, even if the last turn was cut short.
void FireExtinguisher::EnableTweenRotation(bool open) {
    if (!m_TweenRotation) return;
    const Vector3 tilted(0, 0, kHoseTilt);
    m_TweenRotation->from = open ? Vector3(0) : tilted;
    m_TweenRotation->to = open ? tilted : Vector3(0);
    m_TweenRotation->Reset();
    m_TweenRotation->SetEnabled(true);
}

void FireExtinguisher::EnableTweenReturn() {
    // It hangs on its hook again instead of falling to the floor.
    if (m_IsFalling && App::Instance && App::Instance->m_Gravity) App::Instance->m_Gravity->StopFall(*this);
    if (!m_TweenReturn) {
        Object().SetPosition(m_StartPosition);
        return;
    }
    // The slide begins wherever the hand let go, so its start is read anew on each return, while
    // the goal stays the hook. Without a tween the extinguisher jumps there at once.
    m_TweenReturn->from = Object().Position();
    m_TweenReturn->to = m_StartPosition;
    m_TweenReturn->Reset();
    m_TweenReturn->SetEnabled(true);
}

void FireExtinguisherHolder::OnZoneEnter(Collider& other) {
    if (other.Object().tag != "FireExtinguisher") return;
    if (const Ref<FireExtinguisher> it = other.Object().GetComponent<FireExtinguisher>()) it->m_InTrigger = true;
}

void FireExtinguisherHolder::OnZoneExit(Collider& other) {
    if (other.Object().tag != "FireExtinguisher") return;
    if (const Ref<FireExtinguisher> it = other.Object().GetComponent<FireExtinguisher>()) it->m_InTrigger = false;
}

}  // namespace topsy
