/*
 * Packs things into gift boxes and bags and gives them back. The machine and the bag share one
 * pattern: a thing entering the zone gets a release listener, leaving the zone takes it off, and
 * letting go starts a chain of tweens whose callbacks call the next step. In the machine the chain
 * ends in a copied box that holds the thing inactive until a click bursts it; in the bag the thing
 * becomes a visible child that a press takes out again. Interaction and gravity go off on the way
 * in and must return at the end.
 */
#include "game/objects/gift_wrapping.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/mounts.h"
#include "game/core/links.h"
#include "game/core/tweens/transform_tweens.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

constexpr UITweener::Method kEase = UITweener::Method::EaseInOut;

/// Where a thing stands at the mouth of a machine or bag: its feet 0.8 above the mouth, at its own depth.
Vector3 AboveMouth(SceneObject& thing, const SceneObject& mouth) {
    const ObjectBottom* bottom = thing.GetComponent<ObjectBottom>().Get();
    const Vector3 m = mouth.Position();
    // With the mouth at y 2 and a bottom centre of -0.5 the thing is placed at 3.3, which puts its
    // feet at 2.8. A thing without an ObjectBottom is measured from its own origin.
    return {m.x, m.y + 0.8f - (bottom ? bottom->m_Center.y : 0), thing.Position().z};
}

// An index outside the camera's floors, such as -1, falls back to the floor the camera is on.
// Without a camera the result is null, which callers pass on to SetParent.
Ref<SceneObject> FloorRoot(CameraControll* camera, int floor) {
    if (!camera) return nullptr;
    return camera->GetFloorObject(floor >= 0 && floor < camera->FloorCount() ? floor : camera->GetFloor());
}

Ref<GravityObject> GiftableGravity(SceneObject& thing) {
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    return gravity && gravity->m_CanMakeGift ? gravity : nullptr;
}

}  // namespace

// The belt.

Vector2 MaterialOffsetAnimation::Wrapped(Vector2 offset) {
    // 2.75 becomes 0.75 and -1.25 becomes -0.25. Only whole picture widths are dropped, so a
    // repeating picture looks the same.
    return {std::fmod(offset.x, 1.0f), std::fmod(offset.y, 1.0f)};
}

void MaterialOffsetAnimation::OnSetup() {
    if (Renderer* renderer = Object().GetInterface<Renderer>()) {
        m_Material = renderer->OwnMaterial();
        offset = m_Material->offset;
    }
}

void MaterialOffsetAnimation::OnFrame() {
    // The running offset stays unwrapped and only the value given to the material is wrapped. At a
    // speed of 0.5 a frame of 0.02 seconds adds 0.01, whatever the frame rate.
    offset += Vector2(m_XSpeed, m_YSpeed) * Time::Delta();
    if (m_Material) m_Material->offset = Wrapped(offset);
}

// The gift box.

void GiftBox::Validate() const {
    // With fewer than two colours the ribbon could never differ from the box.
    if (m_BoxColors.size() < 2) throw std::invalid_argument("a gift box needs at least two colours");
}

void GiftBox::OnEnabled() {
    InteractableObject::OnEnabled();
    const int count = static_cast<int>(m_BoxColors.size());
    // With a single colour the loop below would never end, and with none there would be nothing to
    // index.
    if (count < 2) return;
    const int box = Random::Range(0, count);
    int ribbon = Random::Range(0, count);
    while (ribbon == box) ribbon = Random::Range(0, count);
    if (const Ref<SpriteRenderer> own = Object().GetComponent<SpriteRenderer>()) {
        own->color = m_BoxColors[static_cast<std::size_t>(box)];
    }
    if (const Ref<SceneObject> first = Object().Child(0)) {
        if (const Ref<SpriteRenderer> tie = first->GetComponent<SpriteRenderer>()) {
            tie->color = m_BoxColors[static_cast<std::size_t>(ribbon)];
        }
    }
}

void GiftBox::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    const Ref<ArmsUpMount> held = Object().GetComponent<ArmsUpMount>();
    if (held && held->m_IsMounted) return;
    Explode();
}

void GiftBox::Explode() {
    // More clicks may come during the 0.4 seconds of swelling, and the flag keeps them from
    // starting a second burst. It is not cleared, as Burst destroys the box.
    if (m_Exploding) return;
    m_Exploding = true;
    PlayGameSound(SoundType::GiftBoxPopUp);
    TweenScale::Begin(Object(), kSwellSeconds, Vector3(1), Vector3(1.4f), {this, &GiftBox::Burst});
}

