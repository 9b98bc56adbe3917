#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace topsy {

class SceneObject;

/// What to make a picture of.
struct Subject {
    std::string templateName;
    std::vector<std::string> shown;     ///< Paths of inactive children to show.
    std::string clip;                   ///< A clip to play in place of the template's own animation.
    std::vector<std::string> states;    ///< States for the root's animator to play.
    std::vector<std::string> settings;  ///< "Name=number" for its parameters, or for a layer's weight by its index.
    int frames = 1;
    float seconds = 0;  ///< The time that the frames span; 0 for the length of the clip, or else one second.
    std::string background = "#c9f0df";
    /// Adds to the subject before it is shown, while its game components are still there to be read.
    std::function<void(SceneObject& root)> dress;
};

/// Shows a template by itself: once, or at evenly spaced moments side by side. Only the engine's and the foundation's
/// own components run, so the template needs nothing of the game round it. Throws when the subject cannot be shown.
Bitmap DrawContactSheet(AppSetup app, Options options, const Subject& subject);

}  // namespace topsy
