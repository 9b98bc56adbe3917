/*
 * Runs the ice cream play: scoops are picked from pots, stacked on a cone and sprinkled. Holding
 * the picker over a pot for long enough loads it with the pot's colour, and meeting a cone while
 * loaded hands that colour to AddIceCream. The cone's state is m_Count together with the slots
 * listed in order by Init, where the first m_Count slots are the filled ones; a scoop too many
 * topples off. The sprinkler finds the cone below it by a ray and colours the sprinkles of the
 * filled slots.
 */
#include "game/objects/ice_cream.h"

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/instantiate.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/game_tweens.h"

namespace topsy {

void IceCream::Validate() const {
    for (int i = 1; i <= kSlots; ++i) {
        if (!ChildNamed(Object(), std::to_string(i))) throw std::invalid_argument("it needs the slots \"1\" to \"7\"");
    }
    if (m_Colors.empty()) throw std::invalid_argument("it needs colours for its sprinkles");
    if (!m_FallenObject) throw std::invalid_argument("it needs what a toppled scoop becomes");
}

// Lists the numbered slots with their children as sprinkles, so index 0 is slot "1". It does its
// work once, and the methods that use the slots call it first, so they do not depend on OnSetup
// having run.
void IceCream::Init() {
    if (m_Initialized) return;
    m_IceCreamSift.clear();
    for (int i = 1; i <= kSlots; ++i) {
        const Ref<SceneObject> slot = ChildNamed(Object(), std::to_string(i));
        std::vector<Ref<SceneObject>> sprinkles = slot ? slot->Children() : std::vector<Ref<SceneObject>>{};
        m_IceCreamSift.emplace_back(slot, std::move(sprinkles));
    }
    m_Initialized = true;
}

void IceCream::OnSetup() {
    Init();
    if (!m_Collider) {
        const std::vector<Ref<BoxCollider>> boxes = Object().GetComponents<BoxCollider>();
        // The second box on the cone is the one that grows with the scoops.
        if (boxes.size() > 1) m_Collider = boxes[1];
    }
}

bool IceCream::AddIceCream(Color c) {
    Init();
    if (m_Count < kScoops) {
        SceneObject& slot = Slot(m_Count);
        PlaySound(SoundType::WearClothes);
        Puff(ParticleType::ClothesWear, slot.Position(), 2);
        slot.SetActive(true);
        if (const Ref<SpriteRenderer> sprite = slot.GetComponent<SpriteRenderer>()) sprite->color = c;
        ++m_Count;
        if (m_Collider) {
            const Vector2 size = m_Collider->Size();
            // The box grows by 0.12 and its middle rises by half of that, so the lower edge stays
            // put. Three scoops add 0.36 in height and 0.18 in offset.
            m_Collider->SetSize({size.x, size.y + 0.12f});
            m_Collider->SetOffset(m_Collider->Offset() + Vector2(0, 0.06f));
        }
        return true;
    }
    // A full cone still answers true, so the picker loses its scoop: the last slot takes the
    // colour and a copy of it topples, while m_Count stays as it is.
    SceneObject& top = Slot(kSlots - 1);
    if (const Ref<SpriteRenderer> sprite = top.GetComponent<SpriteRenderer>()) sprite->color = c;
    const Ref<SceneObject> scoop = Instantiate(top, {.parent = top.Parent(), .position = top.Position()});
    if (!scoop) return true;
    scoop->name = "Toppling";
    scoop->SetActive(true);
    if (const Ref<ClipPlayer> clips = scoop->GetComponent<ClipPlayer>()) clips->Play();
    StartPausingRoutine(Topple(scoop));
    return true;
}

Routine IceCream::Topple(Ref<SceneObject> scoop) {
    co_await Seconds(0.5f);
    if (!scoop) co_return;
    const Ref<OrderedObject> cone = Object().GetComponent<OrderedObject>();
    const int floor = cone ? cone->GetFloor() : -1;
    const Ref<SceneObject> toppled = scoop;
    // The scoop drops to the cone's height in 0.15 seconds and is then replaced by a copy of
    // m_FallenObject. That copy hangs under the floor's root and not the cone, so it does not
    // travel with the cone.
    TweenPositionY::Begin(
        *scoop, 0.15f, scoop->Position().y, Object().Position().y, 0, false, UITweener::Method::EaseIn,
        {this,
         [this, toppled] {
             if (!toppled) return;
             const Vector3 at = toppled->Position();
             Ref<SceneObject> root;
             if (const Ref<OrderedObject> ordered = Object().GetComponent<OrderedObject>())
                 root = FloorRootOf(*ordered);
             const Ref<SceneObject> fallen =
                 Instantiate(m_FallenObject, {.parent = root, .position = at, .rotation = Quaternion(1, 0, 0, 0)});
             if (fallen) {
                 fallen->name = "Fallen";
                 fallen->SetActive(true);
             }
             Destroy(toppled);
             PlaySound(SoundType::WearClothes);
             Puff(ParticleType::ClothesWear, at, 2);
         }},
        floor);
}

void IceCream::AddSift(Color c) {
    Init();
    // A colour with four zero parts asks for a random one from m_Colors for each sprinkle. Opaque
    // black, 0, 0, 0, 1, still counts as a colour of its own.
    const bool own = c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0;
    for (int i = 0; i < m_Count; ++i) {
        for (const Ref<SceneObject>& sprinkle : m_IceCreamSift[static_cast<std::size_t>(i)].second) {
            if (!sprinkle) continue;
            sprinkle->SetActive(true);
            const Ref<SpriteRenderer> sprite = sprinkle->GetComponent<SpriteRenderer>();
            if (!sprite) continue;
            sprite->color =
                own || m_Colors.empty()
                    ? c
                    : m_Colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_Colors.size())))];
        }
    }
    if (m_Count > 0) PlaySound(SoundType::Bling);
}

