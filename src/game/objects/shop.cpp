/*
 * Runs the shop's money and checkout props. The cash machine copies a hidden template note, keeps
 * a list of loose notes and destroys the oldest when there are too many; notes that get stacked
 * drop off that list. The register and its drawer share one open state, which the register sets,
 * and a note let go over the open drawer slides in and becomes its child until it is picked up
 * again. Much of this hangs on events registered on the note itself, so handlers check that the
 * note still exists and where it is. The shopping bag turns its holder as it is lifted and put
 * down.
 */
#include "game/objects/shop.h"

#include <algorithm>
#include <sstream>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tasks/wait.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/mounts.h"
#include "game/core/objects/small_behaviours.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

/// The root of the floor that `ordered` belongs to, or of the floor shown; none outside the building.
Ref<SceneObject> FloorRootOf(OrderedObject& ordered) {
    // An ordered object's own floor counts only if it is a valid index. A floor of -1, or one at
    // or above FloorCount, falls back to the floor the camera shows.
    CameraControll* camera = ordered.GetCameraControll();
    if (!camera) return nullptr;
    const int floor =
        ordered.GetFloor() >= 0 && ordered.GetFloor() < camera->FloorCount() ? ordered.GetFloor() : camera->GetFloor();
    return camera->GetFloorObject(floor);
}

void Puff(Vector3 position) {
    if (App::Instance && App::Instance->m_Particles) {
        App::Instance->m_Particles->CreateParticle(ParticleType::ClothesWear, position, 2);
    }
}

}  // namespace

// The cash machine.

void ATM::OnSetup() {
    // Fixed furniture: it takes no depth from its feet, so the ordered start step is left out.
    if (!m_MoneyReference) m_MoneyReference = Object().Find("Money");
    if (!m_Text) {
        if (const Ref<SceneObject> text = Object().Find("Text")) m_Text = text->GetComponent<TextMesh>();
    }
    // The scene's note is only a template: it stays hidden, and CreateMoney copies it and switches
    // the copy on.
    if (m_MoneyReference) m_MoneyReference->SetActive(false);
}

void ATM::ActionClick(Vector3) {
    if (isPlaying) return;
    // A pausing routine only stands still while its floor is away, so a use always finishes.
    StartPausingRoutine(AnimateMoney());
}

void ATM::Show(std::string_view text, float fontSize) {
    if (!m_Text) return;
    m_Text->text = std::string(text);
    m_Text->size = fontSize * m_FontScale;
}

// One use from start to end: a star more after each kStarSeconds, then noteDelay until the note or
// the refusal, then kClearSeconds before the screen is wiped. isPlaying spans all of it, so taps
// in between are ignored and two uses never write to the screen at once.
Routine ATM::AnimateMoney() {
    isPlaying = true;
    PlayGameSound(m_Sound);
    Show("*", kStarsFontSize);
    co_await Seconds(kStarSeconds);
    Show("**", kStarsFontSize);
    co_await Seconds(kStarSeconds);
    Show("***", kStarsFontSize);
    co_await Seconds(kStarSeconds);
    Show("****", kStarsFontSize);
    co_await Seconds(noteDelay);
    NoteStep();
    co_await Seconds(kClearSeconds);
    Show("", kStarsFontSize);
    isPlaying = false;
}

// Decides whether a use yields a note. After every full block of kNotesPerBlock notes the machine
// refuses: were the block 5, notes 1 to 5 come out, and the sixth use shows "STOP" and starts the
// clock. Uses within drawDelay of that first refusal are refused too, without restarting the
// clock; the first one after it makes note 6, and 6 % 5 is no longer 0.
void ATM::NoteStep() {
    if (moneyMade == 0 || moneyMade % kNotesPerBlock != 0) {
        CreateMoney();
    } else if (!blocked) {
        Show("STOP", kStopFontSize);
        blocked = true;
        blockTime = Time::Now();
    } else if (Time::Now() - blockTime < drawDelay) {
        Show("STOP", kStopFontSize);
    } else {
        blocked = false;
        blockTime = 0;
        CreateMoney();
    }
}

