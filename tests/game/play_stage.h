#pragma once

#include <string>
#include <string_view>

#include "game/core/app.h"
#include "support/stage.h"

namespace topsy {

/// A stage with the building's hub and its managers: four empty floors of 32 by 6 units at y = 6.5 k, the camera on
/// the left half of floor 0, and an elevator cabin in the middle. A test adds the things it needs to floor 0.
class PlayStage : public Stage {
protected:
    PlayStage();

    /// `things` is a list of objects, written as at the top level of a file, that go on floor 0. `extra` goes at the
    /// top level of the scene.
    void StartPlay(std::string_view things = "[]", std::string_view extra = "");

    /// Objects under the hub beside the building, written as at the top level of a file.
    std::string hubChildren_;

    /// Where a point of the world is on the screen.
    static Vector2 PixelOf(Vector3 world);
    /// A finger goes down over a point of the world, and the frame sees it.
    void Press(int finger, Vector3 world);
    void MoveTo(int finger, Vector3 world, int frames = 1);
    void Lift(int finger, int frames = 1);
    /// Down, along to `to` in a few frames, and up.
    void Drag(Vector3 from, Vector3 to);

    std::vector<std::string> Sounds() { return driver_->Host().TakeSounds(); }
};

}  // namespace topsy
