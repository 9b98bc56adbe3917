/*
 * Turns touches into down, stay and up actions on the interactable objects under the fingers, and
 * leaves the other touches to the camera. Each frame CaptureMouseStates refreshes one slot per
 * finger and calls the matching mouse method; then the slots steer the character strip and the
 * camera. A slot keeps the picked object and its components until release, so a drag goes on when
 * the finger slides off the object. Actions may call ForceObjectDown in the middle of this, so the
 * loops here are written to bear a slot that changes under them.
 */
#include "game/core/input/input_process.h"

#include "engine/gui/gui.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/links.h"

namespace topsy {

namespace {

// A share of the screen's height: on a screen 1000 high, y 200 gives 0.2 and is inside the area, y
// 400 gives 0.4 and is not.
constexpr float kGuiShare = 0.3f;

Ref<Camera> PickingCamera() {
    CharacterStrip* strip = Links().strip.Get();
    // The strip's camera picks only while the strip is open and the pointer is in its area; if it
    // has no camera, the main one is used.
    if (strip && strip->IsOpened() && InputProcess::IsInGUIArea()) {
        if (const Ref<Camera> camera = strip->StripCamera()) return camera;
    }
    return Camera::Main();
}

}  // namespace

bool InputProcess::IsInGUIArea() {
    // The last touch in the list decides; without touches the pointer's position does.
    const auto touches = Input::Touches();
    const float y = touches.empty() ? Input::PointerPosition().y : touches.back().position.y;
    return y / static_cast<float>(Application::ScreenSize().height) < kGuiShare;
}

bool InputProcess::IsInGUIArea(Vector3 worldPos, bool inGUI) {
    CharacterStrip* strip = Links().strip.Get();
    const Ref<Camera> camera = inGUI && strip ? strip->StripCamera() : Camera::Main();
    if (!camera) return false;
    return camera->WorldToScreen(worldPos).y / static_cast<float>(Application::ScreenSize().height) < kGuiShare;
}

// The result is an index into the current touch list, not a finger number. 0 is also the answer
// when no touch hits the object.
int InputProcess::GetDraggID(Ref<SceneObject> g) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !g) return 0;
    const auto touches = Input::Touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (Physics::Intersect(camera->ScreenToRay(touches[i].position)).Object() == g) return static_cast<int>(i);
    }
    return 0;
}

Ref<SceneObject> InputProcess::HeldBy(int finger) const {
    if (finger < 0 || finger >= kFingers) return nullptr;
    const Slot& slot = slots_[static_cast<std::size_t>(finger)];
    return Holds(slot) ? slot.current : nullptr;
}

void InputProcess::OnFrame() {
    if (!m_InputsEnabled) return;
    CaptureMouseStates();
    // Slot 0 alone scrolls the strip, and this happens even when there is no building camera yet.
    if (CharacterStrip* strip = Links().strip.Get()) strip->ScrollStep(slots_[0].down, slots_[0].hold, slots_[0].up);
    CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr;
    if (!camera) return;
    for (const Slot& slot : slots_) {
        // A finger that holds something moves the view by nearing the screen's edges; a free
        // finger pans it.
        if (Holds(slot)) {
            camera->ProcessDragToEgdes();
        } else {
            camera->CameraProcess(slot.down, slot.hold, slot.up, slot.position);
        }
    }
}

void InputProcess::CaptureMouseStates() {
    // A finger that is no longer down has no flags, so that it stops steering the camera.
    for (Slot& slot : slots_) slot.down = slot.hold = slot.up = false;
    for (const Touch& touch : Input::Touches()) {
        const int f = touch.finger;
        if (f < 0 || f >= kFingers) continue;
        Slot& slot = slots_[static_cast<std::size_t>(f)];
        // A finger over the GUI is left to it; but one that ends there still lets go of what it holds, and still ends
        // the pan that it may have been steering.
        if (Gui::IsFingerOver(f) && !(touch.IsOver() && Holds(slot))) {
            slot.up = touch.IsOver();
            continue;
        }
        slot.position = Vector3(touch.position, 0);
        slot.down = touch.phase == TouchPhase::Began;
        slot.hold = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
        slot.up = touch.phase == TouchPhase::Ended;
        // Marks whose action is running, so that ForceObjectDown called from inside it gives the
        // object to this finger and not to the last touch.
        dispatching_ = f;
        if (slot.down) {
            MouseDown(f);
        } else if (touch.IsOver()) {
            MouseUp(f);
        } else {
            MouseHold(f);
        }
        dispatching_ = -1;
    }
}

