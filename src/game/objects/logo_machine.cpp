/*
 * Runs a machine that prints a chosen logo on the garment in its holder. One button steps the
 * shared ClothesMashineLogos, and the other starts a timed routine of doors, sparks and printing
 * that reads the index from it. The pieces find one another by name as children of the same
 * parent, and a missing one is skipped. Both buttons act when the press is released, not on the
 * click.
 */
#include "game/objects/logo_machine.h"

#include "engine/animation/animator.h"
#include "engine/render/particles.h"
#include "engine/tasks/wait.h"
#include "game/core/audio/particles.h"
#include "game/core/characters/clothes_manager.h"
#include "game/objects/clothes_rack.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

// Null when the object has no parent or the parent has no child of that name.
Ref<SceneObject> Sibling(const SceneObject& self, std::string_view name) {
    const Ref<SceneObject> parent = self.Parent();
    return parent ? parent->Find(name) : nullptr;
}

Ref<ClothesMashineLogos> SiblingLogos(const SceneObject& self) {
    const Ref<SceneObject> logos = Sibling(self, "Logos");
    return logos ? logos->GetComponent<ClothesMashineLogos>() : nullptr;
}

void Emit(const SceneObject& self, bool on) {
    for (const std::string_view name : {"Particle", "Particle2"}) {
        if (const Ref<SceneObject> sparks = Sibling(self, name)) {
            if (const Ref<ParticleSystem> system = sparks->GetComponent<ParticleSystem>()) {
                Extensions::EnableEmission(*system, on);
            }
        }
    }
}

void PlayDoors(const SceneObject& self, std::string_view state) {
    if (const Ref<SceneObject> doors = Sibling(self, "DoorSlide")) {
        if (const Ref<Animator> animator = doors->GetComponent<Animator>()) animator->Play(state);
    }
}

}  // namespace

void ClothesMashineButtonSwitch::OnSetup() {
    // The resting place is taken from the scene at setup, before a press can move the button;
    // ActionUp returns it there.
    m_OffPosition = Object().LocalPosition();
    if (!m_Logos) m_Logos = SiblingLogos(Object());
    InteractableObject::OnSetup();
}

void ClothesMashineButtonSwitch::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    Object().SetLocalPosition(m_OnPosition);
}

void ClothesMashineButtonSwitch::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    PlayGameSound(m_Sound);
    SwitchIcon();
    Object().SetLocalPosition(m_OffPosition);
}

void ClothesMashineButtonSwitch::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
}

void ClothesMashineButtonSwitch::SwitchIcon() {
    if (m_Logos) m_Logos->SwitchLogo(m_Step);
}

void ClothesMashineButtonTurnOn::OnSetup() {
    m_OffPosition = Object().LocalPosition();
    if (!m_Snapper) {
        if (const Ref<SceneObject> holder = Sibling(Object(), "SnapperHolder")) {
            m_Snapper = holder->GetComponent<SnapperHolder>();
        }
    }
    if (!m_Logos) m_Logos = SiblingLogos(Object());
    InteractableObject::OnSetup();
}

void ClothesMashineButtonTurnOn::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    Object().SetLocalPosition(m_OnPosition);
}

void ClothesMashineButtonTurnOn::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    PlayGameSound(SoundType::ClothesMashine1);
    // A pausing routine stands still while the floor is away, and so finishes its print when the child is back.
    StartPausingRoutine(Animate());
    // The button springs back at once, while the routine carries on by itself.
    Object().SetLocalPosition(m_OffPosition);
}

void ClothesMashineButtonTurnOn::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
}

// Counted from the press's release, the doors open at 0.7 seconds, sparks start at 1.7, the logo
// appears at 1.9 under their cover, sparks stop at 3.0 and the doors close at 3.1.
Routine ClothesMashineButtonTurnOn::Animate() {
    if (const Ref<SceneObject> machine = Object().Parent()) {
        if (const Ref<Animator> animator = machine->GetComponent<Animator>()) animator->SetTrigger("Animate");
    }
    co_await Seconds(0.7f);
    PlayDoors(Object(), "ClothesMashineDoorsOpen");
    co_await Seconds(1);
    Emit(Object(), true);
    co_await Seconds(0.2f);
    // The garment and the logo index are read only now, so a change made during the first 1.9
    // seconds still counts.
    CreateLogo();
    co_await Seconds(1.1f);
    Emit(Object(), false);
    co_await Seconds(0.1f);
    PlayDoors(Object(), "ClothesMashineDoors");
}

void ClothesMashineButtonTurnOn::CreateLogo() {
    // With no garment in the holder nothing is printed, though the doors and sparks have run as
    // usual.
    if (!m_Snapper || !m_Snapper->m_SnapObject || !m_Logos) return;
    SceneObject& garment = m_Snapper->m_SnapObject->Object();
    const Ref<ClothesSnapper> clothes = garment.GetComponent<ClothesSnapper>();
    // Only clothes whose parameters allow a logo go on; other things in the holder are left as
    // they are.
    if (!clothes || !clothes->m_Parameters || !clothes->m_Parameters->m_CanAddLogo) return;
    const Ref<SceneObject> positions = garment.Find("LogoPositions");
    if (!positions) return;
    for (const Ref<SceneObject>& logo : positions->Children()) {
        // The old logo is cleared first, so a garment shows one at most. IsActiveSelf asks about
        // the logo's own switch, whatever the state of its parents.
        if (logo->IsActiveSelf()) logo->SetActive(false);
    }
    // The index counts children, so the garment's logos must stand in the same order as the
    // machine's. If there is no such child, the garment is left without a logo.
    if (const Ref<SceneObject> chosen = positions->Child(m_Logos->m_Index)) chosen->SetActive(true);
    if (const Ref<ClothesMashineLogos> set = positions->GetComponent<ClothesMashineLogos>()) {
        // The garment's own set, where it has one, keeps the index in agreement with the logo now
        // shown.
        set->m_Index = m_Logos->m_Index;
    }
}

}  // namespace topsy
