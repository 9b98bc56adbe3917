/*
 * Runs a clothes rail, its hangers, the garments on them and a sliding set of logos. A garment on
 * a rail passes its presses to its hanger, which slides along the line between the rail's ends
 * while the rail pushes the neighbours aside. Pulling far enough from the rail tears the garment
 * off, and the press carries on as an ordinary drag; releasing it over a character dresses the
 * character. The links m_Parent and m_SnapObject decide which path a press takes, so hanging and
 * tearing off must change both together.
 */
#include "game/objects/clothes_rack.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/log.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/characters/character.h"
#include "game/core/characters/clothes_manager.h"
#include "game/core/input/input_process.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

namespace {

constexpr Color kClear{0, 0, 0, 0};

// Without a main camera the input comes back unchanged, so the caller then works in screen units.
Vector3 WorldPoint(Vector3 mousePosition) {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->ScreenToWorld(Vector2(mousePosition)) : mousePosition;
}

void SetGravityDrag(ClothesSnapper* garment, bool canDrag) {
    if (!garment) return;
    garment->Object().ForEach<GravityObject>([&](GravityObject& g) { g.m_CanDrag = canDrag; });
}

}  // namespace

// The rail.

Vector3 ClothesHolderLine::Start() const {
    // A missing end marker falls back to the rail's own position. With both missing the rail has
    // no length, and GetPointFactor answers 0 for any point.
    return m_HolderStart ? m_HolderStart->Position() : Object().Position();
}

Vector3 ClothesHolderLine::End() const {
    return m_HolderEnd ? m_HolderEnd->Position() : Object().Position();
}

void ClothesHolderLine::OnSetup() {
    for (int i = 0; i < static_cast<int>(m_Holders.size()); ++i) {
        const Ref<ClothesSnapperHolder> hanger = m_Holders[static_cast<std::size_t>(i)];
        if (!hanger) continue;
        // This back link marks the hanger as being on a rail; RailHanger, Hang and ActionStay all
        // branch on it. Place then moves the hanger onto the line, within the range its index
        // allows.
        hanger->m_Parent = this;
        Place(i, FactorOf(i));
    }
    if (!m_Audio) m_Audio = Object().GetComponent<AudioSource>();
}

float ClothesHolderLine::FactorOf(int i) const {
    const Ref<ClothesSnapperHolder> hanger = m_Holders[static_cast<std::size_t>(i)];
    return hanger ? GetPointFactor(Start(), End(), hanger->Object().Position()) : 0;
}

void ClothesHolderLine::Place(int i, float factor) {
    if (const Ref<ClothesSnapperHolder> hanger = m_Holders[static_cast<std::size_t>(i)]) {
        SetPointFactor(Start(), End(), hanger->Object(), factor, i);
    }
}

// Index 0 lies nearest to B, and each hanger keeps room for the others on both sides. With 5
// hangers and a spacing of 0.1, hanger 0 may stand from 0.5 to 1 and hanger 4 from 0.1 to 0.6.
// Once the count times the spacing exceeds 1, low is greater than high, a case in which std::clamp
// has undefined behaviour.
void ClothesHolderLine::SetPointFactor(Vector3 A, Vector3 B, SceneObject& P, float factor, int i) {
    const float count = static_cast<float>(m_Holders.size());
    const float low = (count - static_cast<float>(i)) * kSpacing;
    const float high = 1 - static_cast<float>(i) * kSpacing;
    const float f = ClampLowFirst(std::clamp(factor, 0.0f, 1.0f), low, high);
    P.SetPosition(A + (B - A) * f);
}

// Projects P onto the line from A to B in x and y only; depth plays no part. For A (0, 0), B (10,
// 0) and P (3, 4) the dot product is 30 and the squared length 100, so the factor is 0.3.
float ClothesHolderLine::GetPointFactor(Vector3 A, Vector3 B, Vector3 P) {
    const Vector2 ab = Vector2(B - A);
    const float length = glm::dot(ab, ab);
    if (length <= 0) return 0;
    return std::clamp(glm::dot(Vector2(P - A), ab) / length, 0.0f, 1.0f);
}

