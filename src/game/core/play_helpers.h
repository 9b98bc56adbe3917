#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_type.h"

namespace topsy {

class OrderedObject;

// Small reaches into the hub that many props share. Each does nothing outside the building.

void PlaySound(SoundType type);
/// A sound of its own that the caller cuts by destroying it; empty without the hub or a clip.
Ref<SceneObject> StartSoundShot(SoundType type);
/// A burst of the hub's particles at a point, gone after `seconds`.
void Puff(ParticleType type, Vector3 at, float seconds);
/// The root of the floor that the camera shows.
Ref<SceneObject> CurrentFloorRoot();
/// The root of the thing's own floor, or of the camera's floor when the thing has none yet.
Ref<SceneObject> FloorRootOf(OrderedObject& thing);
bool HasTag(const SceneObject& thing, std::initializer_list<std::string_view> tags);
/// The first direct child of that name, active or not.
Ref<SceneObject> ChildNamed(SceneObject& parent, std::string_view name);
/// A child that a prop cannot work without: a content fault, reported at load.
Ref<SceneObject> RequiredChild(SceneObject& parent, std::string_view name);

}  // namespace topsy

namespace topsy {

/// The two-step swallow of a bin or a press: the thing shrinks to 0.6 on its way to `mouth`, then to 0.1 on its way to
/// `inside`, at that one's depth. `midway` runs between the steps and `done` at the end; neither runs if the thing is
/// gone first.
void SwallowInto(SceneObject& thing, Ref<SceneObject> mouth, Ref<SceneObject> inside, Callback<> midway,
                 Callback<> done);

}  // namespace topsy