void IceCream::RemoveIceCream() {
    Init();
    for (int i = 0; i < m_Count; ++i) Slot(i).SetActive(false);
}

void IceCream::RemoveSift() {
    Init();
    for (int i = 0; i < m_Count; ++i) {
        for (const Ref<SceneObject>& sprinkle : m_IceCreamSift[static_cast<std::size_t>(i)].second) {
            if (sprinkle) sprinkle->SetActive(false);
        }
    }
}

void IceCreamPicker::OnSetup() {
    GravityObject::OnSetup();
    if (const Ref<SceneObject> anim = ChildNamed(Object(), "Anim")) {
        m_Animator = anim->GetComponent<Animator>();
        if (const Ref<SceneObject> ice = ChildNamed(*anim, "IceCream"))
            m_IceSprite = ice->GetComponent<SpriteRenderer>();
    }
}

void IceCreamPicker::ProcessMovement(Vector3 mousePosition) {
    if (!m_CanDrag) return;
    Vector3 target = WorldPointOf(mousePosition) - m_StartDragOffset;
    if (m_CanOrderWhileDragging) target = GetOrderedPosition(target, ZLayer::Selected, m_PFloor);
    const Vector3 here = Object().Position();
    const Vector3 along = target - here;
    const float step = m_Speed * Time::Delta();
    // With 5 to go and a step of 0.2 the picker covers 0.04 of the way. The last bit lands exactly
    // on the target, and a length of zero never reaches the division.
    const float length = glm::length(along);
    Object().SetPosition(length <= step || length == 0 ? target : here + along * (step / length));
}

Ref<IceCreamPot> IceCreamPicker::GetNearestIce() {
    // Pots that no longer exist are dropped first, as the loop reads their positions.
    std::erase_if(m_Triggers, [](const auto& entry) { return !entry.first; });
    Ref<IceCreamPot> nearest;
    float best = 0;
    const Vector3 here = Object().Position();
    for (const auto& [pot, seconds] : m_Triggers) {
        const float distance = glm::length(pot->Object().Position() - here);
        if (nearest && distance >= best) continue;
        nearest = pot;
        best = distance;
    }
    return nearest;
}