void ClothesHolderLine::CalcOtherClothes() {
    if (!m_CurrentlyDragging) return;
    const int count = static_cast<int>(m_Holders.size());
    const auto found = std::ranges::find(m_Holders, m_CurrentlyDragging);
    const int k = found == m_Holders.end() ? 0 : static_cast<int>(found - m_Holders.begin());
    // The list must not be empty from here on, as k is then 0 and Place would index past its end.
    if (count == 0) return;
    Place(k, FactorOf(k));
    // Pushes run outward from the dragged hanger. Place moves a neighbour and the next round reads
    // its new position, so a push travels on: with a spacing of 0.1, a hanger at 0.75 moves the
    // next from 0.8 to 0.85, and that one moves the next from 0.9 to 0.95. The second loop does
    // the same towards the start.
    for (int j = k; j >= 1; --j) {
        const float f = FactorOf(j) + kSpacing;
        if (f >= FactorOf(j - 1)) Place(j - 1, f);
    }
    for (int j = k; j <= count - 2; ++j) {
        const float f = FactorOf(j) - kSpacing;
        if (f <= FactorOf(j + 1)) Place(j + 1, f);
    }
}

// Moves the volume towards the given value by at most one step a call. A gap smaller than the step
// is closed exactly, so the volume does not swing around its target.
void ClothesHolderLine::SoundVolume(float deltaMagnitude) {
    if (!m_Audio) return;
    const float volume = m_Audio->Volume();
    const float step = kVolumeSpeed * Time::Delta();
    m_Audio->SetVolume(std::abs(deltaMagnitude - volume) <= step ? deltaMagnitude
                                                                 : volume + (deltaMagnitude > volume ? step : -step));
}

// The hanger.

void ClothesSnapperHolder::OnSetup() {
    // The holder's own start step would hang the garment with a glide; a hanger hangs it at once.
    InteractableObject::OnSetup();
    if (m_CanOrder && m_DontUseGravityOnStart) OrderObject(ZLayer::Idle);
    // A hanger takes no depth from its feet, but what it holds belongs to its floor.
    if (m_PFloor < 0) FindFloor(Object().Position());
    if (m_SnapObject) {
        Snapper& item = *m_SnapObject;
        // The garment is hung from the start, so its trigger count is raised by hand here; TearOff
        // lowers it again by one.
        item.SetInTrigger(item.GetInTrigger() + 1);
        FastSnap(item);
        item.AddEvent(ActionType::Up, Object(),
                      {this,
                       [this] {
                           // Releasing the garment while it still belongs to this hanger hangs it
                           // again, this time with the gliding move and the sound.
                           if (m_SnapObject) SnapDelegate(*m_SnapObject, true);
                       }},
                      kReach);
    }
    EnableOrder(false);
}

Vector3 ClothesSnapperHolder::GetClosetPoint(Vector3 A, Vector3 B, Vector3 P) {
    return A + (B - A) * ClothesHolderLine::GetPointFactor(A, B, P);
}

// Stores where on the hanger the pointer took hold, without depth. ActionStay subtracts it so that
// the hanger does not jump to the pointer. It reads m_LastPosition, which must be set first.
void ClothesSnapperHolder::StartPosition() {
    const Vector3 offset = WorldPoint(m_LastPosition) - Object().Position();
    m_DragStartPosition = {offset.x, offset.y, 0};
}

// Puts the centre given by ObjectBottom, or else the object's origin, at the hanger. With the
// hanger at (2, 5, 0), a centre of (0, 1, 0) and no offset, the object goes to (2, 4, -0.1). As a
// child of the hanger it then slides along with it.
void ClothesSnapperHolder::InstantMoveToHolder(SceneObject& g, Vector3 offset) {
    const ObjectBottom* bottom = g.GetComponent<ObjectBottom>().Get();
    Vector3 at = Object().Position() - (bottom ? bottom->m_Center : Vector3(0)) + offset;
    at.z -= 0.1f;
    g.SetPosition(at);
    g.SetParent(Object());
}

void ClothesSnapperHolder::FastSnap(Snapper& go) {
    Hang(go, true, false);
}

void ClothesSnapperHolder::SnapDelegate(Snapper& go, bool withsound) {
    Hang(go, false, withsound);
}

