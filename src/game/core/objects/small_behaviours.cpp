/*
 * Small components that hook into setup and the pointer actions of their object. The turning ones
 * save a pose at setup and switch between it and another on a press, a release or a landing; the
 * sounding ones fetch the object's audio source at setup and play it on a press or a click. The
 * localizing ones do all their work at setup and turn a failure into a logged warning.
 */
#include "game/core/objects/small_behaviours.h"

#include "services/language/language_manager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gui/graphic.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "game/core/objects/gravity_object.h"

namespace topsy {

namespace {

/// Adds the class of that name to the object, as the localization layer registers it.
}  // namespace

// Gives a world y and not a size: a middle of 1 and a height of 0.5 draw from 0.75 to 1.25.
float RandomGroundPosition::GetRandomHeight() const {
    const float middle = Object().Position().y + m_Center.y;
    return Random::Range(middle - m_Height / 2, middle + m_Height / 2);
}

float RandomGroundPosition::GetRandomHeight(float hitpointY) const {
    const float middle = Object().Position().y + m_Center.y;
    // With a box from 0.75 to 1.25, a hit at 1.0 narrows the draw to 0.75 to 1.0, while a hit at 2
    // leaves the box's own top.
    return Random::Range(middle - m_Height / 2, std::min(hitpointY, middle + m_Height / 2));
}

float RandomGroundPosition::GetRandomWidth() const {
    const float middle = Object().Position().x + m_Center.x;
    return Random::Range(middle - m_Width / 2, middle + m_Width / 2);
}

void RotateOnDown::OnSetup() {
    InteractableObject::OnSetup();
    // Saved only if the flag is on by now; switched on later, the thing would go back to whatever
    // m_InitRotation holds, zero by default.
    if (m_RotateBack) m_InitRotation = Object().LocalAngles();
}

void RotateOnDown::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    Object().SetLocalAngles(m_Rotation);
}

void RotateOnDown::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    // The base call comes first. The check that follows looks up the nearest Up action in reach
    // without running it, in the first interactable's table, since that one keeps the events for
    // the whole object.
    if (!m_RotateBack) return;
    // Something in reach that takes it keeps it in the pressed pose.
    if (GetClosestEvent(First().Table(ActionType::Up), false, false)) return;
    Object().SetLocalAngles(m_InitRotation);
    EngineLog::Info("Init rotation");
}

void RotateOnGround::OnSetup() {
    InteractableObject::OnSetup();
    if (m_RotateBack) m_InitRotation = Object().LocalAngles();
    if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>()) {
        // Assigning replaces a delegate set there before. Rotate is virtual, so a derived class
        // changes the landing pose by overriding it.
        gravity->m_HitGroundDelegate = {this, [this] { Rotate(); }};
    }
}

void RotateOnGround::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    RotateBack();
}

void RotateOnGround::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
}

void RotateOnGround::Rotate() {
    // World angles, so the landing pose does not depend on how a parent is turned; the way back
    // uses local angles, as they were saved.
    Object().SetAngles(m_Rotation);
}

void RotateOnGround::RotateBack() {
    if (m_RotateBack) Object().SetLocalAngles(m_InitRotation);
}

void SoundDownObject::OnSetup() {
    InteractableObject::OnSetup();
    // Overwrites a source set beforehand, and leaves null, hence silence, when the object has
    // none.
    m_Source = Object().GetComponent<AudioSource>();
}

void SoundDownObject::ActionDown(Vector3 mousePosition) {
    if (m_Source) m_Source->Play();
    InteractableObject::ActionDown(mousePosition);
}

void SoundObject::OnSetup() {
    InteractableObject::OnSetup();
    m_Source = Object().GetComponent<AudioSource>();
}

void SoundObject::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (m_Source) m_Source->Play();
}

void SpriteToLocalize::OnSetup() {
    // What was done before a failure stays: the added component and the pairs it was given.
    try {
        LocalizedSprite& localized = *Object().AddComponent<LocalizedSprite>();
        for (std::size_t i = 0; i < m_Languages.size(); ++i) {
            // With three languages and two pictures, two pairs are added, the third throws, and
            // Translate is skipped. Pictures beyond the last language are ignored.
            if (i >= m_Sprites.size()) throw std::out_of_range("no picture for " + m_Languages[i]);
            localized.AddLanguage(m_Languages[i], m_Sprites[i]);
        }
        localized.Translate();
    } catch (const std::exception& failure) {
        EngineLog::Warning(failure.what());
    }
}

void TextToLocalize::OnSetup() {
    try {
        const Ref<Text> text = Object().GetComponent<Text>();
        // Checked before anything is added, so an object without text gets no localized component.
        if (!text) throw std::runtime_error("there is no text to localize");
        LocalizedText& localized = *Object().AddComponent<LocalizedText>();
        // The localized text took the scene's text as its key when it woke; it takes the key anew from what is shown.
        text->text = m_Key;
        localized.ReTranslate();
    } catch (const std::exception& failure) {
        EngineLog::Warning(failure.what());
    }
}

}  // namespace topsy
