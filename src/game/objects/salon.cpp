/*
 * Runs a hair salon: a drying hood that makes afros, scissors that step through hairstyles, a
 * shaver for hair and beards, and shelves that take the shaved beards. A head's styles are
 * children of its "Hair" object, and the tools change the hair by switching these children on and
 * off and carrying the colour over. The hood learns its customer from the chair, while scissors
 * and shaver find a head through its trigger zone. Most changes come after a delay, so each tool
 * looks at its target again before acting. A shaved beard passes from the shaver to the shelves,
 * which place it or keep it waiting.
 */
#include "game/objects/salon.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/objects/moving_object.h"

namespace topsy {

namespace {

constexpr Color kNoColor{0, 0, 0, 0};

void PlaySound(SoundType type) {
    if (App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(type);
}

Ref<ParticleSystem> ParticlesOf(SceneObject& owner, std::string_view child) {
    const Ref<SceneObject> found = owner.Find(child);
    return found ? found->GetComponent<ParticleSystem>() : nullptr;
}

void Emit(const Ref<ParticleSystem>& particles, bool on) {
    if (particles) Extensions::EnableEmission(*particles, on);
}

Ref<SceneObject> HairOf(HatTrigger& head) {
    return head.Object().Find("Hair");
}

/// The head's trigger, which holds the hairstyles. A hat's trigger on top of the head does not count.
Ref<HatTrigger> HeadTrigger(Collider& c) {
    const Ref<HatTrigger> head = c.Object().GetComponent<HatTrigger>();
    return head && HairOf(*head) ? head : nullptr;
}

}  // namespace

// The hood picks its styles by this test and the scissors skip them by it, so a style's name
// decides who may give it; the match is case-sensitive.
bool IsAfro(const SceneObject& style) {
    return style.name.find("Afro") != std::string::npos;
}

// Colours the style and its direct children; deeper parts keep their colour.
void TintStyle(SceneObject& style, Color color) {
    if (const Ref<SpriteRenderer> sprite = style.GetComponent<SpriteRenderer>()) sprite->color = color;
    for (const Ref<SceneObject>& part : style.Children()) {
        if (const Ref<SpriteRenderer> sprite = part->GetComponent<SpriteRenderer>()) sprite->color = color;
    }
}

// The hood.

void HairDryer::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_Tween) m_Tween = Object().GetComponent<TweenLocalPosition>();
    // The raised place is read from the scene, so the hood must stand raised at setup.
    m_RaisedPosition = Object().LocalPosition();
    m_Particle = ParticlesOf(Object(), "Particle");
    m_Particle2 = ParticlesOf(Object(), "Particle2");
}

void HairDryer::ActionClick(Vector3 mousePosition) {
    // While it blows, the hood raises itself at the end; a tap in between would turn m_IsRaised
    // the wrong way.
    if (makingAfro) return;
    InteractableObject::ActionClick(mousePosition);
    m_IsRaised = !m_IsRaised;
    TogglePosition(m_IsRaised, false);
}

// Starts the move in either direction. Only a lowering by hand leads on to MakeAfro; the other
// moves clear the callback, or the one left from the last lowering would blow again when the hood
// is up.
void HairDryer::TogglePosition(bool raised, bool afterAfro) {
    if (!m_Tween) return;
    m_Tween->from = raised ? m_LoweredPosition : m_RaisedPosition;
    m_Tween->to = raised ? m_RaisedPosition : m_LoweredPosition;
    m_Tween->Reset();
    if (raised || afterAfro) {
        m_Tween->onFinished = nullptr;
    } else {
        if (m_Chair && m_Chair->m_Character) PlaySound(m_Sound);
        // A routine that holds while the floor is away, so a blow that was cut off by a ride finishes on return.
        m_Tween->onFinished = {this, [this] { StartPausingRoutine(MakeAfro()); }};
    }
    m_Tween->SetEnabled(true);
}

void HairDryer::Blow(bool on) {
    Emit(m_Particle, on);
    Emit(m_Particle2, on);
}

