/*
 * Gives props guarded access to the sounds, particles and camera held by App::Instance, plus
 * lookups by tag and child name, and the two-step swallow animation. When the hub or the needed
 * part is missing, the helpers do nothing or return an empty Ref, so callers must test what they
 * get back. SwallowInto chains its steps through the callback of the position tween.
 */
#include "game/core/play_helpers.h"

#include <stdexcept>

#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/objects/ordered_object.h"

namespace topsy {

void PlaySound(SoundType type) {
    if (App::Instance && App::Instance->m_Sounds) App::Instance->m_Sounds->PlayOneShot(type);
}

Ref<SceneObject> StartSoundShot(SoundType type) {
    if (!App::Instance || !App::Instance->m_Sounds) return nullptr;
    return App::Instance->m_Sounds->CreateAudioShot(type);
}

void Puff(ParticleType type, Vector3 at, float seconds) {
    if (App::Instance && App::Instance->m_Particles) App::Instance->m_Particles->CreateParticle(type, at, seconds);
}

Ref<SceneObject> CurrentFloorRoot() {
    return App::Instance && App::Instance->m_Camera ? App::Instance->m_Camera->GetCurrentFloorObject() : nullptr;
}

Ref<SceneObject> FloorRootOf(OrderedObject& thing) {
    CameraControll* camera = thing.GetCameraControll();
    if (!camera) return CurrentFloorRoot();
    // A floor outside 0 to FloorCount() - 1 falls back to the camera's floor: with 3 floors, both
    // -1 and 3 do so.
    const int floor = thing.GetFloor();
    return floor >= 0 && floor < camera->FloorCount() ? camera->GetFloorObject(floor) : camera->GetCurrentFloorObject();
}

bool HasTag(const SceneObject& thing, std::initializer_list<std::string_view> tags) {
    for (const std::string_view tag : tags) {
        if (thing.tag == tag) return true;
    }
    return false;
}

Ref<SceneObject> ChildNamed(SceneObject& parent, std::string_view name) {
    for (const Ref<SceneObject>& child : parent.Children()) {
        if (child->name == name) return child;
    }
    return nullptr;
}

Ref<SceneObject> RequiredChild(SceneObject& parent, std::string_view name) {
    Ref<SceneObject> child = ChildNamed(parent, name);
    if (!child) throw std::invalid_argument("it needs a child \"" + std::string(name) + "\"");
    return child;
}

}  // namespace topsy

#include "game/core/tweens/transform_tweens.h"

namespace topsy {

namespace {

// Shared by scale and movement, so both last equally long; the two steps take 0.8 seconds
// together.
constexpr float kSwallowSeconds = 0.4f;

}  // namespace

void SwallowInto(SceneObject& thing, Ref<SceneObject> mouth, Ref<SceneObject> inside, Callback<> midway,
                 Callback<> done) {
    if (!mouth || !inside) return;
    const Ref<SceneObject> swallowed = thing;
    TweenScale::Begin(thing, kSwallowSeconds, Vector3(0.6f));
    // Runs after SwallowInto has returned, so it holds its own Refs and tests them again before
    // use.
    const auto second = [swallowed, inside, midway, done] {
        if (!swallowed || !inside) return;
        midway();
        SceneObject& it = *swallowed;
        const Vector3 at = it.Position();
        // Taking the depth of `inside` first makes both ends of the next tween share one z, so
        // only x and y glide.
        it.SetPosition({at.x, at.y, inside->Position().z});
        TweenScale::Begin(it, kSwallowSeconds, Vector3(0.1f));
        TweenPosition::Begin(it, kSwallowSeconds, inside->Position(), it.Position(), {swallowed, done},
                             UITweener::Method::EaseInOut);
    };
    TweenPosition::Begin(thing, kSwallowSeconds, mouth->Position(), thing.Position(), {swallowed, second},
                         UITweener::Method::EaseInOut);
}

}  // namespace topsy
