/*
 * Kitchen things here react to whatever enters their trigger zones. The bin and the rice only put
 * a release handler on the thing, and leaving the zone takes it off, so the thing is used up only
 * when let go within reach. The plate adopts a thing as it enters and decides on landing whether
 * it stays. The tomato and the broom add a stream or a sound to the base press and release, and
 * the broom also wears spills away.
 */
#include "game/objects/food.h"

#include <algorithm>

#include "engine/animation/clip_player.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/links.h"
#include "game/core/play_helpers.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

void RecyclingBin::Validate() const {
    if (!ChildNamed(Object(), "MovePosition") || !ChildNamed(Object(), "MovePosition2"))
        throw std::invalid_argument("it needs the children \"MovePosition\" and \"MovePosition2\"");
}

void RecyclingBin::OnSetup() {
    InteractableObject::OnSetup();
    m_InMashinePosition = ChildNamed(Object(), "MovePosition2");
    m_PreInMashinePosition = ChildNamed(Object(), "MovePosition");
}

void RecyclingBin::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    const Ref<GravityObject> gravity = thing.GetComponent<GravityObject>();
    if (!gravity || !gravity->m_CanRecycle) return;
    gravity->AddEvent(ActionType::Up, Object(),
                      m_LetGoActions.For(*gravity,
                                         [this, gravity]() -> ActionDelegate {
                                             return {this, [this, gravity] {
                                                         // The thing may have gone between entering the zone
                                                         // and being let go.
                                                         if (!gravity) return;
                                                         gravity->EnableGravity(false);
                                                         PreMoveToMashine(gravity->Object());
                                                     }};
                                         }),
                      kReach);
}

// Does not look at m_CanRecycle, so the handler comes off even if that flag has changed since the
// thing came in.
void RecyclingBin::OnZoneExit(Collider& other) {
    if (const Ref<GravityObject> gravity = other.Object().GetComponent<GravityObject>())
        gravity->RemoveEvent(ActionType::Up, Object());
}

// The first callback plays the bin's reaction, the second destroys the thing. The lambda captures
// a Ref, because the thing may be gone before the swallowing ends.
void RecyclingBin::PreMoveToMashine(SceneObject& g) {
    const Ref<SceneObject> binned = g;
    SwallowInto(g, m_PreInMashinePosition, m_InMashinePosition, {this, &RecyclingBin::MoveToMashine},
                {this, [binned] {
                     if (binned) Destroy(binned);
                 }});
}

void RecyclingBin::MoveToMashine() {
    if (const Ref<SceneObject> lid = ChildNamed(Object(), "RecyclingBin")) {
        if (const Ref<ClipPlayer> clips = lid->GetComponent<ClipPlayer>()) {
            // Stopping first lets the lid start over when a second thing arrives while it is still
            // moving.
            clips->Stop();
            clips->Play();
        }
    }
    if (const Ref<TweenScale> bounce = Object().GetComponent<TweenScale>()) {
        bounce->Reset();
        // A tween switches itself off when it finishes, so it has to be enabled again for each
        // bounce.
        bounce->SetEnabled(true);
        bounce->PlayForward();
    }
    PlaySound(SoundType::RecycleBin);
}

void Tomato::OnSetup() {
    GravityObject::OnSetup();
    // A stream assigned in the scene wins; the child is only looked up when there is none.
    if (!m_Particles) {
        if (const Ref<SceneObject> stream = ChildNamed(Object(), "Particle"))
            m_Particles = stream->GetComponent<ParticleSystem>();
    }
    if (m_Particles) m_Particles->SetEmission(false);
}

void Tomato::ActionDown(Vector3 mousePosition) {
    GravityObject::ActionDown(mousePosition);
    TweenRotation::Begin(Object(), 0.2f, Vector3(0, 0, m_Angle));
    if (m_Particles) m_Particles->SetEmission(true);
}

void Tomato::ActionUp(Vector3 mousePosition) {
    GravityObject::ActionUp(mousePosition);
    if (m_Particles) m_Particles->SetEmission(false);
    // Over a receiver it stays tilted, and the receiver decides.
    if (!GetClosestEvent(First().Table(ActionType::Up), false, false)) TweenRotation::Begin(Object(), 0.2f, Vector3(0));
}

// On ground tagged "Oil" the splash replaces the usual drop sound. Other ground, or none, leaves
// the choice to the base class.
void PotatoBag::DropSound() {
    const Ref<SceneObject> ground = GetGroundObject();
    if (ground && ground->tag == "Oil") {
        PlaySound(SoundType::WaterSound);
    } else {
        GravityObject::DropSound();
    }
}