// With nobody in the chair it ends at once and the hood stays down until it is tapped.
Routine HairDryer::MakeAfro() {
    if (!m_Chair || !m_Chair->m_Character) co_return;
    makingAfro = true;
    Blow(true);
    co_await Seconds(kBlowSeconds);
    // The customer may have left during the blow. The hood still rises and makingAfro is still
    // cleared, or it would take no more taps.
    const Ref<Character> seated = m_Chair ? m_Chair->m_Character : nullptr;
    if (seated) {
        if (const Ref<SceneObject> hair = seated->Object().Find(kHairPath)) GiveAfro(*hair);
    }
    // The hood is down here, so the flip raises it.
    m_IsRaised = !m_IsRaised;
    TogglePosition(m_IsRaised, true);
    Blow(false);
    if (seated) seated->PlayFacialExpression(m_Emotion, kNoColor);
    makingAfro = false;
}

// The afros are gathered before any style is hidden, so hair that has none keeps what it wears.
// The colour comes from the style being shown, or is black when that has no sprite.
void HairDryer::GiveAfro(SceneObject& hair) {
    std::vector<Ref<SceneObject>> afros;
    for (const Ref<SceneObject>& style : hair.Children()) {
        if (IsAfro(*style)) afros.push_back(style);
    }
    if (afros.empty()) return;
    Color color{0, 0, 0, 1};
    for (const Ref<SceneObject>& style : hair.Children()) {
        if (!style->IsActiveSelf()) continue;
        if (const Ref<SpriteRenderer> sprite = style->GetComponent<SpriteRenderer>()) color = sprite->color;
        style->SetActive(false);
    }
    // index runs on from customer to customer, so the afros take turns: with three of them, index
    // 4 gives 4 % 3 = 1, the second.
    SceneObject& afro = *afros[static_cast<std::size_t>(index) % afros.size()];
    ++index;
    afro.SetActive(true);
    TintStyle(afro, color);
}

void ChairDryer::OnSnapped(SceneObject& g) {
    // The hood reads this to know whom to blow on; it is null when the thing that sat down is no
    // Character.
    m_Character = g.GetComponent<Character>();
    AnimationSnapper::OnSnapped(g);
}

void ChairDryer::OnReleased(SceneObject& g) {
    m_Character = nullptr;
    AnimationSnapper::OnReleased(g);
}

// Scissors.

void Scizors::OnSetup() {
    const std::vector<Ref<AudioSource>> sources = Object().GetComponents<AudioSource>();
    // Order matters on the scissors: the first source sounds while they are on a head, the second
    // the whole time they are held.
    if (!m_Source && !sources.empty()) m_Source = sources[0];
    if (!m_Source2 && sources.size() > 1) m_Source2 = sources[1];
    m_Particle = ParticlesOf(Object(), "SoundParticle");
    if (const Ref<SceneObject> blade = Object().Find("Scizors2"))
        m_TweenRotation = blade->GetComponent<TweenRotation>();
    InteractableObject::OnSetup();
}

void Scizors::ActionDown(Vector3 mousePosition) {
    InteractableObject::ActionDown(mousePosition);
    if (m_TweenRotation) m_TweenRotation->SetEnabled(true);
    if (m_Source2) m_Source2->Play();
}

void Scizors::OnZoneEnter(Collider& c) {
    // Scissors that merely lie in a head's zone do not cut.
    if (!m_Pressed) return;
    const Ref<HatTrigger> head = HeadTrigger(c);
    if (!head) return;
    Emit(m_Particle, true);
    if (m_Source) m_Source->Play();
    // A new head replaces the old one at once and starts its own wait from 0.
    m_Trigger = head;
    m_Timer = 0;
}

void Scizors::ActionStay(Vector3 mousePosition) {
    InteractableObject::ActionStay(mousePosition);
    if (!m_Trigger) {
        m_Timer = 0;
        return;
    }
    m_Timer += Time::Delta();
    // The first cut on a head and the later ones have waits of their own. The timer goes back to 0
    // after each, so holding the scissors there keeps changing the style.
    if (m_Timer > (m_SecondHair ? kNextCutSeconds : kFirstCutSeconds)) {
        CreateEffect();
        StartPausingRoutine(ChangeHair());
        m_Timer = 0;
    }
}

void Scizors::CreateEffect() {
    const Ref<SceneObject> effect = Object().Find("HairParticles");
    if (!effect || !m_Trigger) return;
    // The copy hangs under the head, so the clippings stay with it when the scissors move on.
    const Ref<SceneObject> copy = Instantiate(effect, {.parent = m_Trigger->Object()});
    copy->SetLocalPosition({0, 0.2f, 0.1f});
    copy->SetActive(true);
}

