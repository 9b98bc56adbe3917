/*
 * Turns a description of an animation into a Clip and checks that a clip fits an object. Every
 * property of every object in the description is looked up in a table and split into one track per
 * channel, while its last key pushes the clip's length outwards. Events become cues, which push
 * the length too. Only then is a written length compared with what the keys and cues need.
 */
#include "engine/animation/clip.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace topsy {
namespace {

using Numbers = std::array<float, 4>;

Numbers FromVector(Vector3 v) {
    return {v.x, v.y, v.z};
}

/// What a key in a file stands for: `count` channels from `first` on.
struct Property {
    std::string_view name;
    Channel first;
    int count;
    Numbers (*read)(const Data&);
};

constexpr auto kNumber = [](const Data& data) { return Numbers{data.Float()}; };

// A property with several channels fills them in the order of the Channel enum, so "color" from
// Red on with a count of 4 reaches Alpha. "at" and "scale" count 2 and leave Z alone.
constexpr Property kProperties[]{
    {"at", Channel::X, 2,
     [](const Data& data) {
         return FromVector({ReadAs<Vector2>(data), 0});
     }},
    {"x", Channel::X, 1, kNumber},
    {"y", Channel::Y, 1, kNumber},
    {"z", Channel::Z, 1, kNumber},
    {"rotation", Channel::AngleZ, 1, kNumber},
    {"rotationX", Channel::AngleX, 1, kNumber},
    {"rotationY", Channel::AngleY, 1, kNumber},
    {"scale", Channel::ScaleX, 2, [](const Data& data) { return FromVector(ReadScale(data)); }},
    {"color", Channel::Red, 4,
     [](const Data& data) {
         const auto [r, g, b, a] = ReadAs<Color>(data);
         return Numbers{r, g, b, a};
     }},
    {"alpha", Channel::Alpha, 1, kNumber},
    {"active", Channel::Active, 1, [](const Data& data) { return Numbers{data.Bool() ? 1.0f : 0.0f}; }},
    {"sprite", Channel::Sprite, 1, nullptr},
};

void ReadProperty(const std::string& path, const Data& data, Clip& clip) {
    const auto property = std::ranges::find(kProperties, data.Key(), &Property::name);
    if (property == std::end(kProperties)) data.Fail(fmt::format("a clip cannot drive '{}'", data.Key()));
    const WrittenKeys written(data);
    // Keys rise, so the last is the latest, and WrittenKeys does not accept a map without keys.
    clip.length = std::max(clip.length, written.values.back().first);

    for (int part = 0; part < property->count; ++part) {
        Clip::Track track{path, static_cast<Channel>(static_cast<int>(property->first) + part)};
        std::vector<Curve::Key> keys;
        for (const auto& [time, value] : written.values) {
            // Sprites must be handled apart, as their entry in the table has no function to read a
            // number with.
            if (track.channel == Channel::Sprite) {
                // Taken before the sprite is added, so the size is the index that it will get:
                // three keys hold 0, 1 and 2.
                keys.push_back({time, static_cast<float>(track.sprites.size())});
                track.sprites.push_back(ReadAs<Asset<Sprite>>(*value));
            } else {
                keys.push_back({time, property->read(*value)[static_cast<std::size_t>(part)]});
            }
        }
        // Active and Sprite come last in the enum. They step whatever ease is written, as a value
        // between two indices or between on and off means nothing.
        track.curve = Curve::Through(std::move(keys), track.channel >= Channel::Active ? Ease::Step : written.ease);
        clip.tracks.push_back(std::move(track));
    }
}

}  // namespace

std::shared_ptr<Clip> Clip::Load(const std::string& name) {
    return LoadDescribed<Clip>("animation", name);
}

std::shared_ptr<Clip> Clip::Parse(const Data& data) {
    data.AllowOnly({"name", "length", "loop", "tracks", "events"});
    auto clip = std::make_shared<Clip>();
    clip->name = ReadOr<std::string>(data, "name", "");
    clip->loop = ReadOr(data, "loop", false);
    for (const Data& object : data.MembersOf("tracks")) {
        for (const Data& property : object.Members()) ReadProperty(object.Key(), property, *clip);
    }
    for (const Data& event : data.ItemsOf("events")) {
        event.AllowOnly({"time", "call", "with"});
        const Data* with = event.Find("with");
        clip->cues.push_back({event["time"].Float(), event["call"].Text(), with ? ReadArgument(*with) : std::any()});
        clip->length = std::max(clip->length, clip->cues.back().time);
    }
    // Stable, so that cues of the same time keep the order in which they were written.
    std::ranges::stable_sort(clip->cues, {}, &Cue::time);
    if (const Data* length = data.Find("length")) {
        // A length may hold the last pose for longer but may not cut anything off: with the last
        // key at 1.5, 2 is accepted and 1 is not.
        if (length->Float() < clip->length) length->Fail("the clip is shorter than its keys");
        clip->length = length->Float();
    }
    return clip;
}

void Clip::CheckFits(SceneObject& root) const {
    for (const Track& track : tracks) {
        const Ref<SceneObject> target = root.Find(track.path);
        // Relies on the four colour channels standing together in the enum. Position, angles,
        // scale and activity need no more than the object itself.
        const bool colours = track.channel >= Channel::Red && track.channel <= Channel::Alpha;
        if (!target || (colours && !target->GetInterface<Tinted>()) ||
            (track.channel == Channel::Sprite && !target->GetInterface<Pictured>())) {
            throw std::invalid_argument(fmt::format("the clip '{}' finds nothing to drive at '{}'", name, track.path));
        }
    }
}

}  // namespace topsy
