/*
 * Swaps what a character wears and lets the old garment drop beside it. A change runs in a fixed
 * order: the old garment leaves its slot, the new object is parked inactive under the character
 * with its catalogue id noted, and then ClothesManager repaints limbs and skin. An outfit sits in
 * the upper slot with m_HasFullBody set, so the slots and that flag have to change together.
 */
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/character.h"
#include "game/core/characters/clothes_manager.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

void Character::ApplyClothes() {
    ClothesManager* clothes = ClothesManager::Get();
    if (!clothes) return;
    if (m_ClothesUpperID != -1) {
        if (clothes->IsFullBodyClothes(m_ClothesUpperID)) m_HasFullBody = true;
        clothes->ApplyClothes(*this, m_ClothesUpperID);
    }
    if (m_ClothesLowerID != -1) clothes->ApplyClothes(*this, m_ClothesLowerID);
}

void Character::ApplyClothes(Ref<SceneObject> c, const ClothesParameter& cp) {
    ClothesManager* clothes = ClothesManager::Get();
    switch (cp.m_BodyPart) {
        case BodyPart::Upper:
            RemoveUpper();
            // An outfit also paints the legs, which a top does not repaint, so everything is bared
            // first.
            if (m_HasFullBody) {
                if (clothes) clothes->ResetClothes(*this);
                m_HasFullBody = false;
            }
            ApplyUpper(c, cp);
            break;
        case BodyPart::Full:
            RemoveUpper();
            RemoveLower();
            m_HasFullBody = true;
            ApplyUpper(c, cp);
            break;
        case BodyPart::Lower:
            RemoveLower();
            if (m_HasFullBody) {
                // The outfit hangs in the upper slot, so putting on a bottom has to take that off
                // too.
                RemoveUpper();
                if (clothes) clothes->ResetClothes(*this);
                m_HasFullBody = false;
            }
            ApplyLower(c, cp);
            break;
    }
    // Runs after the ids are stored, because the manager compares the priorities behind
    // m_ClothesUpperID and m_ClothesLowerID.
    if (clothes) clothes->ApplyClothes(*this, cp);
}

void Character::ApplyUpper(Ref<SceneObject> c, const ClothesParameter& cp) {
    m_UpperPart = c;
    if (c) {
        c->SetParent(Object());
        c->SetLocalPosition({0, 0.1f, 0});
        // The limbs' sprites show the garment while it is worn; its own object stays hidden until
        // RemoveGarment activates it again.
        c->SetActive(false);
    }
    ClothesManager* clothes = ClothesManager::Get();
    m_ClothesUpperID = clothes ? clothes->IndexOf(cp) : -1;
}

void Character::ApplyLower(Ref<SceneObject> c, const ClothesParameter& cp) {
    m_LowerPart = c;
    if (c) {
        c->SetParent(Object());
        c->SetLocalPosition({0, 0.1f, 0});
        c->SetActive(false);
    }
    ClothesManager* clothes = ClothesManager::Get();
    m_ClothesLowerID = clothes ? clothes->IndexOf(cp) : -1;
}

void Character::RemoveUpper() {
    RemoveGarment(m_UpperPart);
}

void Character::RemoveLower() {
    RemoveGarment(m_LowerPart);
}

void Character::RemoveGarment(Ref<SceneObject>& part) {
    const Ref<SceneObject> garment = std::exchange(part, nullptr);
    if (!garment) return;
    if (InteractableObject* touchable = garment->GetInterface<InteractableObject>()) {
        touchable->RemoveEvent(ActionType::Up, Object());
    }
    const CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr;
    const int floor = m_PFloor >= 0 ? m_PFloor : (camera ? camera->GetFloor() : 0);
    // The garment is still inactive from being worn, so the search has to include inactive
    // objects.
    for (const Ref<OrderedObject>& ordered : garment->GetComponentsInTree<OrderedObject>(Include::InactiveToo)) {
        ordered->SetFloor(floor);
    }
    garment->SetActive(true);
    if (camera) {
        if (const Ref<SceneObject> root = camera->GetFloorObject(floor)) garment->SetParent(root);
    }
    garment->SendMessage("EnablePackedObject", true);
    TweenClothesDown(*garment, {0, 0.3f, 0});
}

void Character::TweenClothesDown(SceneObject& g, Vector3 offset) {
    const Vector3 p = Object().Position();
    float y = p.y;
    if (const CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr) {
        // With 3 floors, an m_PFloor of 5 becomes 2 and -1 becomes 0; with no floors the result is
        // 0, and the test below keeps the array from being indexed.
        const int floor = std::clamp(m_PFloor, 0, std::max(camera->FloorCount() - 1, 0));
        if (floor < camera->FloorCount()) {
            const Rect rect = camera->m_FloorRects[static_cast<std::size_t>(floor)];
            // With the character at 1.0 and the rect starting at 1.5 the garment lands at 1.7; a
            // character at 2.0 gives 2.0.
            if (p.y < rect.y) y = rect.y + 0.2f;
        }
    }
    TweenPosition::Begin(g, 0.2f, {p.x, y, p.z - 0.1f}, g.Position() + offset);
}

void Character::ApplyLogo(const ClothesParameter& cp, int index) {
    if (cp.m_BodyPart == BodyPart::Lower || !m_Logos) return;
    // The old logo goes before the garment is checked, so a top that takes no logo still clears
    // it.
    if (m_LastLogosID != -1) {
        if (const Ref<SceneObject> shown = m_Logos->Child(m_LastLogosID)) shown->SetActive(false);
        m_LastLogosID = -1;
    }
    if (index == -1 || !cp.m_CanAddLogo) return;
    if (const Ref<SceneObject> logo = m_Logos->Child(index)) {
        logo->SetActive(true);
        m_LastLogosID = index;
    }
}

}  // namespace topsy
