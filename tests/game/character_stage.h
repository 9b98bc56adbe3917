#pragma once

#include <string>
#include <string_view>

#include "game/core/characters/char_selection.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/clothes_manager.h"
#include "game/core/characters/mounts.h"
#include "play_stage.h"

namespace topsy {

/// A play stage with a small character body, its animators, and the clothes and spacing managers on the hub. The
/// body stands 2.4 high with its feet at its origin: the hands hang at (-0.9, 0.9) and (0.9, 0.9), the head's zone
/// is round (0, 2.6), and a press on any of them picks the character up.
class CharacterStage : public PlayStage {
protected:
    CharacterStage();

    /// A character `name` standing on floor 0 at `x`, with `more` added to its object (a few lines of keys).
    static std::string Kid(std::string_view name, float x, std::string_view more = "");
    /// A thing of a mount class lying on floor 0.
    static std::string Thing(std::string_view name, std::string_view mount, float x, float y,
                             std::string_view fields = "");

    /// `things` go on floor 0, `extra` at the top; the managers join the hub before the first frame.
    void StartWith(std::string_view things, std::string_view extra = "");

    static Ref<SceneObject> Floor0(std::string_view path) {
        return World::Find("App/Building/Floor0/" + std::string(path));
    }
    static Character& KidOf(std::string_view name) { return *Floor0(name)->GetComponent<Character>(); }
    static CharacterTrigger& Trigger(Character& c, std::string_view path) {
        return *c.Object().Find(path)->GetComponent<CharacterTrigger>();
    }

    static Ref<SceneObject> PartOf(Character& c, std::string_view path, std::string_view child);
    /// Carries a thing by its origin and lets it go with its origin at `to`.
    void Carry(SceneObject& thing, Vector3 to, int frames = 5);

    static constexpr std::string_view kHand = "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1";
    static constexpr std::string_view kLeftHand = "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1";
    static constexpr std::string_view kHead = "Body1/Spine1/Spine2/Spine3/Head 1";
};

}  // namespace topsy