void ATM::CreateMoney() {
    if (!m_MoneyReference) return;
    const Ref<SceneObject> note = Instantiate(m_MoneyReference, {.parent = FloorRootOf(*this),
                                                                 .position = m_MoneyReference->Position(),
                                                                 .rotation = m_MoneyReference->Rotation()});
    if (!note) return;
    note->SetActive(true);
    if (const Ref<MoneyMountOnly> money = note->GetComponent<MoneyMountOnly>()) money->atmRef = this;
    m_CreatedMoney.push_back(note);
    // Counts notes made, not notes left, so destroying or stacking one doesn't shift the blocks in
    // NoteStep.
    ++moneyMade;
    // Notes destroyed elsewhere leave empty references, which must go before the size is compared,
    // or they would count as loose notes. One note is added per call, so removing one is enough to
    // get back to the limit.
    std::erase_if(m_CreatedMoney, [](const Ref<SceneObject>& each) { return !each; });
    if (m_CreatedMoney.size() > kMaxLooseNotes) {
        const Ref<SceneObject> oldest = m_CreatedMoney.front();
        m_CreatedMoney.erase(m_CreatedMoney.begin());
        Destroy(oldest);
    }
}

// Takes the note off the list without destroying it, so the limit in CreateMoney can no longer
// reach it.
void ATM::Forget(const SceneObject& note) {
    std::erase_if(m_CreatedMoney, [&](const Ref<SceneObject>& each) { return !each || each == note; });
}

// Money notes.

void MoneyMountOnly::OnSetup() {
    MountOnly::OnSetup();
    if (m_Sprites.empty()) return;
    if (const Ref<SpriteRenderer> renderer = Object().GetComponent<SpriteRenderer>()) {
        renderer->sprite = m_Sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_Sprites.size())))];
    }
}

bool MoneyMountOnly::CanAddToTarget(SceneObject& g) {
    if (!MountOnly::CanAddToTarget(g) || !g.GetComponent<MoneyMountOnly>()) return false;
    // A note in a hand is being held up, not laid out.
    const Ref<ArmsUpMount> held = g.GetComponent<ArmsUpMount>();
    return !held || !held->m_IsMounted;
}

void MoneyMountOnly::ActionUp(Vector3 mousePosition) {
    MountOnly::ActionUp(mousePosition);
}

// Lays this note on the one it was dropped on. The base's m_Count is the next free place in its
// fan: at 1, this note takes place 1 and the base moves on to 2 for the next. For the stacked
// note, m_Count then holds its own place.
void MoneyMountOnly::ApplyMountVisual(bool) {
    PlayGameSound(SoundType::WearClothes);
    const Ref<SceneObject> target = m_CurrentMount;
    if (target) Puff(target->Position() - Vector3(0, 0, 1));
    int place = 1;
    if (const Ref<MoneyMountOnly> base = target ? target->GetComponent<MoneyMountOnly>() : nullptr) {
        // The note becomes part of the stack: the whole fan is taken by its base note from now on.
        SceneObject& self = Object();
        if (const Ref<ArmsUpMount> holdable = self.GetComponent<ArmsUpMount>()) Destroy(Ref<Component>(holdable));
        for (const Ref<Collider>& collider : self.GetComponents<Collider>()) Destroy(Ref<Component>(collider));
        if (const Ref<RotateOnGround> turner = self.GetComponent<RotateOnGround>()) Destroy(Ref<Component>(turner));
        place = base->m_Count;
        ++base->m_Count;
        // A note with a fan on it holds stacked notes, which the machine never takes back: nor does it take the base.
        if (base->atmRef) base->atmRef->Forget(*target);
    }
    // Places past kFanPlaces are drawn at the last one, so a tall stack stops spreading. Turn and
    // offset grow with the place: the third note gets three times m_Rotation and m_Position.
    m_Count = std::clamp(place, 1, kFanPlaces);
    const float k = static_cast<float>(m_Count);
    SceneObject& self = Object();
    self.SetLocalAngles(m_Rotation * k);
    self.SetLocalScale(m_Scale);
    self.SetLocalPosition(m_Position * k);
    m_IsMounted = true;
    if (atmRef) atmRef->Forget(self);
}

