/*
 * Links food to a character's mouth through the drag's release event. Food entering the mouth's
 * zone is offered, which puts an Up action on its MovingObject, either to eat it or to glide it
 * back, while the character's face shows the answer. The action is filed under the mouth's own
 * object, so a later offer or leaving the zone can take it off again. m_HadFood and m_Food carry
 * the accepted food from one zone callback to the next. The drinking mouth shares the search for
 * the character and the faces.
 */
#include "game/core/feeding.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

// One match in either list is enough to refuse, and names must match exactly. With both lists
// empty every character eats it. Whether the food is ready does not count here; CanEat adds that.
bool CanEatFood::CharacterEat(const SceneObject& character) const {
    for (const Ref<SceneObject>& refusing : m_CharactersWontEat) {
        if (refusing == character) return false;
    }
    return std::ranges::find(m_CharacterNamesWontEat, character.name) == m_CharacterNamesWontEat.end();
}

// The walk starts at the part itself, so an object with its own face is its own character. It ends
// at the root with null.
Ref<SceneObject> FindCharacterAbove(SceneObject& part) {
    for (Ref<SceneObject> at = part; at; at = at->Parent()) {
        if (at->GetInterface<CharacterFace>()) return at;
    }
    return nullptr;
}

namespace {

/// What decides whether the food may be eaten: on the food itself, or for a bag on the fries inside it. None when
/// there is nothing to eat at all.
Ref<CanEatFood> EatingRules(SceneObject& food, bool& nothingToEat) {
    nothingToEat = false;
    // A bag takes the rules of its first child that has any, and without one it reports nothing to
    // eat. For other food a null result means that no rules apply, which Offer accepts.
    if (food.tag != "FriesBag") return food.GetComponent<CanEatFood>();
    for (const Ref<SceneObject>& child : food.Children()) {
        if (const Ref<CanEatFood> rules = child->GetComponent<CanEatFood>()) return rules;
    }
    nothingToEat = true;
    return nullptr;
}

Color CrumbsOf(const SceneObject& food) {
    const Ref<ObjectColor> color = food.GetComponent<ObjectColor>();
    return color ? color->m_Color : MouthOpen::kCrumbs;
}

/// Glides the food back to where it was taken, and lets it fall there if it falls at all.
void HandBack(GravityObject& food) {
    // Read before gravity goes off for the glide, so that the end of the tween still knows whether
    // this food falls.
    const bool falls = food.m_UseGravity;
    food.EnableGravity(false);
    const Ref<GravityObject> back = food;
    TweenPosition::Begin(food.Object(), MouthOpen::kHandBackSeconds, food.m_TakenFrom, food.Object().Position(),
                         {back,
                          [back, falls] {
                              if (!back || !falls) return;
                              back->EnableGravity(true);
                              back->ApplyGravity(true);
                          }},
                         UITweener::Method::EaseInOut);
}

}  // namespace

bool MouthOpen::IsFood(const SceneObject& thing) {
    return thing.tag == "FoodExchangable" || thing.tag == "Food" || thing.tag == "Fruit" || thing.tag == "Potatoes" ||
           thing.tag == "FriesBag";
}

void MouthOpen::OnSetup() {
    OrderedObject::OnSetup();
    if (!m_Character) m_Character = FindCharacterAbove(Object());
}

CharacterFace* MouthOpen::Face() const {
    return m_Character ? m_Character->GetInterface<CharacterFace>() : nullptr;
}

void MouthOpen::Show(FoodFace face, Color crumbs) const {
    if (CharacterFace* character = Face()) character->ShowFace(face, crumbs);
}

void MouthOpen::OnZoneEnter(Collider& other) {
    SceneObject& food = other.Object();
    if (IsFood(food)) Offer(food);
}