// Shows the next style that is no afro, in the old one's colour. With styles 0 to 3, 0 shown and 1
// an afro, it steps over 1 and shows 2. If none is shown, the search starts from the first.
void Scizors::CutToNextStyle(SceneObject& hair) {
    const std::vector<Ref<SceneObject>> styles = hair.Children();
    if (styles.empty()) return;
    std::size_t current = 0;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (styles[i]->IsActiveSelf()) {
            current = i;
            break;
        }
    }
    const Ref<SpriteRenderer> shown = styles[current]->GetComponent<SpriteRenderer>();
    // Without a sprite there is no colour to carry over, so the style is kept.
    if (!shown) return;
    // j runs up to the full count, so the current style is the last candidate.
    for (std::size_t j = 1; j <= styles.size(); ++j) {
        SceneObject& next = *styles[(current + j) % styles.size()];
        if (IsAfro(next)) continue;
        const Color color = shown->color;
        // Hidden before the next is shown: when both are the same style, the other order would
        // leave the head bald.
        styles[current]->SetActive(false);
        TintStyle(next, color);
        next.SetActive(true);
        return;
    }
    // Only afros: the hair stays as it is rather than vanish.
}

Routine Scizors::ChangeHair() {
    m_SecondHair = true;
    co_await Seconds(0.5f);
    // Moving off the head during the half second clears m_Trigger, and the style then stays.
    if (!m_Trigger) co_return;
    const Ref<SceneObject> hair = HairOf(*m_Trigger);
    if (!hair || hair->ChildCount() == 0) co_return;
    PlaySound(SoundType::DiscoOn);
    if (m_Trigger->m_Parent) m_Trigger->m_Parent->PlayFacialExpression(m_Emotion, kNoColor);
    CutToNextStyle(*hair);
}

void Scizors::OnZoneExit(Collider& c) {
    // Only leaving the head being cut ends the cut: the scissors may already be at the next one.
    const Ref<HatTrigger> head = HeadTrigger(c);
    if (!m_Pressed || !head || head != m_Trigger) return;
    Emit(m_Particle, false);
    if (m_Source) m_Source->Stop();
    m_Trigger = nullptr;
    m_Timer = 0;
    // The next head, or this one on a new visit, gets the longer-standing first wait again.
    m_SecondHair = false;
}

void Scizors::ActionUp(Vector3 mousePosition) {
    InteractableObject::ActionUp(mousePosition);
    if (m_TweenRotation) {
        m_TweenRotation->SetEnabled(false);
        // The tween stops wherever the blade happens to be, so it is put back at its resting
        // angle.
        m_TweenRotation->Object().SetLocalAngles({0, 0, 11});
    }
    Emit(m_Particle, false);
    if (m_Source) m_Source->Stop();
    if (m_Source2) m_Source2->Stop();
    m_SecondHair = false;
}

// The shaver.

void Shaver::OnSetup() {
    InteractableObject::OnSetup();
    const std::vector<Ref<AudioSource>> sources = Object().GetComponents<AudioSource>();
    // As on the scissors, the sources go by order: the first runs while the shaver is held, the
    // second while it is shaving.
    if (!m_Audio && !sources.empty()) m_Audio = sources[0];
    if (!m_AudioShave && sources.size() > 1) m_AudioShave = sources[1];
    if (const Ref<SceneObject> head = Object().Find("Shaver1")) m_Tween = head->GetComponent<TweenLocalPosition>();
    m_Particle = ParticlesOf(Object(), "SoundParticle");
    Emit(m_Particle, false);
}

void Shaver::ActionDown(Vector3 mousePosition) {
    if (m_Tween) m_Tween->SetEnabled(true);
    if (m_Audio) m_Audio->Play();
    InteractableObject::ActionDown(mousePosition);
}

void Shaver::ActionUp(Vector3 mousePosition) {
    if (m_Tween) m_Tween->SetEnabled(false);
    if (m_Audio) m_Audio->Stop();
    Buzz(false);
    InteractableObject::ActionUp(mousePosition);
}

void Shaver::Buzz(bool on) {
    Emit(m_Particle, on);
    if (m_AudioShave) m_AudioShave->SetEnabled(on);
}

// Tells whether the shaver has stayed in one zone long enough: 1 is the hair, 2 the beard, 0
// neither. Changing zone restarts the clock, so time spent on the hair does not count towards the
// beard.
bool Shaver::Held(int zone) {
    Buzz(true);
    if (isShaving != zone) {
        isShaving = zone;
        shaveTime = Time::Now();
    }
    return Time::Now() - shaveTime >= kShaveSeconds;
}

