/*
 * Gives scenery and props two states that a touch switches between: doors, lamps, drawers,
 * curtains, lights and objects shown or sprites swapped for a while. Most handlers flip a flag
 * first, then pass the new value to a method that sets up a tween or switches objects, and play
 * the sound for that state. Tweens run between two fixed ends whose from and to are swapped for
 * each direction. Some setups call the same switching method without sound to reach the starting
 * state. At the end are a collider that passes its touches on to its parent and a press that moves
 * an object under its floor.
 */
#include "game/objects/toggles.h"

#include "game/core/building/camera_controll.h"
#include "game/objects/prop_sounds.h"
#include "game/objects/visual_behaviours.h"

namespace topsy {

void ToggleDoors::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_OpenTween) m_OpenTween = Object().GetComponent<TweenRotation>();
}

// Switches on the press, not on the release, yet runs the base class's click handling.
void ToggleDoors::ActionDown(Vector3 mousePosition) {
    m_IsOpened = !m_IsOpened;
    ToggleDoor(m_IsOpened);
    InteractableObject::ActionClick(mousePosition);
}

void ToggleDoors::ToggleDoor(bool open) {
    if (m_OpenTween) {
        // An open door rests at rotation 0 and a shut one at m_OpenRotation: opening turns from
        // m_OpenRotation to 0, and shutting turns back.
        m_OpenTween->from = open ? m_OpenRotation : Vector3(0);
        m_OpenTween->to = open ? Vector3(0) : m_OpenRotation;
        m_OpenTween->Restart();
    }
    PlayGameSound(open ? SoundType::Doors1 : SoundType::Doors2);
}

void ToggleLamp::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    m_Enabled = !m_Enabled;
    // The target follows the flag only on a tap, so the two must agree at the start, or the first
    // tap changes nothing that can be seen.
    if (m_Target) m_Target->SetActive(m_Enabled);
    PlayGameSound(m_Enabled ? SoundType::LightOn : SoundType::LightOff);
}

void Drawer::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_DrawerTween) m_DrawerTween = Object().GetComponent<TweenLocalPosition>();
    // The place where the drawer stands at setup becomes its shut position, so it has to be placed
    // shut.
    m_StartPosition = Object().LocalPosition();
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
}

// Looked up by name at each use and may be empty; a drawer without this child still slides.
Ref<SceneObject> Drawer::Contents() {
    return Object().Find("HoldParent");
}

void Drawer::ActionClick(Vector3 mousePosition) {
    m_IsOpened = !m_IsOpened;
    ToggleDrawer(m_IsOpened);
    InteractableObject::ActionClick(mousePosition);
    PlayPropClip(m_Source.Get(), m_IsOpened ? m_OpenSound : m_CloseSound);
}

void Drawer::ToggleDrawer(bool open) {
    const Ref<SceneObject> contents = Contents();
    // Without a tween the drawer jumps to its place, and the contents are switched at once, as
    // there is no slide to wait for.
    if (!m_DrawerTween) {
        Object().SetLocalPosition(open ? m_OpenPosition : m_StartPosition);
        if (contents) contents->SetActive(open);
        return;
    }
    TweenLocalPosition& tween = *m_DrawerTween;
    tween.from = open ? m_StartPosition : m_OpenPosition;
    tween.to = open ? m_OpenPosition : m_StartPosition;
    if (open) {
        // A close that was under way no longer hides what is inside when this slide ends.
        tween.onFinished = nullptr;
        // The contents appear before the slide begins, so they are seen coming out with the
        // drawer.
        if (contents) contents->SetActive(true);
    } else {
        // When shutting, the contents stay visible during the slide and are hidden only at its
        // end. They are looked up again then, because the callback runs later.
        tween.onFinished = {this, [this] {
                                if (const Ref<SceneObject> inside = Contents()) inside->SetActive(false);
                                if (m_DrawerTween) m_DrawerTween->onFinished = nullptr;
                            }};
    }
    tween.Restart();
}

void Curtains::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_Tween) m_Tween = Object().GetComponent<TweenScale>();
    // The ground collider is on only while the curtains are drawn in, so it starts off.
    if (m_GroundCollider) m_GroundCollider->SetActive(false);
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
}