// Both ways of hanging end here and differ only in the move and in what a later press does.
// Gravity goes off so that the garment does not fall, and on a rail its own dragging goes off too,
// so that a press moves the hanger instead.
void ClothesSnapperHolder::Hang(Snapper& go, bool instant, bool withsound) {
    SceneObject& thing = go.Object();
    thing.ForEach<GravityObject>([](GravityObject& g) { g.EnableGravity(false); });
    ClothesSnapper* garment = thing.GetComponent<ClothesSnapper>().Get();
    if (m_Parent) SetGravityDrag(garment, false);
    go.EnableOrder(false);
    if (m_PFloor >= 0) {
        // Inactive children are included, so parts that are hidden now have the right floor when
        // they are shown later.
        for (const Ref<OrderedObject>& ordered : thing.GetComponentsInTree<OrderedObject>(Include::InactiveToo)) {
            ordered->SetFloor(m_PFloor);
        }
    }
    m_HoldingObject = true;
    if (instant) {
        InstantMoveToHolder(thing, go.m_Offset + m_MyOffset);
    } else {
        MoveToHolder(thing, go.m_Offset + m_MyOffset, withsound);
    }
    const Ref<Snapper> item = go;
    // On a rail a hanging garment is pulled off by the slide's tear, as at the start; elsewhere a press takes it.
    const bool keep = instant || m_Parent;
    // Taking the old press handler off first lets a garment that is hung again on the same hanger
    // start with a fresh one, holding the current value of keep.
    go.RemoveEvent(ActionType::Down, Object());
    go.AddEvent(ActionType::Down, Object(),
                {this,
                 [this, item, keep] {
                     if (!item) return;
                     item->EnableOrder(true);
                     m_HoldingObject = false;
                     if (keep) return;
                     LetGo(*item);
                 }},
                kReach);
    m_SnapObject = go;
    go.m_Parent = this;
    // A hanging garment shows its unfolded look.
    if (garment) garment->EnablePackedObject(false);
}

namespace {

/// A garment that hangs on another holder is that holder's business: sliding it past a free hanger neither offers it
/// a new place nor takes it off its own.
bool HangsElsewhere(const SceneObject& garment, const SnapperHolder& holder) {
    const Ref<ClothesSnapper> clothes = garment.GetComponent<ClothesSnapper>();
    return clothes && clothes->m_Parent && clothes->m_Parent != holder;
}

}  // namespace

void ClothesSnapperHolder::OnZoneEnter(Collider& c) {
    // A hanger takes a garment only while it has none.
    if (m_SnapObject || HangsElsewhere(c.Object(), *this)) return;
    SnapperHolder::OnZoneEnter(c);
}

void ClothesSnapperHolder::OnZoneExit(Collider& c) {
    if (!c.Object().GetComponent<ClothesSnapper>() || HangsElsewhere(c.Object(), *this)) return;
    SnapperHolder::OnZoneExit(c);
}

void ClothesSnapperHolder::ActionDown(Vector3 mousePosition) {
    SnapperHolder::ActionDown(mousePosition);
    static constexpr SoundType kRacks[] = {SoundType::Rack1, SoundType::Rack2, SoundType::Rack3, SoundType::Rack4};
    PlayGameSound(kRacks[Random::Range(0, 4)]);
    // Must come before StartPosition, which measures the grab from this point.
    m_LastPosition = mousePosition;
    StartPosition();
    if (m_Parent && m_Parent->m_Audio) {
        AudioSource& audio = *m_Parent->m_Audio;
        // The slide sound starts silent, and SoundVolume raises it only as the pointer moves. The
        // random starting point in the clip keeps repeated slides from sounding alike. ActionUp
        // disables the source, so it has to be enabled before it plays.
        audio.SetVolume(0);
        audio.SetEnabled(true);
        audio.Play();
        if (const Asset<AudioClip>& clip = audio.GetClip()) audio.SetTime(Random::Range(0.0f, clip->Length()));
    }
}

void ClothesSnapperHolder::ActionUp(Vector3 mousePosition) {
    SnapperHolder::ActionUp(mousePosition);
    if (m_Parent && m_Parent->m_Audio) m_Parent->m_Audio->SetEnabled(false);
}

void ClothesSnapperHolder::ActionStay(Vector3 mousePosition) {
    if (!Object().GetComponent<MovingObject>() || !m_Parent) return;
    // Where the hanger would be if it followed the pointer freely. Its distance from the nearest
    // point on the rail, in x and y, decides between sliding and tearing off; an empty hanger just
    // slides.
    const Vector3 wanted = WorldPoint(mousePosition) - m_DragStartPosition;
    const Vector3 start = m_Parent->Start(), end = m_Parent->End();
    Vector3 railPoint = GetClosetPoint(start, end, wanted);
    // Has to be set before CalcOtherClothes, which does nothing without it.
    m_Parent->m_CurrentlyDragging = this;
    if (m_SnapObject && glm::length(Vector2(wanted - railPoint)) > kTearDistance) {
        TearOff(mousePosition);
        return;
    }
    // The garment's own dragging would work against the slide. ClothesSnapper::ActionUp or TearOff
    // switches it back on.
    if (m_SnapObject) m_SnapObject->Object().ForEach<GravityObject>([](GravityObject& g) { g.SetEnabled(false); });
    // The rail point has a depth worked out from the rail's ends; the hanger keeps its own.
    railPoint.z = Object().Position().z;
    Object().SetPosition(railPoint);
    m_Parent->CalcOtherClothes();
    // Loudness follows how far the pointer went since the previous call, so m_LastPosition may
    // only be updated afterwards.
    m_Parent->SoundVolume(glm::length(Vector2(mousePosition - m_LastPosition)));
    m_LastPosition = mousePosition;
}