// The register.

void Cash::OnSetup() {
    if (m_CashDrawer) {
        m_CashDrawer->m_Cash = this;
        if (!m_DrawerTween) m_DrawerTween = m_CashDrawer->Object().GetComponent<TweenLocalPosition>();
    }
    // The tween as set up in the scene tells where the drawer is closed (from) and open (to). Both
    // must be saved here, since ToggleDrawer overwrites them on its first run.
    if (m_DrawerTween) {
        m_ClosedPosition = m_DrawerTween->from;
        m_OpenedPosition = m_DrawerTween->to;
    }
    if (!m_Text) {
        if (const Ref<SceneObject> text = Object().Find("Text")) m_Text = text->GetComponent<TextMesh>();
    }
    if (!m_TriggerLight) m_TriggerLight = Object().Find("Light");
    InteractableObject::OnSetup();
}

void Cash::OnEnabled() {
    InteractableObject::OnEnabled();
    // Starts the quiet time in which OnZoneEnter gives no light or beep, so goods already lying in
    // the zone don't set it off when the register appears.
    m_TimeEnabled = Time::Now();
}

void Cash::ActionClick(Vector3 mousePosition) {
    m_IsOpened = !m_IsOpened;
    // The drawer keeps its own copy of the state, which its zone handlers test. A tap on the
    // drawer is passed on to this method too, so the two copies change together.
    if (m_CashDrawer) m_CashDrawer->m_IsOpened = m_IsOpened;
    ToggleDrawer(m_IsOpened);
    PlayGameSound(m_IsOpened ? SoundType::CashOpen : SoundType::CashClose);
    InteractableObject::ActionClick(mousePosition);
}

void Cash::ToggleDrawer(bool open) {
    if (!m_DrawerTween) return;
    m_DrawerTween->from = open ? m_ClosedPosition : m_OpenedPosition;
    m_DrawerTween->to = open ? m_OpenedPosition : m_ClosedPosition;
    m_DrawerTween->Restart();
}

// Default stream formatting drops trailing zeros and keeps six significant digits: 2.50 reads
// "2.5" and 3.0 reads "3".
std::string Cash::PriceText(float price) {
    std::ostringstream out;
    out << price;
    return out.str();
}

// Anything with gravity and a price shows its price on entering. The light and beep ask for more:
// the quiet time must be over and the thing must be held in a hand, so goods that fall or roll in
// stay silent.
void Cash::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    const Ref<PriceObject> price = thing.GetComponent<PriceObject>();
    if (!gravity || !price) return;
    if (m_Text) m_Text->text = PriceText(price->m_Price);
    if (!m_TriggerLight || Time::Now() - m_TimeEnabled <= kQuietSeconds || !gravity->m_Pressed) return;
    if (const Ref<TweenScale> flash = m_TriggerLight->GetComponent<TweenScale>()) {
        // The light hides itself when its scale tween ends; the handler tests the light again
        // because it runs later.
        flash->onFinished = {this, [this] {
                                 if (m_TriggerLight) m_TriggerLight->SetActive(false);
                             }};
        flash->Reset();
        flash->SetEnabled(true);
    }
    m_TriggerLight->SetActive(true);
    PlayGameSound(SoundType::CashBeep);
}

// The drawer.

void CashDrawer::OnSetup() {
    if (!m_TargetPosition) m_TargetPosition = Object().Find("Reference");
    InteractableObject::OnSetup();
}

void CashDrawer::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (m_Cash) m_Cash->ActionClick(mousePosition);
}