void GiftBox::Burst() {
    SceneObject& box = Object();
    const Ref<SceneObject> item = m_Object;
    if (item) {
        CameraControll* camera = GetCameraControll();
        // The parts take over the floor of the box. The thing is still inactive here, so a search
        // limited to active parts could miss them.
        for (const Ref<OrderedObject>& ordered : item->GetComponentsInTree<OrderedObject>(Include::InactiveToo)) {
            ordered->SetFloor(m_PFloor);
        }
        // The thing leaves the box before the box is destroyed below. Its saved scale is set after
        // this, because a local scale counts against the new parent.
        item->SetParent(FloorRoot(camera, camera ? camera->GetFloor() : -1), KeepPose::World);
        if (!item->Parent()) item->SetParent(nullptr, KeepPose::World);
        item->SetPosition(box.Position());
        item->SetActive(true);
        item->SetLocalScale(m_Scale);
        item->ForEach<InteractableObject>([](InteractableObject& each) { each.EnableInteraction(true); });
        if (const Ref<GravityObject> gravity = item->GetComponent<GravityObject>()) {
            gravity->EnableGravity(true);
            // A release without a pointer: with gravity back on, the thing goes through the same
            // ActionUp as one let go by hand.
            gravity->ActionUp(Vector3(0));
        }
        m_Object = nullptr;
    }
    // A copy is played rather than the child itself, which would vanish with the box. The copy is
    // cleared away after 2 seconds.
    if (const Ref<SceneObject> flow = box.Find("Particle_flow")) {
        if (const Ref<SceneObject> sparks =
                Instantiate(flow, {.position = box.Position(), .rotation = box.Rotation()})) {
            sparks->SetActive(true);
            Destroy(sparks, 2);
        }
    }
    if (App::Instance && App::Instance->m_Particles) {
        App::Instance->m_Particles->CreateParticle(ParticleType::ClothesWear, box.Position(), 2);
    }
    Destroy(box);
}

// The machine.

void GiftMashine::Validate() const {
    if (m_Offsets.empty()) throw std::invalid_argument("a wrapping machine needs at least one belt offset");
}

void GiftMashine::OnSetup() {
    InteractableObject::OnSetup();
    // Fixed furniture takes no depth from its feet, but the boxes it makes belong to its floor.
    if (m_PFloor < 0) FindFloor(Object().Position());
    if (!m_InMashinePosition) m_InMashinePosition = Object().Find("MovePosition");
    if (!m_Gift) m_Gift = Object().Find("GiftBox");
    if (!m_Track) {
        if (const Ref<SceneObject> track = Object().Find("Track"))
            m_Track = track->GetComponent<MaterialOffsetAnimation>();
    }
    if (!m_Animator) m_Animator = Object().GetComponent<Animator>();
    if (m_Gift) m_Gift->SetActive(false);
    if (m_Track) m_Track->SetEnabled(false);
}

bool GiftMashine::CanWrap(SceneObject& thing) {
    // Characters are never wrapped, whatever their flag says.
    return GiftableGravity(thing) && !thing.GetInterface<CharacterLink>();
}

// Arriving over the machine only arms the thing; the work starts when it is let go. The listener
// is keyed by the machine's object, so OnZoneExit can take off this one.
void GiftMashine::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    if (!CanWrap(thing) || !m_InMashinePosition) return;
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    const Ref<SceneObject> item = thing;
    gravity->AddEvent(ActionType::Up, Object(),
                      {this,
                       [this, item] {
                           if (!item) return;
                           item->ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(false); });
                           if (const Ref<GravityObject> g = item->GetComponent<GravityObject>()) {
                               // The listener is spent after one release, or a later drop could
                               // feed the thing in again.
                               g->RemoveEvent(ActionType::Up, Object());
                           }
                           PrepearToMoveToMashine(*item);
                       }},
                      kReach);
}

void GiftMashine::OnZoneExit(Collider& other) {
    SceneObject& thing = other.Object();
    if (!GiftableGravity(thing)) return;
    thing.GetComponent<GravityObject>()->RemoveEvent(ActionType::Up, Object());
}

void GiftMashine::PrepearToMoveToMashine(SceneObject& item) {
    if (const Ref<GravityObject> gravity = item.GetComponent<GravityObject>())
        PlayGameSound(gravity->m_DropSound, 0.2f);
    // Nothing on its way in can be taken back: it would be wrapped out of the child's hand.
    item.ForEach<InteractableObject>([](InteractableObject& each) { each.EnableInteraction(false); });
    const Ref<SceneObject> thing = item;
    TweenPosition::Begin(item, kSlideSeconds, AboveMouth(item, *m_InMashinePosition), item.Position(),
                         {this,
                          [this, thing] {
                              if (thing) MoveToMashine(*thing);
                          }},
                         kEase);
}

