#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "support/picture.h"
#include "support/stage.h"

namespace topsy {

/// A stage with a camera on the origin that sees 8 by 6 units, at 50 pixels to the unit.
class Studio : public Stage {
protected:
    Studio() { options_.size = {400, 300}; }

    void Show(const std::string& objects) {
        Start("- {name: Camera, tag: MainCamera, at: [0, 0, -10], components: [Camera]}\n" + objects);
        Shoot();
    }
    void Shoot() {
        Step();
        shot_ = Graphics::Screenshot();
    }
    /// The last shot's pixel at a point of the world.
    Pixel Seen(float x, float y) const { return PixelAt(shot_, Camera::Main()->WorldToScreen({x, y, 0})); }

    Bitmap shot_;
};

}  // namespace topsy