// Needs a garment on the hanger, which ActionStay has checked. The local reference keeps hold of
// it after m_SnapObject is cleared.
void ClothesSnapperHolder::TearOff(Vector3 mousePosition) {
    const Ref<Snapper> item = m_SnapObject;
    ClothesSnapper* garment = item->Object().GetComponent<ClothesSnapper>().Get();
    // Undoes what hanging and sliding changed: the pick settings return to those saved at setup,
    // and dragging is switched on again. The other half of a costume gets the same treatment.
    const auto restore = [](ClothesSnapper* g) {
        if (!g) return;
        g->Object().ForEach<GravityObject>([&](GravityObject& gravity) {
            gravity.m_LockPickPosition = g->m_InitLockPick;
            gravity.m_PickOffset = g->m_InitPickOffset;
            gravity.SetEnabled(true);
            gravity.m_CanDrag = true;
        });
    };
    restore(garment);
    if (garment && garment->m_Costume) restore(garment->m_Costume.Get());
    // Ends the hanger's own press and its slide sound before the garment takes the press over.
    ActionUp(mousePosition);
    // With both handlers gone, a later press or release of the garment no longer calls back to
    // this hanger.
    item->RemoveEvent(ActionType::Up, Object());
    item->RemoveEvent(ActionType::Down, Object());
    // RailHanger must find nothing before the press is handed on below; otherwise the garment
    // would send it straight back to the hanger.
    item->m_Parent = nullptr;
    item->SetInTrigger(item->GetInTrigger() - 1);
    m_SnapObject = nullptr;
    m_HoldingObject = false;
    // Out of the hanger's tree, the garment no longer moves when the hanger slides.
    if (const Ref<SceneObject> root = FloorRoot()) item->Object().SetParent(root);
    // The player is still holding on, so the running press passes to the garment without a new
    // touch.
    if (App::Instance && App::Instance->m_Inputs) App::Instance->m_Inputs->ForceObjectDown(item->Object());
}

// The garment.

void ClothesSnapper::OnSetup() {
    Snapper::OnSetup();
    m_AutoDestructExtraEvent = false;
    m_PackedObject = Object().Find("ClothesPacked");
    if (!m_PackedObject) throw std::runtime_error("a garment needs its packed look, \"ClothesPacked\"");
    m_LogoPositions = Object().Find("LogoPositions");
    m_Parts = Object().Find("Parts");
    if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>()) {
        // On landing the garment stops falling and switches to its packed look.
        gravity->m_HitGroundDelegate = {
            this, [this] {
                Object().ForEach<GravityObject>([](GravityObject& g) { g.SetFalling(false); });
                EnablePackedObject(true);
            }};
        // Kept because a press on a rail overwrites both values; TearOff and the ordinary drag
        // restore from here.
        m_InitLockPick = gravity->m_LockPickPosition;
        m_InitPickOffset = gravity->m_PickOffset;
    }
    if (const ClothesManager* clothes = ClothesManager::Get()) {
        // The object's name is the key. Without a record the garment still works on the rack, but
        // ApplyClothes skips putting it on.
        m_Parameters = clothes->GetParameters(Object().name);
        if (!m_Parameters) Log::Error("the garment \"" + Object().name + "\" has no record in the clothes catalogue");
    }
    if (m_LogoPositions) {
        if (const Ref<ClothesMashineLogos> logos = m_LogoPositions->GetComponent<ClothesMashineLogos>()) {
            // Here -1 means that no logo is chosen; SwitchLogo then has none to slide out.
            logos->m_Index = -1;
        }
    }
}

// Answers null for a garment that hangs nowhere, on another kind of holder, or on a hanger without
// a rail. The press handlers then treat it as an ordinary object.
ClothesSnapperHolder* ClothesSnapper::RailHanger() const {
    if (!m_Parent) return nullptr;
    auto* hanger = dynamic_cast<ClothesSnapperHolder*>(m_Parent.Get());
    return hanger && hanger->m_Parent ? hanger : nullptr;
}