void Curtains::ActionClick(Vector3 mousePosition) {
    m_IsShrinked = !m_IsShrinked;
    if (m_GroundCollider) m_GroundCollider->SetActive(m_IsShrinked);
    ToggleScale(m_IsShrinked);
    InteractableObject::ActionClick(mousePosition);
    PlayPropClip(m_Source.Get(), m_IsShrinked ? m_OpenSound : m_CloseSound);
}

// Shrunk means m_ShrinkedScale and spread means a scale of 1, so the curtains must be made to look
// right at scale 1. Without a tween the scale is set at once.
void Curtains::ToggleScale(bool shrinked) {
    if (!m_Tween) {
        Object().SetLocalScale(shrinked ? m_ShrinkedScale : Vector3(1));
        return;
    }
    m_Tween->from = shrinked ? Vector3(1) : m_ShrinkedScale;
    m_Tween->to = shrinked ? m_ShrinkedScale : Vector3(1);
    m_Tween->Restart();
}

void CarBackdoors::OnSetup() {
    // The van is scenery: it stays where it is drawn, and takes no depth from its wheels.
    if (!m_Source) m_Source = Object().GetComponent<AudioSource>();
    const Ref<SceneObject> doors = Object().Find("BackDoors");
    if (doors && !m_OpenTween) m_OpenTween = doors->GetComponent<TweenRotation>();
    if (const Ref<SceneObject> floor = Object().Find("Collider"); floor && !m_Collider) {
        m_Collider = floor->GetComponent<Collider>();
    }
    // Runs before the return below, so the floor collider matches m_IsOpened even on a van without
    // doors.
    if (m_Collider) m_Collider->SetEnabled(m_IsOpened);
    if (!doors) return;
    if (const Ref<InteractableObject> touch = doors->GetComponent<InteractableObject>()) {
        touch->m_AutoDestructExtraEvent = false;
        // A press on the doors goes to Flip through this event, while a tap on the van itself
        // comes in through ActionClick. Both switch the same m_IsOpened.
        touch->AddEvent(ActionType::Down, Object(), {this, [this] { Flip(); }}, 1);
    }
}

void CarBackdoors::ActionClick(Vector3 mousePosition) {
    m_IsOpened = !m_IsOpened;
    ToggleDoors(m_IsOpened);
    if (m_Collider) m_Collider->SetEnabled(m_IsOpened);
    InteractableObject::ActionClick(mousePosition);
    PlayPropClip(m_Source.Get(), m_IsOpened ? m_OpenSound : m_CloseSound);
}

// Does the same as ActionClick without the base class's click handling, as it is the doors that
// were touched. A change to the opening steps has to be made in both.
void CarBackdoors::Flip() {
    m_IsOpened = !m_IsOpened;
    ToggleDoors(m_IsOpened);
    if (m_Collider) m_Collider->SetEnabled(m_IsOpened);
    PlayPropClip(m_Source.Get(), m_IsOpened ? m_OpenSound : m_CloseSound);
}

void CarBackdoors::ToggleDoors(bool open) {
    if (!m_OpenTween) return;
    // As with the room doors, open is rotation 0 and shut is kShutAngles.
    m_OpenTween->from = open ? kShutAngles : Vector3(0);
    m_OpenTween->to = open ? Vector3(0) : kShutAngles;
    m_OpenTween->Restart();
}

void DiscoBallClick::OnSetup() {
    // ToggleSound flips the flag, so setting it to true here makes the silent call below leave the
    // ball switched off.
    m_Enabled = true;
    InteractableObject::OnSetup();
    ToggleSound(false);
}

void DiscoBallClick::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    ToggleSound(true);
}

void DiscoBallClick::ToggleSound(bool withsound) {
    m_Enabled = !m_Enabled;
    if (m_Light) {
        // The spin is flipped from its own state, not set from m_Enabled. The Rotate has to be
        // placed enabled: setup then turns it off together with the flag, and the first tap turns
        // both on.
        if (const Ref<Rotate> spin = m_Light->GetComponent<Rotate>()) spin->SetEnabled(!spin->IsEnabled());
        if (const Ref<Renderer> look = m_Light->GetComponent<Renderer>()) {
            look->OwnMaterial()->SetColor("_Color", m_Enabled ? m_EnabledColor : m_DisabledColor);
        }
        for (const Ref<SceneObject>& spot : m_Light->Children()) spot->SetActive(m_Enabled);
    }
    if (withsound) PlayGameSound(m_Enabled ? SoundType::DiscoOn : SoundType::DiscoOff);
}

