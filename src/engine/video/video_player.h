#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/render/camera.h"

namespace topsy {

/// The place of a video in a scene. The app ships no video and the engine has no decoder, so this only keeps the camera
/// and lets whoever waits for the end go on.
class VideoPlayer final : public Component {
public:
    std::string address;
    Ref<Camera> targetCamera;
    COMPONENT(VideoPlayer, Component, address, targetCamera)

    Event<VideoPlayer&> completed;
    Event<VideoPlayer&, const std::string&> failed;  ///< With the reason.

    /// With no address there is nothing to show and it completes at once; with one it fails.
    void Play() {
        address.empty() ? completed.Raise(*this) : failed.Raise(*this, "videos cannot be played: " + address);
    }
};

}  // namespace topsy