Ref<SceneObject> Shaver::HairParticles(SceneObject& head, Vector3 at) {
    const Ref<SceneObject> effect = Object().Find("HairParticles");
    if (!effect) return nullptr;
    const Ref<SceneObject> copy = Instantiate(effect, {.parent = head});
    copy->SetLocalPosition(at);
    copy->SetActive(true);
    return copy;
}

// Chooses hair or beard by the shaver's height against the head. With the head at 1, above 1.35 is
// hair and below 1.25 is beard; the band between stops the buzz and the clock, so a hand wavering
// at the edge does not flip between the two.
void Shaver::OnZoneStay(Collider& c) {
    const Ref<MovingObject> moving = Object().GetComponent<MovingObject>();
    // shaving stays set until removeHair has run, so one long hold does not start the same removal
    // again.
    if (!moving || !moving->m_IsDraggable || shaving) return;
    const Ref<HatTrigger> head = HeadTrigger(c);
    if (!head) return;
    const float y = Object().Position().y;
    const float headY = head->Object().Position().y;
    Character* character = head->m_Parent.Get();
    if (y > headY + 0.35f) {
        if (!Held(1)) return;
        EngineLog::Info("Kakta");
        const Ref<SceneObject> hair = HairOf(*head);
        if (!hair) return;
        for (const Ref<SceneObject>& style : hair->Children()) {
            if (!style->IsActiveSelf()) continue;
            HairParticles(head->Object(), {0, 0.28f, 0.1f});
            // The style stays visible under the falling hair until removeHair switches it off.
            tempRef = style;
            shaving = true;
            // Held while the floor is away: the shave finishes when the floor is back.
            CallAfter("removeHair", kRemoveSeconds);
            if (character) character->PlayFacialExpression(m_Emotion, kNoColor);
        }
    } else if (y < headY + 0.25f) {
        if (!Held(2)) return;
        EngineLog::Info("Barzda");
        // A head can carry several triggers; only one that accepts beards and has something
        // mounted is shaved.
        for (const Ref<HatTrigger>& trigger : c.Object().GetComponents<HatTrigger>()) {
            const auto& types = trigger->m_AvailableTypes;
            if (std::ranges::find(types, MountType::Beard) == types.end() || !trigger->m_MountedObject) continue;
            HairParticles(head->Object(), {0, 0, 0.1f});
            MountRefactor& beard = *trigger->m_MountedObject;
            // Kept before the release, since removeHair needs the beard after the trigger has let
            // go of it.
            tempBeardRef = beard.Object();
            trigger->ReleaseObject(beard, true);
            Vector3 scale = beard.Object().LocalScale();
            scale.x = -scale.x;
            beard.Object().SetLocalScale(scale);
            shaving = true;
            CallAfter("removeHair", kRemoveSeconds);
            if (character) character->PlayFacialExpression(m_Emotion, kNoColor);
        }
    } else {
        Buzz(false);
        isShaving = 0;
    }
}

void Shaver::OnZoneExit(Collider& c) {
    // Only the head's own zone: leaving a hat's zone above it does not stop a shave.
    if (!HeadTrigger(c)) return;
    Buzz(false);
    isShaving = 0;
}

// Ends a shave of either kind. CallAfter reaches it by its name as text, so a rename must change
// both calls too. The flags are cleared on every path, or OnZoneStay would refuse all later
// shaves.
void Shaver::removeHair() {
    if (tempRef) {
        tempRef->SetActive(false);
        tempRef = nullptr;
    }
    if (tempBeardRef) {
        const Ref<BeardMount> beard = tempBeardRef->GetComponent<BeardMount>();
        const Ref<BeardShelves> shelves =
            beard && beard->m_Shelves ? beard->m_Shelves->GetComponent<BeardShelves>() : nullptr;
        if (shelves) {
            shelves->AddBeard(tempBeardRef);
        } else if (beard) {
            // A beard that knows no shelves drops to the floor rather than hang in the air.
            beard->EnableGravity(true);
            beard->ApplyGravity(true);
        }
        tempBeardRef = nullptr;
    }
    shaving = false;
    isShaving = 0;
}

// The beard shelves.

