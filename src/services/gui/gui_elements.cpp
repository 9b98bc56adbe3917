/*
 * Decides which keyed GUI elements are shown and turns that into input and movement.
 * SetElementStatus changes the owners recorded for a key and refreshes the running elements; a
 * filter element then asks the manager about its keys and passes the answer to its own SetVisible.
 * The plain docks only switch input on or off. The sliding docks start from their hidden place at
 * setup and on enabling, cut input before sliding out and give it back after sliding in.
 */
#include "services/gui/gui_elements.h"

#include <stdexcept>

#include "engine/gui/gui_rect.h"
#include "engine/scene/world.h"
#include "foundation/tween_adaptive.h"

namespace topsy {

void GuiElementsManager::SetElementStatus(std::string_view key, std::string_view owner, bool permit) {
    if (permit) {
        // Owners form a set, so one that asks twice counts once and a single false withdraws it.
        // With two owners on a key, it stays hidden until both have withdrawn.
        m_Permissions[std::string(key)].insert(std::string(owner));
    } else if (const auto found = m_Permissions.find(key); found != m_Permissions.end()) {
        found->second.erase(std::string(owner));
    }
    Refresh();
}

bool GuiElementsManager::GetVisualState(std::string_view key) const {
    const auto found = m_Permissions.find(key);
    return found == m_Permissions.end() || found->second.empty();
}

void GuiElementsManager::Refresh() {
    for (const Ref<GuiElementBase>& element : World::FindAll<GuiElementBase>()) {
        // Elements that are not running are skipped; filter elements catch up later, as they
        // refresh on enabling.
        if (element && element->IsRunning()) element->Refresh();
    }
}

void GuiFilterElementBase::Validate() const {
    if (m_Key.empty()) throw std::invalid_argument("it needs a key");
}

void GuiFilterElementBase::Refresh() {
    const Ref<GuiElementsManager> manager = GuiElementsManager::Instance;
    bool visible = true;
    if (manager) {
        visible = manager->GetVisualState(m_Key);
        if (!m_GroupKey.empty()) visible = visible && manager->GetVisualState(m_GroupKey);
    }
    SetVisible(visible);
}

void GuiButtonBaseDock::SetVisible(bool visible) {
    if (m_Button) m_Button->interactable = visible;
}

void DockSlide::Place(SceneObject& object, Vector3 position) {
    if (const Ref<GuiRect> rect = object.GetComponent<GuiRect>()) {
        rect->SetAnchoredPosition(position);
    } else {
        object.SetLocalPosition(position);
    }
}

void DockSlide::Slide(SceneObject& object, Vector3 target, float time, float delay, Callback<> arrived) {
    if (const Ref<GuiRect> rect = object.GetComponent<GuiRect>()) {
        // The tween moves the local position while the target is measured from the anchor, so the
        // difference is added: local x 500, anchored x 100 and target 20 give 420.
        target += object.LocalPosition() - rect->AnchoredPosition();
    }
    TweenAdaptive& tween = TweenAdaptive::Begin(object);
    tween.DelayUpdateFrames(2).Delay(delay);
    // The docks' default time of 10 becomes 0.5 here.
    tween.New<LocalPositionTA>().Set(target, time * 0.05f).SmoothOut(0.03f).SmoothIn(6);
    tween.FinishMethod(std::move(arrived)).Go();
}

void GuiButtonBasedTweenDock::SetVisible(bool visible) {
    // Off before the slide starts, so a button on its way out takes no click. The callback below
    // turns it on only after arrival.
    if (!visible && m_Button) m_Button->interactable = false;
    if (!m_Transform) return GuiButtonBaseDock::SetVisible(visible);
    DockSlide::Slide(*m_Transform, visible ? m_Visible : m_Hidden, m_Time, 0, {this, [this, visible] {
                                                                                   if (m_Button)
                                                                                       m_Button->interactable = visible;
                                                                               }});
}

void GuiButtonBasedTweenDock::OnSetup() {
    if (m_Transform) DockSlide::Place(*m_Transform, m_Hidden);
    Refresh();
}

void GuiButtonBasedTweenDock::OnEnabled() {
    OnSetup();
}

void GuiColliderBasedDock::SetVisible(bool visible) {
    if (m_Collider) m_Collider->SetEnabled(visible);
}

void GuiImageBasedDock::SetVisible(bool visible) {
    if (m_PhysicsImage) m_PhysicsImage->takesTouches = visible;
}

void GuiImageBasedTweenDock::SetVisible(bool visible) {
    if (!visible && m_PhysicsImage) m_PhysicsImage->takesTouches = false;
    // Switched on before sliding in, so that it is there during the slide; it goes off only in the
    // callback after sliding out.
    if (visible && m_DisableTransformIfHidden && m_DisableTransform) m_DisableTransform->SetActive(true);
    if (!m_Transform) return GuiImageBasedDock::SetVisible(visible);
    DockSlide::Slide(*m_Transform, visible ? VisiblePosition() : HiddenPosition(), m_Time, 0,
                     {this, [this, visible] {
                          if (m_PhysicsImage) m_PhysicsImage->takesTouches = visible;
                          if (!visible && m_DisableTransformIfHidden && m_DisableTransform) {
                              m_DisableTransform->SetActive(false);
                          }
                      }});
}

// Puts the dock in its hidden state without a slide. OnSetup calls it before Refresh, which can
// then slide the dock in from there.
void GuiImageBasedTweenDock::PutAway() {
    if (m_Transform) DockSlide::Place(*m_Transform, HiddenPosition());
    if (m_DisableTransformIfHidden && m_DisableTransform) m_DisableTransform->SetActive(false);
}

void GuiImageBasedTweenDock::OnSetup() {
    PutAway();
    Refresh();
}

void GuiImageBasedTweenDock::OnEnabled() {
    OnSetup();
}

void GuiPhysicsBasedTweenDock::SetVisible(bool visible) {
    if (!visible && m_Collider) m_Collider->SetEnabled(false);
    if (!m_Transform) return OnFinish(visible);
    DockSlide::Slide(*m_Transform, visible ? m_Visible : m_Hidden, m_Time, visible ? 0.6f : 0.0f,
                     {this, [this, visible] { OnFinish(visible); }});
}

void GuiPhysicsBasedTweenDock::OnFinish(bool visible) {
    // Called after either direction, but hiding has nothing left to do, as SetVisible switched the
    // collider off before the slide.
    if (visible && m_Collider) m_Collider->SetEnabled(true);
}

void GuiPhysicsBasedTweenDock::OnSetup() {
    if (m_Transform) DockSlide::Place(*m_Transform, m_Hidden);
    Refresh();
}

void GuiPhysicsBasedTweenDock::OnEnabled() {
    OnSetup();
}

void GuiScaleButton::ScaleUp(float target) {
    // The first child is scaled, not the button's own object; without a child nothing happens.
    // Despite the method's name it also shrinks: 0.8 on press, back to 1 on release.
    const Ref<SceneObject> first = Object().Child(0);
    if (!first) return;
    TweenAdaptive& tween = TweenAdaptive::Begin(*first);
    tween.New<LocalScaleTA>().Set(Vector3(target), 0.1f);
    tween.Go();
}

void GuiScaleButton::OnSetup() {
    const Ref<EventTrigger> trigger = Object().GetComponent<EventTrigger>();
    if (!trigger) return;
    trigger->On(PointerEvent::Down).Add({this, [this] { ScaleUp(0.8f); }});
    trigger->On(PointerEvent::Up).Add({this, [this] { ScaleUp(1.0f); }});
    m_Triggers.push_back(trigger);
}

void GuiScaleButton::OnTeardown() {
    for (const Ref<EventTrigger>& trigger : m_Triggers) {
        // A trigger may be gone before the button is.
        if (!trigger) continue;
        trigger->On(PointerEvent::Down).Remove(this);
        trigger->On(PointerEvent::Up).Remove(this);
    }
    m_Triggers.clear();
}

}  // namespace topsy