void GiftMashine::MoveToMashine(SceneObject& item) {
    PlayGameSound(SoundType::GiftMashine1);
    // Read before the shrinking starts, because by the time the gift is made the thing's own scale
    // is down to 0.1.
    const Vector3 scale = item.LocalScale();
    if (m_Animator) m_Animator->SetTrigger("Play");
    const Vector3 mouth = m_InMashinePosition ? m_InMashinePosition->Position() : Object().Position();
    Vector3 at = item.Position();
    at.z = mouth.z;
    item.SetPosition(at);
    const Ref<SceneObject> thing = item;
    // Shrinking takes 0.8 seconds and the slide into the mouth 0.4, so the thing arrives halfway
    // through. The gift therefore waits for the end of the shrink, the longer of the two.
    TweenScale& shrink = TweenScale::Begin(item, kShrinkSeconds, item.LocalScale(), Vector3(0.1f), nullptr);
    shrink.onFinished = {this, [this, thing, scale] {
                             if (!thing) return;
                             if (const Ref<TweenScale> tween = thing->GetComponent<TweenScale>()) {
                                 // Cleared because the tween is still on the thing, and finishing
                                 // once more would make a second gift.
                                 tween->onFinished = nullptr;
                             }
                             CreateGift(*thing, scale);
                         }};
    TweenPosition::Begin(item, kSlideSeconds, mouth, at, nullptr, kEase);
}

void GiftMashine::CreateGift(SceneObject& item, Vector3 scale) {
    AnimateTrack(true);
    if (!m_Gift) return;
    const Ref<SceneObject> box =
        Instantiate(m_Gift, {.parent = Object(), .position = m_Gift->Position(), .rotation = Quaternion(1, 0, 0, 0)});
    if (!box) return;
    box->SetActive(true);
    item.SetParent(box, KeepPose::World);
    item.SetLocalPosition({0, 0, 0});
    item.SetActive(false);
    const Ref<GiftBox> gift = box->GetComponent<GiftBox>();
    if (gift) {
        gift->m_Scale = scale;
        gift->m_Object = item;
        gift->SetFloor(m_PFloor);
    }
    if (const Ref<TweenLocalPosition> ride = box->GetComponent<TweenLocalPosition>()) {
        // The boxes take the offsets in turn: with three offsets, counter 4 gives 4 % 3 = 1, the
        // second. The same shift goes on both ends of the ride, so the path moves as a whole.
        const Vector3 shift =
            m_Offsets.empty() ? Vector3(0) : m_Offsets[static_cast<std::size_t>(m_Counter) % m_Offsets.size()];
        ride->from += shift;
        ride->to += shift;
        ride->Reset();
        ride->SetEnabled(true);
    }
    if (gift) {
        const Ref<SceneObject> taken = box;
        // Taking the box off the belt stops the ride, which would otherwise go on pulling at it,
        // and moves the box from the machine to the floor. The listener then removes itself, so
        // later grabs skip this.
        gift->AddEvent(ActionType::Down, Object(),
                       {this,
                        [this, taken] {
                            if (!taken) return;
                            if (const Ref<TweenLocalPosition> ride = taken->GetComponent<TweenLocalPosition>()) {
                                ride->SetEnabled(false);
                            }
                            taken->SetParent(FloorRoot(GetCameraControll(), m_PFloor));
                            if (const Ref<GiftBox> g = taken->GetComponent<GiftBox>()) {
                                g->RemoveEvent(ActionType::Down, Object());
                            }
                        }},
                       kBoxReach);
    }
    // The method is called by its name, which has to match the entry in MESSAGES.
    CallAfter("DisableTrack", kTrackSeconds);
    ++m_Counter;
}

void GiftMashine::AnimateTrack(bool on) {
    if (m_Track) m_Track->SetEnabled(on);
}

void GiftMashine::DisableTrack() {
    AnimateTrack(false);
}

// The bag.

void GiftBag::OnSetup() {
    GravityObject::OnSetup();
    if (!m_InMashinePosition) m_InMashinePosition = Object().Find("MovePosition");
    // The empty look is whatever the bag shows at setup, so the bag has to start out empty.
    if (const Ref<SpriteRenderer> own = Object().GetComponent<SpriteRenderer>()) m_EmptySprite = own->sprite;
    if (const Ref<SceneObject> background = Object().Find("Background")) {
        if (const Ref<SpriteRenderer> back = background->GetComponent<SpriteRenderer>()) {
            m_EmptySpriteBackground = back->sprite;
        }
    }
}

void GiftBag::OnZoneEnter(Collider& other) {
    // A bag that is being held takes nothing in, and the test below also turns away what already
    // lies inside it.
    if (m_Pressed || !m_InMashinePosition) return;
    SceneObject& thing = other.Object();
    if (!GiftMashine::CanWrap(thing) || !thing.GetComponent<InBagPosition>() || thing.IsWithin(Object())) return;
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    const Ref<SceneObject> item = thing;
    gravity->AddEvent(
        ActionType::Up, Object(),
        {this,
         [this, item] {
             if (!item) return;
             if (const Ref<GravityObject> g = item->GetComponent<GravityObject>()) {
                 g->RemoveEvent(ActionType::Up, Object());
             }
             item->ForEach<InteractableObject>([](InteractableObject& each) { each.EnableInteraction(false); });
             item->ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(false); });
             PrepearToMoveToMashine(*item);
         }},
        kReach);
}

