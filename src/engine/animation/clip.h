#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/render/sprite.h"

namespace topsy {

/// One number of an object that a clip can drive. The pose is the local one.
enum class Channel { X, Y, Z, AngleX, AngleY, AngleZ, ScaleX, ScaleY, ScaleZ, Red, Green, Blue, Alpha, Active, Sprite };

/// Keyframes for an object and for objects below it (docs/animation.md).
struct Clip {
    struct Track {
        std::string path;
        Channel channel;
        Curve curve;
        std::vector<Asset<Sprite>> sprites;  ///< For Channel::Sprite, whose curve gives an index into these.
    };

    /// A message to the components of the animated object.
    struct Cue {
        float time;
        std::string call;
        std::any with;
    };

    /// The file of that name under animation/.
    static std::shared_ptr<Clip> Load(const std::string& name);
    static std::shared_ptr<Clip> Parse(const Data& data);

    /// Throws when a track finds no object below `root`, or nothing on it to drive.
    void CheckFits(SceneObject& root) const;

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Cue> cues;
};

}  // namespace topsy
