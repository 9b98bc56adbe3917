/*
 * Mixes clips into values for single channels of objects and writes them. Add sums up the clips of
 * one layer, EndLayer lays that sum over the layers before it, and Apply writes the result and
 * remembers what was driven. The rest value of a channel is read when it starts to be driven, so
 * that it can be mixed with and returned to later. Cues are gathered by PassCues on the way and
 * sent by SendCues, which callers do once the pose is written.
 */
#include "engine/animation/poser.h"

#include <algorithm>
#include <cmath>

namespace topsy {
namespace {

constexpr std::array kColorParts{&Color::r, &Color::g, &Color::b, &Color::a};

Channel operator+(Channel first, int offset) {
    return static_cast<Channel>(static_cast<int>(first) + offset);
}

int operator-(Channel channel, Channel first) {
    return static_cast<int>(channel) - static_cast<int>(first);
}

}  // namespace

const Poser::Bound& Poser::Bind(SceneObject& root, const Asset<Clip>& clip) {
    if (const auto known = std::ranges::find(bound_, clip, &Bound::clip); known != bound_.end()) return *known;
    Bound& bound = bound_.emplace_back(Bound{clip});
    for (const Clip::Track& track : clip->tracks) {
        const Ref<SceneObject> object = root.Find(track.path);
        const auto known = std::ranges::find(targets_, object, &Target::object);
        // For an object not yet known this is the size of the list, which is the index that the
        // next line gives it. Tracks for the same object share one target, so different clips meet
        // in the same slots.
        bound.targets.push_back(static_cast<std::size_t>(known - targets_.begin()));
        if (known == targets_.end()) targets_.push_back({object});
    }
    return bound;
}

void Poser::Add(SceneObject& root, const Asset<Clip>& clip, float time, float weight) {
    const Bound& bound = Bind(root, clip);
    if (weight <= 0) return;
    // Brings any time into the loop: with a length of 1, 2.3 becomes 0.3 and -0.2 becomes 0.8.
    if (clip->loop && clip->length > 0) time -= std::floor(time / clip->length) * clip->length;

    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const Clip::Track& track = clip->tracks[i];
        Target& target = targets_[bound.targets[i]];
        Slot& slot = target[track.channel];
        const float value = track.curve.Evaluate(time);
        // No weight yet means that this layer has not touched the slot, so each slot is listed
        // once per layer.
        if (slot.layerWeight == 0) inLayer_.emplace_back(bound.targets[i], track.channel);
        slot.layerWeight += weight;
        if (track.channel < Channel::Active) {
            slot.layerSum += value * weight;
        } else if (weight >= slot.heaviest) {
            // Switches and sprites cannot be averaged, so the heaviest clip decides, and among
            // equals the one added last.
            slot.heaviest = weight;
            slot.layerSum = value;
            if (track.channel == Channel::Sprite) target.layerSprite = &track.sprites[static_cast<std::size_t>(value)];
        }
    }
}

void Poser::EndLayer(float weight, bool additive) {
    for (const auto& [index, channel] : inLayer_) {
        Target& target = targets_[index];
        Slot& slot = target[channel];
        // Where only part of a layer drives a channel, it counts only that much: a single clip of
        // weight 0.3 that says 10, over a rest of 0, gives 3.
        const float share = std::min(slot.layerWeight, 1.0f) * weight;
        if (share > 0 && target.object) {
            const Channels bit = BitOf(channel);
            // Only when the channel was not driven last time either, as the object would otherwise
            // show an animated value instead of its rest.
            if (((target.driven | target.wasDriven) & bit) == 0) ReadRest(target, channel);
            // The first layer to drive a channel starts from rest, and later ones from what the
            // layers before them made.
            if ((target.driven & bit) == 0) slot.value = slot.rest;
            target.driven |= bit;

            if (channel < Channel::Active) {
                float mean = slot.layerSum / slot.layerWeight;
                // Additive layers add to positions and angles but multiply scales and colours. A
                // scale of 2 under a mean of 1.5 aims at 3, and half a share reaches 2.5.
                if (additive) mean = channel < Channel::ScaleX ? slot.value + mean : slot.value * mean;
                slot.value = std::lerp(slot.value, mean, share);
            } else if (share >= 0.5f) {
                // A switch is taken over whole once the layer has at least half a share.
                slot.value = slot.layerSum;
                if (channel == Channel::Sprite) target.sprite = target.layerSprite;
            }
        }
        // Cleared even if the object is gone, so that the next layer starts from nothing.
        slot.layerSum = slot.layerWeight = slot.heaviest = 0;
    }
    inLayer_.clear();
}