void CashDrawer::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    if (!m_IsOpened || thing.tag != "Money") return;
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    if (!gravity) return;
    // The handler runs at some later release, so it holds a reference it can test rather than the
    // bare object.
    const Ref<SceneObject> note = thing;
    // Entering the zone moves nothing yet: the note goes in when the hand lets go. The event is
    // filed under the drawer's object, and OnZoneExit removes it by that same key if the note is
    // carried off first.
    gravity->AddEvent(ActionType::Up, Object(),
                      {this,
                       [this, note] {
                           if (!note) return;
                           note->ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(false); });
                           note->ForEach<OrderedObject>([](OrderedObject& o) { o.EnableOrder(false); });
                           MoveToDrawer(*note);
                       }},
                      kReach);
}

void CashDrawer::OnZoneExit(Collider& other) {
    SceneObject& thing = other.Object();
    if (!m_IsOpened || thing.tag != "Money") return;
    if (const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>()) {
        gravity->RemoveEvent(ActionType::Up, Object());
    }
}

void CashDrawer::MoveToDrawer(SceneObject& note) {
    if (m_TargetPosition) TweenTransform::Begin(note, kSlideSeconds, note, m_TargetPosition);
    // Being the drawer's child makes the note travel with it as it opens and closes, and is also
    // the mark by which the Down handler below knows that the note is inside.
    note.SetParent(Object());
    PlayGameSound(SoundType::AddMoneyToCash);
    const Ref<GravityObject> gravity = note.GetComponent<GravityObject>();
    if (!gravity) return;
    const Ref<SceneObject> taken = note;
    // It stays registered, so that a note put back in is taken out the same way.
    gravity->AddEvent(ActionType::Down, Object(),
                      {this,
                       [this, taken] {
                           // The handler remains on the note after it has left, so it fires on
                           // later pickups as well; the parent test makes it do nothing unless the
                           // note lies in this drawer.
                           if (!taken || taken->Parent() != Object()) return;
                           taken->ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(true); });
                           taken->ForEach<OrderedObject>([](OrderedObject& o) { o.EnableOrder(true); });
                           MoveOutOfDrawer(*taken);
                       }},
                      kReach);
}

void CashDrawer::MoveOutOfDrawer(SceneObject& note) {
    // The slide in may still be running; it must not pull the note back.
    if (const Ref<TweenTransform> slide = note.GetComponent<TweenTransform>()) slide->SetEnabled(false);
    TweenScale::Begin(note, kSlideSeconds, Vector3(1));
    // Leaving the drawer's hierarchy keeps the note from moving with it, and makes the Down
    // handler pass over it from now on.
    note.SetParent(FloorRootOf(*this));
}

// The shopping bag.

void ShopCart::OnSetup() {
    if (!m_RotationTween) {
        if (const Ref<SceneObject> holder = Object().Find("ShopBagHolder")) {
            m_RotationTween = holder->GetComponent<TweenRotation>();
        }
    }
    Snapper::OnSetup();
}

void ShopCart::ActionDown(Vector3 mousePosition) {
    Object().SetLocalAngles({0, 0, 0});
    AnimateHolder(true);
    Snapper::ActionDown(mousePosition);
}

// If a character is among the targets waiting for this release, the holder stays turned as it was
// while carried; otherwise it swings back. The table is read before the base release, which may
// act on those entries.
void ShopCart::ActionUp(Vector3 mousePosition) {
    bool toCharacter = false;
    if (Object().GetComponent<ArmsUpMount>()) {
        for (const auto& [key, action] : First().Table(ActionType::Up)) {
            if (key && key->GetComponent<CharacterTrigger>()) toCharacter = true;
        }
    }
    if (!toCharacter) AnimateHolder(false);
    Snapper::ActionUp(mousePosition);
}

// The holder turns from 0 to 90 degrees about z when lifted and from 90 to 0 when put down.
void ShopCart::AnimateHolder(bool pickup) {
    if (!m_RotationTween) return;
    m_RotationTween->from = pickup ? Vector3(0) : Vector3(0, 0, 90);
    m_RotationTween->to = pickup ? Vector3(0, 0, 90) : Vector3(0);
    m_RotationTween->Restart();
}

}  // namespace topsy