void MouthOpen::Offer(SceneObject& food) {
    // The colour is captured by the eat action, so the crumbs match the food as it was when
    // offered.
    const Color crumbs = CrumbsOf(food);
    const Ref<MovingObject> moving = food.GetComponent<MovingObject>();
    if (!moving || !moving->m_IsDraggable) return;
    // What an earlier offer left on the food gives way to this one: food refused raw is eaten once baked.
    moving->RemoveEvent(ActionType::Up, Object());
    bool nothingToEat = false;
    const Ref<CanEatFood> rules = EatingRules(food, nothingToEat);
    // The older release action is already gone here, so an empty bag let go at this mouth sets off
    // nothing.
    if (nothingToEat) return;
    // Raw food is refused by anyone; the rest by the characters that do not eat it.
    if (rules && (!rules->m_Eatable || (m_Character && !rules->CharacterEat(*m_Character)))) {
        if (CharacterFace* character = Face()) {
            character->CloseEyesOneTime();
            // A refusal leaves m_HadFood unset, so OnZoneStay keeps repeating the offer; the sound
            // check stops the angry face from being started again over its own sound.
            if (!character->IsPlayingSound()) character->ShowFace(FoodFace::Mad, crumbs);
        }
        if (const Ref<GravityObject> gravity = food.GetComponent<GravityObject>()) {
            moving->AddEvent(ActionType::Up, Object(),
                             {gravity,
                              [gravity] {
                                  if (gravity) HandBack(*gravity);
                              }},
                             kReach);
        }
        return;
    }
    Show(FoodFace::Open);
    // The action runs later, when the finger lets go, so it holds a Ref that can be tested rather
    // than the plain reference.
    const Ref<SceneObject> eaten = food;
    moving->AddEvent(ActionType::Up, Object(), {this, [this, eaten, crumbs] { Eat(eaten, crumbs); }}, kReach);
    m_Food = food;
    m_HadFood = true;
}

void MouthOpen::Eat(Ref<SceneObject> food, Color crumbs) {
    // Cleared before the tweens start: with m_HadFood still set, OnZoneStay would find the food no
    // longer pressed and put the neutral face over the eating one.
    m_HadFood = false;
    m_Food = nullptr;
    if (!food) return;
    if (const Ref<GravityObject> gravity = food->GetComponent<GravityObject>()) gravity->EnableGravity(false);
    // Nothing else may take it on its way in.
    if (const Ref<InteractableObject> touchable = food->GetComponent<InteractableObject>())
        touchable->EnableInteraction(false);
    // Shrinking and moving take the same kEatSeconds, so the food reaches its smallest size as it
    // arrives and is destroyed.
    TweenScale::Begin(*food, kEatSeconds, Vector3(0.4f));
    // On a head, the food goes to its child "Mouth".
    const Ref<SceneObject> lips = ChildNamed(Object(), "Mouth");
    const Vector3 mouth = (lips ? lips->Position() : Object().Position()) + Vector3(0, 0.05f, 0);
    TweenPosition::Begin(*food, kEatSeconds, mouth, food->Position(),
                         {this,
                          [this, food, crumbs] {
                              Show(FoodFace::Eat, crumbs);
                              if (food) Destroy(food);
                          }},
                         UITweener::Method::EaseIn);
}

void MouthOpen::OnZoneStay(Collider& other) {
    // While nothing is accepted, physics steps add up to kRecheckSeconds before a new offer, so
    // food that becomes eatable inside the zone is noticed without leaving it.
    if (!m_HadFood) {
        m_Timer += Time::kPhysicsStep;
        if (m_Timer < kRecheckSeconds) return;
        m_Timer = 0;
        OnZoneEnter(other);
        if (!m_HadFood) return;
    }
    const Ref<InteractableObject> touchable = m_Food ? m_Food->GetComponent<InteractableObject>() : nullptr;
    // The mouth closes once the accepted food is gone or let go. Food without an
    // InteractableObject counts as held for as long as it exists.
    if (!m_Food || (touchable && !touchable->m_Pressed)) {
        Show(FoodFace::Neutral);
        m_HadFood = false;
    }
}

void MouthOpen::OnZoneExit(Collider& other) {
    SceneObject& food = other.Object();
    if (!IsFood(food)) return;
    const Ref<MovingObject> moving = food.GetComponent<MovingObject>();
    if (moving && moving->m_IsDraggable) {
        // Without this, food let go outside the zone would still carry this mouth's action.
        moving->RemoveEvent(ActionType::Up, Object());
        if (CharacterFace* character = Face()) character->StopSound();
        Show(FoodFace::Neutral);
    }
    if (m_HadFood) Show(FoodFace::Neutral);
    m_Food = nullptr;
    m_HadFood = false;
}

void FillableMouth::OnSetup() {
    FillWaterToGlass::OnSetup();
    // Set after the base setup, so that this value is the one that stands.
    m_CanRecieveWater = true;
    if (!m_Character) m_Character = FindCharacterAbove(Object());
}

void FillableMouth::StartPour() {
    if (CharacterFace* face = m_Character ? m_Character->GetInterface<CharacterFace>() : nullptr)
        face->ShowFace(FoodFace::Drink, MouthOpen::kCrumbs);
}

void FillableMouth::EndPour() {
    if (CharacterFace* face = m_Character ? m_Character->GetInterface<CharacterFace>() : nullptr)
        face->ShowFace(FoodFace::Neutral, MouthOpen::kCrumbs);
}

}  // namespace topsy