void GiftBag::OnZoneExit(Collider& other) {
    if (m_Pressed) return;
    SceneObject& thing = other.Object();
    if (!GiftableGravity(thing)) return;
    thing.GetComponent<GravityObject>()->RemoveEvent(ActionType::Up, Object());
}

void GiftBag::PrepearToMoveToMashine(SceneObject& item) {
    const Ref<SceneObject> thing = item;
    TweenPosition::Begin(item, kSlideSeconds, AboveMouth(item, *m_InMashinePosition), item.Position(),
                         {this,
                          [this, thing] {
                              if (!thing) return;
                              // Counted before MakeBagFull, which plays its sound only for a count
                              // of 1 or less: the first thing in is heard, the second is silent.
                              ++m_Counter;
                              MakeBagFull();
                              MoveToMashine(*thing);
                          }},
                         kEase);
}

void GiftBag::MakeBagFull() {
    if (m_Counter <= 1) PlayGameSound(SoundType::ClothesPick);
    SetSprites(m_FullSprite, m_FullSpriteBackground);
}

void GiftBag::MakeBagEmpty() {
    PlayGameSound(SoundType::DropClothes);
    SetSprites(m_EmptySprite, m_EmptySpriteBackground);
}

void GiftBag::SetSprites(const Asset<Sprite>& bag, const Asset<Sprite>& background) {
    // The two pictures are set independently, and one that is missing leaves the present picture
    // in place.
    if (const Ref<SpriteRenderer> own = Object().GetComponent<SpriteRenderer>(); own && bag) own->sprite = bag;
    if (const Ref<SceneObject> back = Object().Find("Background"); back && background) {
        if (const Ref<SpriteRenderer> renderer = back->GetComponent<SpriteRenderer>()) renderer->sprite = background;
    }
}

void GiftBag::MoveToMashine(SceneObject& item) {
    item.SetParent(Object(), KeepPose::World);
    Vector3 at = item.Position();
    at.z = m_InMashinePosition ? m_InMashinePosition->Position().z : at.z;
    item.SetPosition(at);
    // Taken after the change of parent and before the turn, so these angles are in the bag's
    // space. TakeOut puts them back while the thing is still the bag's child.
    const Vector3 angles = item.LocalAngles();
    const Ref<InBagPosition> pose = item.GetComponent<InBagPosition>();
    const Ref<SceneObject> thing = item;
    TweenLocalPosition::Begin(
        item, kSlideSeconds, pose ? pose->m_Position : Vector3(0),
        {this,
         [thing] {
             if (!thing) return;
             // The thing can be touched again only once it lies in place; its gravity stays off
             // until TakeOut.
             thing->ForEach<InteractableObject>([](InteractableObject& each) { each.EnableInteraction(true); });
         }},
        kEase);
    TweenRotation::Begin(item, kSlideSeconds, pose ? pose->m_Rotation : Vector3(0));
    // A garment packs itself into a bundle in the bag.
    item.SendMessage("EnablePackedObject", true);
    if (const Ref<GravityObject> gravity = item.GetComponent<GravityObject>()) {
        gravity->AddEvent(ActionType::Down, Object(), {this, [this, thing, angles] { TakeOut(thing, angles); }},
                          kTakeReach);
    }
}

void GiftBag::TakeOut(Ref<SceneObject> item, Vector3 angles) {
    if (!item) return;
    // Leftover tweens would pull the thing back towards its packed pose while it is carried away.
    if (const Ref<TweenLocalPosition> slide = item->GetComponent<TweenLocalPosition>()) {
        slide->SetEnabled(false);
        Destroy(Ref<Component>(slide));
    }
    if (const Ref<TweenRotation> turn = item->GetComponent<TweenRotation>()) {
        turn->SetEnabled(false);
        Destroy(Ref<Component>(turn));
    }
    item->SetLocalAngles(angles);
    item->ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(true); });
    item->SetParent(FloorRoot(GetCameraControll(), m_PFloor));
    // The old count decides: 3 to 2 keeps the bag full, 1 to 0 empties it, and a count already at
    // 0 stays there without a sound.
    const int before = m_Counter;
    m_Counter = std::max(m_Counter - 1, 0);
    if (before == 1) MakeBagEmpty();
    if (const Ref<GravityObject> gravity = item->GetComponent<GravityObject>()) {
        gravity->RemoveEvent(ActionType::Down, Object());
    }
}

}  // namespace topsy