void BeardShelves::OnBuilt() {
    // Places that are already listed are kept as they are.
    if (!m_Positions.empty()) return;
    // A shelf is busy while a beard sits on it, also one that the scene put there, so that taking that one frees it
    // too and no shaved beard waits behind a shelf that stands empty.
    for (int i = 1; i <= kShelves; ++i) {
        const Ref<SceneObject> shelf = Object().Find("ShelfMustashes" + std::to_string(i));
        // A missing shelf is left out, so a place's index need not match the number in the shelf's
        // name.
        if (!shelf) continue;
        Ref<SceneObject> beard;
        for (const Ref<SceneObject>& child : shelf->Children()) {
            if (child->GetComponent<BeardMount>()) beard = child;
        }
        m_Positions.push_back({shelf, static_cast<bool>(beard)});
        if (const Ref<BeardShelf> place = shelf->GetComponent<BeardShelf>(); place && beard)
            place->currentBeard = beard;
    }
}

// The beard joins the waiting list first, and AddBeardToShelf takes it off again on success.
// Otherwise it is hidden and waits its turn, oldest first.
void BeardShelves::AddBeard(Ref<SceneObject> beard) {
    if (!beard) return;
    m_Beards.push_back(beard);
    if (!AddBeardToShelf(beard)) beard->SetActive(false);
}

// Uses the first free shelf and changes nothing when there is none. The beard is passed by value
// on purpose: SetShelfBusy hands in the list's front, and a reference to that would be disturbed
// by the erase below.
bool BeardShelves::AddBeardToShelf(Ref<SceneObject> beard) {
    const auto free = std::ranges::find_if(m_Positions, [](const BeardPlace& p) { return p.m_Shelf && !p.m_Busy; });
    if (free == m_Positions.end() || !beard) return false;
    SceneObject& shelf = *free->m_Shelf;
    beard->SetParent(shelf);
    beard->SetPosition(shelf.Position() + Vector3(-0.2f, 0.2f, 0));
    std::erase(m_Beards, beard);
    free->m_Busy = true;
    if (const Ref<BeardShelf> place = shelf.GetComponent<BeardShelf>()) place->currentBeard = beard;
    // A beard from the waiting list was hidden and has to be shown again.
    beard->SetActive(true);
    return true;
}

// A shelf that is not listed counts as free.
bool BeardShelves::IsBusy(const SceneObject& shelf) const {
    const auto found =
        std::ranges::find_if(m_Positions, [&](const BeardPlace& p) { return p.m_Shelf.Get() == &shelf; });
    return found != m_Positions.end() && found->m_Busy;
}

void BeardShelves::SetShelfBusy(const SceneObject& shelf, bool isBusy) {
    for (BeardPlace& place : m_Positions) {
        if (place.m_Shelf.Get() == &shelf) place.m_Busy = isBusy;
    }
    if (isBusy) return;
    // A destroyed beard at the front would make AddBeardToShelf fail and hold up those behind it.
    std::erase_if(m_Beards, [](const Ref<SceneObject>& b) { return !b; });
    // Each success takes one beard off the list, so this ends when the list is empty or the
    // shelves are full.
    while (!m_Beards.empty() && AddBeardToShelf(m_Beards.front())) {
    }
}

// Carrying a beard over the shelf does not occupy it; that happens when the beard is let go there.
// The callback keeps its own Ref to the beard.
void BeardShelf::OnZoneEnter(Collider& c) {
    SceneObject& thing = c.Object();
    if (!thing.GetComponent<BeardMount>()) return;
    const Ref<InteractableObject> item = thing.GetComponent<InteractableObject>();
    if (!item) return;
    const Ref<SceneObject> beard = thing;
    item->AddEvent(ActionType::Up, Object(),
                   {this,
                    [this, beard] {
                        currentBeard = beard;
                        if (m_ShelvesController) m_ShelvesController->SetShelfBusy(Object(), true);
                    }},
                   1);
}

void BeardShelf::OnZoneExit(Collider& c) {
    SceneObject& thing = c.Object();
    if (!thing.GetComponent<BeardMount>()) return;
    if (const Ref<InteractableObject> item = thing.GetComponent<InteractableObject>()) {
        item->RemoveEvent(ActionType::Up, Object());
    }
    // Another beard carried past must not free the shelf, so only the one sitting on it counts.
    if (currentBeard == &thing) {
        // Cleared before the shelf is freed: SetShelfBusy may put a waiting beard on this same
        // shelf at once and set currentBeard, which a later clearing would wipe out.
        currentBeard = nullptr;
        if (m_ShelvesController) m_ShelvesController->SetShelfBusy(Object(), false);
    }
}

}  // namespace topsy