void PotatoSnapper::OnSnapped(SceneObject& g) {
    if (const Ref<BoxCollider> box = g.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void Rice::OnZoneEnter(Collider& other) {
    const Ref<GravityObject> go = other.Object().GetComponent<GravityObject>();
    if (!go) return;
    // The first text is sought anywhere in the thing's name, case included, and the second is the
    // exact name of the child to show. A thing named "Shrimp2" would match "Shrim" and show
    // "Shrims".
    ActivateObject(*go, "Sushi", "Cheese");
    ActivateObject(*go, "Shrim", "Shrims");
    ActivateObject(*go, "Brocol", "Brocol");
    ActivateObject(*go, "Mushroom", "Mushroom");
}

void Rice::ActivateObject(GravityObject& go, std::string_view trigger, std::string_view topping) {
    if (go.Object().name.find(trigger) == std::string::npos) return;
    const Ref<SceneObject> item = go.Object();
    // The handler runs long after this call, so it keeps its own copy of the text instead of a
    // view of the caller's.
    const std::string shown(topping);
    go.AddEvent(ActionType::Up, Object(),
                {this,
                 [this, item, shown] {
                     if (item) Destroy(item);
                     // Shows the matching child and hides all the others, so a new topping
                     // replaces the one before.
                     for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(child->name == shown);
                     PlaySound(SoundType::WearClothes);
                     Puff(ParticleType::ClothesWear, Object().Position(), 2);
                 }},
                kReach);
}

void Rice::OnZoneExit(Collider& other) {
    if (const Ref<GravityObject> go = other.Object().GetComponent<GravityObject>())
        go->RemoveEvent(ActionType::Up, Object());
}

// Characters never fit. Other things are judged by their first sprite alone, even an inactive one,
// and either measure is compared with m_MaxWidth. A thing without sprites counts as 1, so a limit
// of exactly 1 refuses it.
bool Plate::CanFitInOnPlate(GravityObject& g) const {
    SceneObject& thing = g.Object();
    if (thing.GetInterface<CharacterLink>()) return false;
    float size = 1;
    const std::vector<Ref<SpriteRenderer>> sprites = thing.GetComponentsInTree<SpriteRenderer>(Include::InactiveToo);
    if (!sprites.empty()) {
        const Rect bounds = sprites.front()->Bounds();
        size = m_CheckHeight ? bounds.height : bounds.width;
    }
    return size < m_MaxWidth;
}

void Plate::OnZoneEnter(Collider& other) {
    SceneObject& thing = other.Object();
    // Never the plate itself, nor what carries it.
    if (Object().IsWithin(thing)) return;
    const Ref<GravityObject> g = thing.GetComponent<GravityObject>();
    // A thing with neither flag set is left alone, so moving the plate against something at rest
    // does not pick it up.
    if (!g || !(g->m_IsDraggable || g->m_IsFalling) || !CanFitInOnPlate(*g)) return;
    thing.SetParent(Object());
    g->m_HitGroundDelegate = {this, [this, g] { Landed(g); }};
}

void Plate::Landed(Ref<GravityObject> g) {
    if (!g) return;
    SceneObject& thing = g->Object();
    const ObjectBottom* bottom = g->GetBottom();
    const float feet = bottom ? bottom->GetCenterPoint().y : thing.Position().y;
    // Feet below the plate's origin mean the thing missed: with the plate at y 1, feet at 0.8 send
    // it back to the floor root, while feet at 1 or above leave it on the plate.
    if (Object().Position().y > feet) {
        if (const Ref<SceneObject> root = FloorRootOf(*this)) thing.SetParent(root);
        g->m_HitGroundDelegate = nullptr;
    } else {
        const Vector3 at = thing.Position();
        thing.SetPosition({at.x, at.y, at.z - 0.8f});
    }
}

void Plate::OnZoneExit(Collider& other) {
    SceneObject& thing = other.Object();
    if (thing.Parent() != Object()) return;
    const Ref<GravityObject> g = thing.GetComponent<GravityObject>();
    // A thing resting on the plate stays its child even if their colliders part for a moment.
    if (!g || !(g->m_IsDraggable || g->m_IsFalling)) return;
    if (const Ref<SceneObject> root = FloorRootOf(*this)) thing.SetParent(root);
    g->m_HitGroundDelegate = nullptr;
}

void Broom::OnSetup() {
    InteractableObject::OnSetup();
    if (!m_AudioSource) m_AudioSource = Object().GetComponent<AudioSource>();
}

void Broom::ActionDown(Vector3 mousePosition) {
    if (m_AudioSource) {
        // Silent at first; ActionStay raises the volume as the broom moves.
        m_AudioSource->SetVolume(0);
        m_AudioSource->Play();
    }
    InteractableObject::ActionDown(mousePosition);
}

void Broom::ActionUp(Vector3 mousePosition) {
    if (m_AudioSource) m_AudioSource->Stop();
    InteractableObject::ActionUp(mousePosition);
}

void Broom::ActionStay(Vector3 mousePosition) {
    InteractableObject::ActionStay(mousePosition);
    const Vector3 here = Object().Position();
    const float delta = Time::Delta();
    // A frame without elapsed time counts as standing still, which avoids dividing by zero.
    const float speed = delta > 0 ? glm::length(here - m_LastPosition) / delta : 0;
    // Goes half the way to the target on each call, and the target reaches full volume at 10 units
    // a second. At a steady 5 the target is 0.5, so from silence the volume runs 0.25, 0.375,
    // 0.4375.
    m_Volume += (std::min(speed / 10, 1.0f) - m_Volume) * 0.5f;
    if (m_AudioSource) m_AudioSource->SetVolume(m_Volume);
    m_LastPosition = here;
}

// Each entry into the zone wipes once, so the broom has to leave the spill and come back to go on.
// A spill with alpha 0.5 fades to 0.3, then 0.1, and is destroyed on the third pass.
void Broom::OnZoneEnter(Collider& other) {
    SceneObject& spill = other.Object();
    if (spill.name != "Fallen") return;
    const Ref<SpriteRenderer> sprite = spill.GetComponent<SpriteRenderer>();
    if (!sprite) return;
    Color color = sprite->color;
    color.a -= 0.2f;
    if (color.a <= 0) {
        Destroy(spill);
    } else {
        sprite->color = color;
    }
}

}  // namespace topsy