bool InputProcess::MouseDown(int f) {
    Slot& slot = slots_[static_cast<std::size_t>(f)];
    const Ref<Camera> camera = PickingCamera();
    if (!camera) return false;
    m_Ray = camera->ScreenToRay(Vector2(slot.position));
    m_Hit = Physics::Intersect(m_Ray);
    if (!m_Hit) return false;
    slot.current = m_Hit.Object();
    slot.components = slot.current->GetComponents<InteractableObject>();
    // An object with nothing to interact with is dropped from the slot, which leaves the finger
    // free to pan the camera.
    if (slot.components->empty()) {
        slot.current = nullptr;
        return false;
    }
    // A copy, because an action may call ForceObjectDown and replace the slot's own list during
    // the loop.
    const std::vector<Ref<InteractableObject>> components = *slot.components;
    for (const Ref<InteractableObject>& component : components) {
        if (component && component->IsEnabled()) component->ActionDown(slot.position);
    }
    return true;
}

bool InputProcess::MouseHold(int f) {
    Slot& slot = slots_[static_cast<std::size_t>(f)];
    if (!Holds(slot)) return false;
    // Walked in place, as this happens every frame; an action that hands the finger something else ends the walk.
    const Ref<SceneObject> held = slot.current;
    for (std::size_t i = 0; slot.current == held && slot.components && i < slot.components->size(); ++i) {
        // Copied out of the list, so the reference stays good if the action replaces that list.
        const Ref<InteractableObject> component = (*slot.components)[i];
        if (component && component->IsEnabled()) component->ActionStay(slot.position);
    }
    return true;
}

bool InputProcess::MouseUp(int f) {
    Slot& slot = slots_[static_cast<std::size_t>(f)];
    if (Holds(slot)) {
        const std::vector<Ref<InteractableObject>> components = *slot.components;
        // The slot is emptied before the actions run. An object that an action hands to this
        // finger therefore stays held, and HeldBy no longer reports the old one.
        slot.components.reset();
        slot.current = nullptr;
        for (const Ref<InteractableObject>& component : components) {
            if (component && component->IsEnabled()) component->ActionUp(slot.position);
        }
    }
    return false;
}

void InputProcess::ForceObjectDown(Ref<SceneObject> g) {
    // Inside an action the finger is known; outside one, the last touch is taken, and without
    // touches nothing happens.
    int f = dispatching_;
    if (f < 0) {
        const auto touches = Input::Touches();
        if (touches.empty()) return;
        f = touches.back().finger;
    }
    if (f < 0 || f >= kFingers) return;
    Slot& slot = slots_[static_cast<std::size_t>(f)];
    // What the finger held before is let go without being dropped: the finger has moved on to `g`.
    if (Holds(slot)) {
        for (const Ref<InteractableObject>& component : *slot.components) {
            // These get SetPressed(false) and no ActionUp, so the actions of a real release do not
            // run. Components of `g` are passed over, as they are pressed again below.
            if (component && &component->Object() != g.Get()) component->SetPressed(false);
        }
    }
    slot.current = g;
    slot.components = g ? g->GetComponents<InteractableObject>() : std::vector<Ref<InteractableObject>>();
    // A null object just empties the finger.
    if (!g) return;
    const std::vector<Ref<InteractableObject>> components = *slot.components;
    for (const Ref<InteractableObject>& component : components) {
        if (component && component->IsEnabled()) component->ActionDown(slot.position);
    }
}

void InputProcess::ForceUpAll() {
    for (const Touch& touch : Input::Touches()) {
        const int f = touch.finger;
        if (f < 0 || f >= kFingers) continue;
        Slot& slot = slots_[static_cast<std::size_t>(f)];
        slot.position = Vector3(touch.position, 0);
        // The flags are cleared so that these fingers do not also steer the strip or the camera,
        // while MouseUp still gives held objects their ActionUp.
        slot.down = slot.hold = slot.up = false;
        MouseUp(f);
    }
}

}  // namespace topsy