void LightsClick::OnSetup() {
    InteractableObject::OnSetup();
    // The ray is the light's first child, so the order of the children matters.
    if (m_Light) m_Ray = m_Light->Child(0);
    // Flips whatever state the ray was placed in: one placed active starts dark, one placed
    // inactive starts lit.
    ToggleLight(false);
}

void LightsClick::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    ToggleLight(true);
}

void LightsClick::ToggleLight(bool withsound) {
    if (!m_Ray) return;
    // The ray's own active state is the only record of on or off; there is no separate flag to
    // keep in step. Without a ray a tap switches nothing.
    const bool on = !m_Ray->IsActiveSelf();
    m_Ray->SetActive(on);
    if (m_Light) {
        if (const Ref<TweenRotation> sweep = m_Light->GetComponent<TweenRotation>()) sweep->SetEnabled(on);
    }
    if (withsound) PlayGameSound(on ? SoundType::Light2On : SoundType::Light2Off);
}

void EnableObjectOnClick::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (!m_Target) return;
    // Switching off and on again makes a target that is already showing start afresh, such as
    // anything it does on being enabled.
    m_Target->SetActive(false);
    // Cancels the countdown of an earlier tap. With m_DeactivateTime 3 and taps at 0 s and 2 s,
    // the target goes at 5 s, not at 3 s.
    StopRoutines();
    m_Target->SetActive(true);
    // With a time of 0 or less the target stays on.
    if (m_DeactivateTime > 0) StartPausingRoutine(DeactivateObject());
}

Routine EnableObjectOnClick::DeactivateObject() {
    co_await Seconds(m_DeactivateTime);
    if (m_Target) m_Target->SetActive(false);
}

void EnableTweenOnClick::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (const Ref<UITweener> tween = Object().GetComponent<UITweener>()) {
        // Reset comes first so that a tap during or after a run plays the tween from its
        // beginning.
        tween->Reset();
        tween->PlayForward();
    }
}

void SwitchSpriteOnClick::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_Renderer) m_Renderer = Object().GetComponent<SpriteRenderer>();
}

void SwitchSpriteOnClick::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    // Ends the wait of an earlier tap, which would otherwise bring the idle sprite back too early.
    StopRoutines();
    if (m_Renderer) m_Renderer->sprite = m_ClickedSprite;
    // With a time of 0 or less the clicked sprite stays for good.
    if (m_DeactivateTime > 0) StartPausingRoutine(ResetSprite());
}

Routine SwitchSpriteOnClick::ResetSprite() {
    co_await Seconds(m_DeactivateTime);
    if (m_Renderer) m_Renderer->sprite = m_IdleSprite;
}

void ChildCollider::OnSetup() {
    // A list that was filled by hand is kept. Otherwise the touches go to every InteractableObject
    // on the direct parent, which may itself be a ChildCollider and pass them further up.
    if (m_Parent.empty()) {
        if (const Ref<SceneObject> parent = Object().Parent()) m_Parent = parent->GetComponents<InteractableObject>();
    }
    InteractableObject::OnSetup();
}

// This handler and the three below only pass the touch on and skip the base class, so this object
// has no reaction of its own. Empty entries are passed over.
void ChildCollider::ActionDown(Vector3 mousePosition) {
    for (const Ref<InteractableObject>& each : m_Parent) {
        if (each) each->ActionDown(mousePosition);
    }
}

void ChildCollider::ActionUp(Vector3 mousePosition) {
    for (const Ref<InteractableObject>& each : m_Parent) {
        if (each) each->ActionUp(mousePosition);
    }
}

void ChildCollider::ActionStay(Vector3 mousePosition) {
    for (const Ref<InteractableObject>& each : m_Parent) {
        if (each) each->ActionStay(mousePosition);
    }
}

void ChildCollider::ActionClick(Vector3 mousePosition) {
    for (const Ref<InteractableObject>& each : m_Parent) {
        if (each) each->ActionClick(mousePosition);
    }
}

void FlagSnapper::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    CameraControll* camera = GetCameraControll();
    if (!camera) return;
    // The press moves the object under the floor it belongs to, so it no longer hangs on what held
    // it before. Without a camera control or a floor object it keeps its parent.
    if (const Ref<SceneObject> floor = camera->GetFloorObject(GetFloor())) Object().SetParent(floor);
}

}  // namespace topsy
