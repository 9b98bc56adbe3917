/*
 * Covers making and baking a pizza, and a separate oven for burgers. A pin moved over the dough
 * builds up rolling time until the lump gives way to its "Pizza" child; from then on toppings may
 * be mounted on it. Logs let go at the fire raise its multiplier, which sinks again with time, and
 * the rack reads that multiplier each frame to decide whether it bakes. Baking means setting
 * m_Eatable on the held food, which also serves as the mark that its crust has already begun to
 * brown. The burger oven needs no fire and cooks food as soon as it enters.
 */
#include "game/objects/pizza_oven.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/feeding.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/game_tweens.h"
#include "game/objects/dispensers.h"

namespace topsy {

void Dough::Validate() const {
    if (!ChildNamed(Object(), "Pizza")) throw std::invalid_argument("it needs a child \"Pizza\"");
}

// False for good once rolled. A lump without a dispenser component can be rolled right away; one
// with it must first be a taken copy, marked by m_Dublicated.
bool Dough::CanRoll() const {
    if (m_Rolled) return false;
    // A lump still on its display is not rolled.
    const Ref<ObjectInstanceCreator> dispenser = Object().GetComponent<ObjectInstanceCreator>();
    return !dispenser || dispenser->m_Dublicated;
}

void Dough::OnZoneEnter(Collider& other) {
    if (!CanRoll()) return;
    // Only the pin matters: the counter or a topping touched later must not make the dough forget it.
    const Ref<RollingPin> pin = other.Object().GetComponent<RollingPin>();
    if (!pin) return;
    m_Pin = pin;
    m_Pin->Dust(true);
}

// Leaving does not clear m_Timer, so rolling done in several goes adds up.
void Dough::OnZoneExit(Collider& other) {
    if (!CanRoll() || !m_Pin || &other.Object() != &m_Pin->Object()) return;
    m_Pin->Dust(false);
    m_Pin = nullptr;
}

void Dough::OnFrame() {
    if (!m_Pin || !CanRoll()) return;
    const Vector3 pin = m_Pin->Object().Position();
    // A frame counts only when the pin is at least 0.05 units from where it last counted, so a
    // resting pin adds nothing and slow movement still adds up. At 60 frames a second, 1.3 s takes
    // about 78 counted frames, or at least some 3.9 units of rolling.
    if (glm::length(pin - m_LastPosition) >= kStroke) {
        m_LastPosition = pin;
        m_Timer += Time::Delta();
    }
    if (m_Timer > kRollSeconds) Roll();
}

void Dough::Roll() {
    SceneObject& dough = Object();
    if (const Ref<TweenSpriteColor> tint = dough.GetComponent<TweenSpriteColor>()) tint->SetEnabled(true);
    if (const Ref<SpriteRenderer> lump = dough.GetComponent<SpriteRenderer>()) lump->SetEnabled(false);
    if (const Ref<SceneObject> pizza = ChildNamed(dough, "Pizza")) pizza->SetActive(true);
    // This both stops further rolling and lets PizzaPart accept the base.
    m_Rolled = true;
    // The base is a child of the lump and would otherwise be stretched by the lump's scale.
    dough.SetLocalScale(Vector3(1));
    if (m_Pin) m_Pin->Dust(false);
    if (const Ref<SceneObject> puff = ChildNamed(dough, "Particle_Puff")) puff->SetActive(true);
    PlaySound(SoundType::Bling);
}

void RollingPin::OnSetup() {
    GravityObject::OnSetup();
    if (!m_Particle) {
        if (const Ref<SceneObject> dust = ChildNamed(Object(), "Particle"))
            m_Particle = dust->GetComponent<ParticleSystem>();
    }
    Dust(false);
}

void RollingPin::Dust(bool on) const {
    if (m_Particle) m_Particle->SetEmission(on);
}

void RollingPin::ActionUp(Vector3 mousePosition) {
    GravityObject::ActionUp(mousePosition);
    // A pin let go while still on the dough gets no zone exit, so the flour is stopped here as
    // well.
    Dust(false);
}

// Takes a target only while the topping is held and not yet mounted, once per base, and only if
// the dough is rolled.
bool PizzaPart::CanAddToTarget(SceneObject& g) {
    if (!m_Pressed || m_IsMounted) return false;
    if (std::ranges::find(m_Targets, Ref<SceneObject>(g)) != m_Targets.end()) return false;
    const Ref<Dough> dough = g.GetComponent<Dough>();
    return dough && dough->m_Rolled;
}

void PizzaPart::SetClosestTarget() {
    // Destroyed bases go first, because the loop below uses each target without a test.
    std::erase_if(m_Targets, [](const Ref<SceneObject>& target) { return !target; });
    m_CurrentMount = nullptr;
    // Distances are measured in the plane and must be below m_MinDistance; with no base that near,
    // m_CurrentMount stays null.
    float best = m_MinDistance;
    const Vector2 here(Object().Position());
    for (const Ref<SceneObject>& target : m_Targets) {
        const float distance = glm::length(Vector2(target->Position()) - here);
        if (distance >= best) continue;
        m_CurrentMount = target;
        best = distance;
    }
}

void PizzaPart::ApplyMountVisual(bool) {
    m_IsMounted = true;
    SceneObject& self = Object();
    int count = 0;
    if (m_CurrentMount) {
        // The topping takes the count from before the increase, so the first one is number 0.
        if (const Ref<Dough> dough = m_CurrentMount->GetComponent<Dough>()) count = dough->m_ProductCount++;
    }
    // Clamped in the plane: the depth that a dragged thing has would otherwise pull every topping to the middle.
    Vector3 at = self.LocalPosition();
    // Works in the parent's space, so the topping must already hang under the base. With a reach
    // of 1.6, a drop at (3, 4) has length 5 and is scaled by 0.32 to (0.96, 1.28); the stretch
    // then makes x 1.248.
    Vector2 across(at);
    if (const float length = glm::length(across); length > m_Reach) across *= m_Reach / length;
    at = {across.x * 1.3f, across.y, 0};
    // Number 0 lies at -0.001 and number 3 at -0.016, so later toppings cover earlier ones without
    // sharing a depth.
    at.z = static_cast<float>(count) * -0.005f - 0.001f;
    self.SetLocalPosition(at);
    PlaySound(SoundType::WearClothes);
    Puff(ParticleType::ClothesWear, self.Position(), 2);
    if (const Ref<BoxCollider> box = self.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

// The three lists run in parallel: index i is the same flame in each, so they must be filled and
// cleared together.
void FlameResizer::OnSetup() {
    m_Tweens.clear();
    m_InitMinValue.clear();
    m_InitMaxValue.clear();
    for (const Ref<SceneObject>& child : Object().Children()) {
        const Ref<TweenScale> flame = child->GetComponent<TweenScale>();
        if (!flame) continue;
        m_Tweens.push_back(flame);
        m_InitMinValue.push_back(flame->from.y);
        m_InitMaxValue.push_back(flame->to.y);
    }
    AppleFlamesSize();
}

void FlameResizer::OnFrame() {
    if (m_Timer > 0) {
        m_Timer -= Time::Delta();
    } else {
        // After the wait, the fire loses 0.1 a second down to 0.2. The first step from 0.1
        // therefore lifts it to 0.2.
        m_Multiplier = std::clamp(m_Multiplier - 0.1f, 0.2f, 1.3f);
        m_Timer = 1;
    }
    AppleFlamesSize();
}

namespace {

// Moves at most step and lands exactly on the goal. From the origin towards (3, 4, 0) with step 1
// it gives (0.6, 0.8, 0).
Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
    const Vector3 along = to - from;
    const float length = glm::length(along);
    return length <= step || length == 0 ? to : from + along * (step / length);
}

}  // namespace

// Eases both ends of each flame's tween towards the strength, at one unit of scale a second, so a
// new log makes the flames grow rather than jump. The stored heights are used for all three axes.
// The sound reaches full volume at 1.4.
void FlameResizer::AppleFlamesSize() {
    const float step = Time::Delta();
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        TweenScale* flame = m_Tweens[i].Get();
        if (!flame) continue;
        flame->from = MoveTowards(flame->from, Vector3(m_InitMinValue[i] * m_Multiplier), step);
        flame->to = MoveTowards(flame->to, Vector3(m_InitMaxValue[i] * m_Multiplier), step);
    }
    if (m_Audio) m_Audio->SetVolume(std::clamp(m_Multiplier / 1.4f, 0.0f, 1.0f));
}

// Three logs in quick succession take a new fire from 0.1 to 0.5, 0.9 and 1.3, and only the last
// passes the 1 that PicaBake asks for. Each log also holds off the decay for 3 s.
void FlameResizer::IncreaseFlames() {
    m_Multiplier = std::clamp(m_Multiplier + 0.4f, 0.2f, 1.4f);
    m_Timer = 3;
    PlaySound(SoundType::DropWood);
}

void FlameResizer::DecreaseFlames() {
    m_Multiplier = std::clamp(m_Multiplier - 0.1f, 0.2f, 1.3f);
    m_Timer = 1;
}

// Entering only arms the log; letting it go feeds the fire, and leaving the zone disarms it.
void FlameResizer::OnZoneEnter(Collider& other) {
    SceneObject& log = other.Object();
    if (log.tag != "Log") return;
    if (const Ref<InteractableObject> touchable = log.GetComponent<InteractableObject>())
        touchable->AddEvent(ActionType::Up, Object(), {this, &FlameResizer::IncreaseFlames}, kLogReach);
}

void FlameResizer::OnZoneExit(Collider& other) {
    SceneObject& log = other.Object();
    if (log.tag != "Log") return;
    if (const Ref<InteractableObject> touchable = log.GetComponent<InteractableObject>())
        touchable->RemoveEvent(ActionType::Up, Object());
}

void PicaBake::Validate() const {
    if (!m_Flames || !m_Snapper) throw std::invalid_argument("it needs its fire and its rack");
}

void PicaBake::OnSetup() {
    if (!m_Audio) m_Audio = Object().GetComponent<AudioSource>();
    if (m_Particle) m_Particle->SetEmission(false);
    if (m_Audio) m_Audio->SetEnabled(false);
}

void PicaBake::OnFrame() {
    const bool holds = m_Snapper && m_Snapper->m_HoldingObject && m_Snapper->m_SnapObject;
    Enable(m_Flames && m_Flames->m_Multiplier > 1 && holds);
}

// Called every frame, so the crust's tint starts only when m_Eatable turns true, and the steam and
// sound are touched only when their state differs.
void PicaBake::Enable(bool on) {
    if (on) {
        const Ref<SnapperHolder> rack = Object().GetComponent<SnapperHolder>();
        if (rack && rack->m_SnapObject) {
            SceneObject& held = rack->m_SnapObject->Object();
            const Ref<CanEatFood> food = held.GetComponent<CanEatFood>();
            if (food && !food->m_Eatable) {
                food->m_Eatable = true;
                // The crust browns as it bakes.
                if (const Ref<SceneObject> pizza = ChildNamed(held, "Pizza"))
                    TweenSpriteColor::Begin(*pizza, 1.5f, kBaked);
            }
        }
    }
    if (m_Particle && m_Particle->IsEmitting() != on) m_Particle->SetEmission(on);
    if (m_Audio && m_Audio->IsEnabled() != on) m_Audio->SetEnabled(on);
}

bool HamburgerOven::IsFood(const SceneObject& thing) {
    return HasTag(thing, {"Food", "FoodExchangable", "Potatoes"});
}

void HamburgerOven::OnZoneEnter(Collider& other) {
    SceneObject& food = other.Object();
    if (!IsFood(food)) return;
    // Food can enter through more than one collider; listing it twice would put it in the list
    // again for nothing.
    if (std::ranges::find(m_Hamburgers, Ref<SceneObject>(food)) == m_Hamburgers.end()) m_Hamburgers.push_back(food);
    if (const Ref<CanEatFood> eating = food.GetComponent<CanEatFood>()) eating->m_Eatable = true;
    if (!m_Hamburgers.empty()) Enable(true);
}

void HamburgerOven::OnZoneExit(Collider& other) {
    SceneObject& food = other.Object();
    if (!IsFood(food)) return;
    std::erase(m_Hamburgers, Ref<SceneObject>(food));
    if (m_Hamburgers.empty()) Enable(false);
}

void HamburgerOven::OnFrame() {
    // Destroyed food gives no exit notice.
    std::erase_if(m_Hamburgers, [](const Ref<SceneObject>& food) { return !food || food->IsDoomed(); });
    // Switches off only what is still running, so an empty, quiet oven does no work here.
    if (m_Hamburgers.empty() && ((m_Particle && m_Particle->IsEmitting()) || (m_Audio && m_Audio->IsEnabled())))
        Enable(false);
}

void HamburgerOven::Enable(bool on) {
    if (m_Particle) m_Particle->SetEmission(on);
    if (m_Audio) m_Audio->SetEnabled(on);
}

}  // namespace topsy