void ClothesSnapper::SetLayerRecursively(SceneObject& obj, int newLayer) {
    obj.SetLayer(newLayer);
    for (const Ref<SceneObject>& child : obj.Children()) SetLayerRecursively(*child, newLayer);
}

// Switches between two exclusive looks. Packed shows the ClothesPacked child and uses the box
// colliders; unpacked shows the garment's own sprite, parts and logos and uses the polygon
// colliders.
void ClothesSnapper::EnablePackedObject(bool value) {
    if (m_LogoPositions) m_LogoPositions->SetActive(!value);
    // Covers a call that arrives before OnSetup has filled the field.
    if (!m_PackedObject) m_PackedObject = Object().Find("ClothesPacked");
    if (m_PackedObject) m_PackedObject->SetActive(value);
    if (const Ref<SpriteRenderer> own = Object().GetComponent<SpriteRenderer>()) own->SetEnabled(!value);
    for (const Ref<Collider>& collider : Object().GetComponents<Collider>()) {
        if (collider->Type().Is("PolygonCollider")) collider->SetEnabled(!value);
        if (collider->Type().Is("BoxCollider")) collider->SetEnabled(value);
    }
    if (m_Parts) m_Parts->SetActive(!value);
    if (const Ref<SceneObject> costume = Object().Find("CostumeParts")) costume->SetActive(!value);
}

void ClothesSnapper::ActionDown(Vector3 mousePosition) {
    // A garment with a costume parent acts as part of it, so the parent handles the whole press.
    if (m_CostumeParent) {
        m_CostumeParent->ActionDown(mousePosition);
        return;
    }
    ClothesSnapperHolder* hanger = RailHanger();
    const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>();
    if (hanger) {
        hanger->m_LastPosition = mousePosition;
        hanger->StartPosition();
        if (gravity) {
            gravity->m_LockPickPosition = false;
            gravity->m_PickOffset = Vector3(0);
        }
    }
    SetLayerRecursively(Object(), 0);
    EnablePackedObject(false);
    // The base handler is skipped on a rail, as it is the hanger that moves and not the garment.
    if (hanger) {
        hanger->ActionDown(mousePosition);
        return;
    }
    if (gravity) gravity->m_PickOffset = m_InitPickOffset;
    Snapper::ActionDown(mousePosition);
}

void ClothesSnapper::ActionStay(Vector3 mousePosition) {
    if (m_CostumeParent) {
        m_CostumeParent->ActionStay(mousePosition);
        return;
    }
    // Asked anew on every call, because TearOff can clear the link in the middle of a press; later
    // calls then fall through to the ordinary drag.
    if (ClothesSnapperHolder* hanger = RailHanger()) {
        hanger->ActionStay(mousePosition);
        return;
    }
    if (const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>())
        gravity->m_PickOffset = m_InitPickOffset;
    Snapper::ActionStay(mousePosition);
}

void ClothesSnapper::ActionUp(Vector3 mousePosition) {
    if (m_CostumeParent) {
        m_CostumeParent->ActionUp(mousePosition);
        return;
    }
    if (ClothesSnapperHolder* hanger = RailHanger()) {
        hanger->ActionUp(mousePosition);
        // The slide switched the garment's own dragging off; it comes back for the next press.
        Object().ForEach<GravityObject>([](GravityObject& g) { g.SetEnabled(true); });
        return;
    }
    Snapper::ActionUp(mousePosition);
    const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>();
    // A garment still under gravity after the release loses its polygon colliders. The box
    // colliders come on when it lands and EnablePackedObject(true) runs.
    if (gravity && gravity->m_UseGravity) {
        for (const Ref<Collider>& collider : Object().GetComponents<Collider>()) {
            if (collider->Type().Is("PolygonCollider")) collider->SetEnabled(false);
        }
    }
}

void ClothesSnapper::OnZoneEnter(Collider& other) {
    const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>();
    if (!gravity || !gravity->m_IsDraggable) return;
    const Ref<Character> character = other.Object().GetComponent<Character>();
    if (!character) return;
    // Entering a character's zone only prepares the dressing, which happens on release. The
    // handler is tied to that character, so OnZoneExit can take it off again, and it checks that
    // the character still exists.
    AddEvent(ActionType::Up, character->Object(),
             {this,
              [this, character] {
                  if (character) ApplyClothes(character.Get());
              }},
             kDressReach);
}