void IceCreamPicker::ActionStay(Vector3 mousePosition) {
    ProcessMovement(mousePosition);
    const Ref<IceCreamPot> pot = GetNearestIce();
    if (!pot) return;
    const auto entry = std::ranges::find_if(m_Triggers, [&](const auto& each) { return each.first == pot; });
    if (m_Picked) {
        // While the picker is loaded the pot's time is held at zero, so once the scoop is put down
        // the wait starts afresh.
        entry->second = 0;
        return;
    }
    // Only the nearest pot gains time. After the pick its entry goes, and OnZoneEnter has to list
    // the pot again before it can give another scoop.
    entry->second += Time::Delta();
    if (entry->second <= kPickSeconds) return;
    if (const Ref<ObjectColor> flavour = pot->Object().GetComponent<ObjectColor>()) SetColor(flavour->m_Color);
    StartPausingRoutine(DecreaseSpeed());
    if (m_Animator) m_Animator->SetTrigger("Pick");
    m_Picked = true;
    m_Triggers.erase(entry);
    PlaySound(SoundType::PickIceCream);
}

void IceCreamPicker::SetColor(Color c) {
    if (m_IceSprite) m_IceSprite->color = c;
}

Routine IceCreamPicker::DecreaseSpeed() {
    m_Speed = kSlowSpeed;
    co_await Seconds(1);
    m_Speed = kFastSpeed;
}

void IceCreamPicker::OnZoneEnter(Collider& other) {
    if (!m_Pressed) return;
    SceneObject& thing = other.Object();
    if (const Ref<IceCreamPot> pot = thing.GetComponent<IceCreamPot>(); pot && !m_Picked) {
        if (std::ranges::find_if(m_Triggers, [&](const auto& each) { return each.first == pot; }) == m_Triggers.end())
            m_Triggers.emplace_back(pot, 0.0f);
    }
    if (const Ref<IceCream> cone = thing.GetComponent<IceCream>(); cone && m_Picked) {
        const Color flavour = m_IceSprite ? m_IceSprite->color : Color{1, 1, 1, 1};
        if (cone->AddIceCream(flavour)) {
            if (m_Animator) m_Animator->SetTrigger("Put");
            m_Picked = false;
        }
    }
}

void IceCreamPicker::OnZoneStay(Collider& other) {
    // Offers a thing already inside the zone again after about half a second of stay calls.
    // Without this, a cone touched before the picker was loaded would have to be left and entered
    // anew.
    if (m_TimerCollider < 0) {
        OnZoneEnter(other);
        m_TimerCollider = 0.5f;
    } else {
        m_TimerCollider -= Time::kPhysicsStep;
    }
}

void IceCreamPicker::OnZoneExit(Collider& other) {
    if (!m_Pressed) return;
    if (const Ref<IceCreamPot> pot = other.Object().GetComponent<IceCreamPot>())
        std::erase_if(m_Triggers, [&](const auto& each) { return each.first == pot; });
}

Ref<SceneObject> IceCreamInstanceCreator::CreateInstance() {
    const Ref<SceneObject> copy = ObjectInstanceCreator::CreateInstance();
    if (!copy) return copy;
    if (const Ref<IceCream> cone = copy->GetComponent<IceCream>()) {
        cone->Init();
        cone->RemoveIceCream();
        cone->RemoveSift();
        // The count is cleared last, because both removals go through the first m_Count slots
        // only.
        cone->m_Count = 0;
    }
    copy->name = "stay";
    return copy;
}

void Sift::ActionStay(Vector3 mousePosition) {
    ProcessMovement(mousePosition);
    const Vector3 emitter = m_Particles ? m_Particles->Object().Position() : Object().Position();
    const RayHit hit = Physics::Raycast(Vector2(emitter) - Vector2(0, 0.25f), {0, -1}, 0.5f, m_MaskWater);
    if (!hit) return;
    const Ref<IceCream> cone = hit.Object()->GetComponentUpward<IceCream>();
    // Staying over one cone sprinkles it once. Moving straight to another cone spends one call
    // clearing the flag, and the next call sprinkles it. A ray that meets nothing returns above
    // and leaves the flag alone.
    if (cone && !m_SiftAdded) {
        cone->AddSift(m_Color);
        m_SiftAdded = true;
        m_LastHit = cone;
    }
    if (m_LastHit != cone || !cone) m_SiftAdded = false;
}

}  // namespace topsy