void Poser::ReadRest(Target& target, Channel channel) {
    SceneObject& object = *target.object;
    float& rest = target[channel].rest;
    if (channel <= Channel::Z) {
        rest = object.LocalPosition()[channel - Channel::X];
    } else if (channel <= Channel::AngleZ) {
        // The angles can only be read together, and not once one of them is being driven.
        constexpr Channels kAngles = BitOf(Channel::AngleX) | BitOf(Channel::AngleY) | BitOf(Channel::AngleZ);
        if (((target.driven | target.wasDriven) & kAngles) != 0) return;
        const Vector3 angles = object.LocalAngles();
        // Between -180 and 180, so that mixing goes the short way: 350 becomes -10, and halfway to
        // 10 is 0, not 180.
        for (int axis = 0; axis < 3; ++axis) target[Channel::AngleX + axis].rest = std::remainder(angles[axis], 360.0f);
    } else if (channel <= Channel::ScaleZ) {
        rest = object.LocalScale()[channel - Channel::ScaleX];
    } else if (channel <= Channel::Alpha) {
        const Tinted* tinted = target.tinted.In(object);
        rest = tinted ? tinted->color.*kColorParts[static_cast<std::size_t>(channel - Channel::Red)] : 1;
    } else if (channel == Channel::Active) {
        rest = object.IsActiveSelf() ? 1 : 0;
    } else if (const Pictured* pictured = target.pictured.In(object)) {
        target.restSprite = pictured->sprite;
    }
}

void Poser::Apply(Released released) {
    // By index: activating an object runs game code, which may bind further clips. An object that no clip drives now
    // or did last time has nothing to be written, and is not looked at.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target& target = targets_[i];
        const Channels driven = std::exchange(target.driven, 0);
        // A channel that is no longer driven is written with its rest value once, and then left to
        // the game.
        const Channels writes = driven | (released == Released::ReturnToRest ? target.wasDriven : 0);
        target.wasDriven = driven;
        if (writes != 0 && target.object) Write(target, driven, writes);
    }
}

void Poser::Write(Target& target, Channels driven, Channels writes) {
    // Puts a channel's new value into `value`, and answers whether it has one.
    const auto take = [&](Channel channel, float& value) {
        const Channels bit = BitOf(channel);
        if ((writes & bit) == 0) return false;
        value = (driven & bit) != 0 ? target[channel].value : target[channel].rest;
        return true;
    };
    const auto takeVector = [&](Channel first, Vector3& value) {
        bool any = false;
        // The |= does not stop at the first hit, so all three axes are taken.
        for (int axis = 0; axis < 3; ++axis) any |= take(first + axis, value[axis]);
        return any;
    };

    SceneObject& object = *target.object;
    // Starts from the present position, so an axis that is not written keeps what it has.
    if (Vector3 position = object.LocalPosition(); takeVector(Channel::X, position)) object.SetLocalPosition(position);
    // Angles are set as a whole and start from rest, so an axis without a track is held at its
    // rest angle while another is written.
    if (Vector3 angles(target[Channel::AngleX].rest, target[Channel::AngleY].rest, target[Channel::AngleZ].rest);
        takeVector(Channel::AngleX, angles)) {
        object.SetLocalAngles(angles);
    }
    if (Vector3 scale = object.LocalScale(); takeVector(Channel::ScaleX, scale)) object.SetLocalScale(scale);

    float value = 0;
    for (std::size_t part = 0; part < kColorParts.size(); ++part) {
        if (!take(Channel::Red + static_cast<int>(part), value)) continue;
        if (Tinted* tinted = target.tinted.In(object)) tinted->color.*kColorParts[part] = value;
    }
    // Emptied even if the sprite is not written this time. It is null when the channel returns to
    // rest or no layer had enough share, and the rest sprite is used then.
    const Asset<Sprite>* const sprite = std::exchange(target.sprite, nullptr);
    if (take(Channel::Sprite, value)) {
        if (Pictured* pictured = target.pictured.In(object)) pictured->sprite = sprite ? *sprite : target.restSprite;
    }
    // Last, as it runs game code.
    if (take(Channel::Active, value)) object.SetActive(value > 0.5f);
}

void Poser::PassCues(const Clip& clip, float from, float to) {
    // The start counts and the end does not, except the very end of a clip that stops there.
    const auto passes = [&](float time) {
        // A clip that stops at 1 sends a cue at 1 on the step that arrives there, as no later step
        // would start from it. Played backwards, the same holds at 0.
        const bool atEnd = !clip.loop && time == to && (to > from ? to >= clip.length : to <= 0);
        return from != to && (atEnd || (to > from ? from <= time && time < to : to < time && time <= from));
    };
    for (const Clip::Cue& cue : clip.cues) {
        float next = cue.time;
        if (clip.loop && clip.length > 0) {
            // Moves the cue to its first turn at or after `from`. With a length of 2, a cue at 0.5
            // and a step from 3.9 to 4.6, 1.7 rounds up to 2 and the cue falls at 4.5, within the
            // step. Backwards, it rounds down instead.
            const float loops = (from - cue.time) / clip.length;
            next += (to > from ? std::ceil(loops) : std::floor(loops)) * clip.length;
        }
        if (passes(next)) cues_.push_back(&cue);
    }
}

void Poser::SendCues(SceneObject& root) {
    while (!cues_.empty()) {
        const Clip::Cue& cue = *cues_.front();
        // Removed before it is sent, so that a message that leads back here does not send it
        // again. `cue` refers to the clip and not to this queue, so it outlasts the removal.
        cues_.erase(cues_.begin());
        root.SendMessage(cue.call, cue.with);
    }
}

}  // namespace topsy