void ClothesSnapper::OnZoneExit(Collider& other) {
    const Ref<GravityObject> gravity = Object().GetComponent<GravityObject>();
    if (!gravity || !gravity->m_IsDraggable) return;
    if (const Ref<Character> character = other.Object().GetComponent<Character>()) {
        RemoveEvent(ActionType::Up, character->Object());
    }
}

// Puts on the other half of a costume first, then this garment. The expression, sound and
// particles follow even when no record was found.
void ClothesSnapper::ApplyClothes(Character* c) {
    m_CostumeParent = nullptr;
    if (!c) return;
    if (const Ref<ClothesSnapper> half = m_Costume) {
        if (const Ref<SceneObject> parts = Object().Find("CostumeParts")) Destroy(parts);
        half->Object().SetActive(true);
        // The half may have no record yet, so it is looked up now by the half's own name.
        if (!half->m_Parameters) {
            if (const ClothesManager* clothes = ClothesManager::Get()) {
                half->m_Parameters = clothes->GetParameters(half->Object().name);
            }
        }
        if (half->m_Parameters) c->ApplyClothes(half->Object(), *half->m_Parameters);
        // Both links are cut, so from now on the two halves answer presses separately.
        half->m_CostumeParent = nullptr;
        m_Costume = nullptr;
    }
    if (m_Parameters) {
        c->ApplyClothes(Object(), *m_Parameters);
        if (m_LogoPositions) {
            if (const Ref<ClothesMashineLogos> logos = m_LogoPositions->GetComponent<ClothesMashineLogos>()) {
                c->ApplyLogo(*m_Parameters, logos->m_Index);
            }
        }
    }
    c->PlayFacialExpression(m_Emotion, kClear);
    PlayGameSound(SoundType::WearClothes);
    if (App::Instance && App::Instance->m_Particles) {
        App::Instance->m_Particles->CreateParticle(ParticleType::ClothesWear,
                                                   Object().Position() + Vector3(0, 0.8f, -0.2f), 2);
    }
}

// The logo set and carousel.

void ClothesMashineLogos::OnSetup() {
    // The order of the children is the order of the logos, and m_Index counts in it.
    m_Logos = Object().Children();
    if (const Ref<SceneObject> parent = Object().Parent()) m_Shirts = parent->Find("Shirts");
}

void ClothesMashineLogos::SwitchLogo(int step) {
    const int count = static_cast<int>(m_Logos.size());
    if (count == 0 || step == 0) return;
    const float direction = step > 0 ? 1.0f : -1.0f;
    if (m_Index >= 0 && m_Index < count) {
        if (const Ref<SceneObject> leaving = m_Logos[static_cast<std::size_t>(m_Index)]) {
            const Ref<SceneObject> gone = leaving;
            TweenLocalPosition::Begin(*leaving, kSlideSeconds, Vector3(direction * kSlide, 0, 0),
                                      {this,
                                       [this, gone] {
                                           // Unless it has come round again meanwhile.
                                           if (gone && m_Logos[static_cast<std::size_t>(m_Index)] != gone) {
                                               gone->SetActive(false);
                                           }
                                       }},
                                      UITweener::Method::Linear)
                .from = Vector3(0);
        }
    }
    // The remainder of a negative number is negative in C++, so the count is added first. With 5
    // logos, going from 0 by -1 turns the step into 4 and gives index 4; going from 4 by 1 gives 5
    // % 5 = 0.
    int wrapped = step;
    if (m_Index + wrapped < 0) wrapped += count;
    m_Index = (m_Index + wrapped) % count;
    if (m_Shirts) TweenUVOffset::Begin(*m_Shirts, kShirtsSeconds, step > 0 ? -1.0f : 1.0f, 0);
    if (const Ref<SceneObject> coming = m_Logos[static_cast<std::size_t>(m_Index)]) {
        coming->SetActive(true);
        // The tween writes nothing until its delay has passed, so the logo is put at its starting
        // point here; otherwise it would show at its previous place during the wait.
        coming->SetLocalPosition({-direction * kSlide, 0, 0});
        TweenLocalPosition& slide =
            TweenLocalPosition::Begin(*coming, kSlideSeconds, Vector3(0), nullptr, UITweener::Method::Linear);
        slide.from = Vector3(-direction * kSlide, 0, 0);
        slide.delay = kSlideSeconds;
    }
}

}  // namespace topsy
