#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// Mixes clips into one pose, layer over layer, and gives it to the objects. What no clip drives is left alone, and a
/// clip that counts only partly is mixed with the rest value: the one that the channel had before it was driven.
class Poser {
public:
    enum class Released { Stay, ReturnToRest };

    /// Adds the clip at `time` to the layer under way. The weights of a layer's clips add up to at most 1.
    void Add(SceneObject& root, const Asset<Clip>& clip, float time, float weight);
    /// Lays that layer over those before it. An additive one adds its positions and angles and multiplies its scales.
    void EndLayer(float weight, bool additive);
    /// `released` says what becomes of the channels that were driven last time and are not now.
    void Apply(Released released);

    /// Notes the cues that the clip passes between two times, forward or backward. Times count on through the loops.
    void PassCues(const Clip& clip, float from, float to);
    void SendCues(SceneObject& root);

private:
    struct Slot {
        float rest = 0;
        float value = 0;
        float layerSum = 0;
        float layerWeight = 0;
        float heaviest = 0;  ///< What cannot be blended is taken from the clip that weighs most.
    };

    /// A bit for each channel, so that what is driven is told without reading every slot.
    using Channels = std::uint16_t;
    static constexpr Channels BitOf(Channel channel) { return static_cast<Channels>(1u << static_cast<int>(channel)); }

    /// The first component of the object that mixes in a `Part`, kept while it lasts, as finding it takes a cast of
    /// each component.
    template <class Part>
    class Found {
    public:
        Part* In(const SceneObject& object) {
            if (owner_) return part_;
            for (Component& component : object.Components()) {
                if ((part_ = dynamic_cast<Part*>(&component))) {
                    owner_ = component;
                    return part_;
                }
            }
            return nullptr;
        }

    private:
        Ref<Component> owner_;
        Part* part_ = nullptr;
    };

    struct Target {
        Slot& operator[](Channel channel) { return slots[static_cast<std::size_t>(channel)]; }

        Ref<SceneObject> object;
        Found<Tinted> tinted;
        Found<Pictured> pictured;
        std::array<Slot, static_cast<std::size_t>(Channel::Sprite) + 1> slots;
        Asset<Sprite> restSprite;
        const Asset<Sprite>* layerSprite = nullptr;
        const Asset<Sprite>* sprite = nullptr;  ///< Null for the rest sprite.
        Channels driven = 0;
        Channels wasDriven = 0;  ///< Those driven the last time the pose was given.
    };

    struct Bound {
        Asset<Clip> clip;
        std::vector<std::size_t> targets;  ///< One for each track.
    };

    const Bound& Bind(SceneObject& root, const Asset<Clip>& clip);
    static void ReadRest(Target& target, Channel channel);
    /// Gives the object the channels in `writes`: the new value of those `driven`, and the rest value of the others.
    static void Write(Target& target, Channels driven, Channels writes);

    std::vector<Target> targets_;
    std::vector<Bound> bound_;
    std::vector<std::pair<std::size_t, Channel>> inLayer_;
    std::vector<const Clip::Cue*> cues_;
};

}  // namespace topsy
