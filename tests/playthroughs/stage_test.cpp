/*
 * Scrolls the view until the keyboard on floor 3 is in reach, then taps it in three places and
 * reads the pitch its audio source is left with. The pan has to come before the taps, because each
 * pixel is worked out from a world position at the moment of the tap. The sound and the faults are
 * checked last, over the whole run.
 */
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "play.h"

namespace topsy {
namespace {

class StagePlay : public Play {
protected:
    /// A finger on the wall pans the view along by `pixels`, leftwards for a positive number.
    void Pan(float pixels) {
        driver_->Down(0, {900, 640});
        driver_->Step();
        for (int frame = 1; frame <= 20; ++frame) {
            // Twenty equal moves: with 500 pixels the finger goes 25 a frame, from 900 to 400.
            driver_->Move(0, Vector2(900 - pixels * static_cast<float>(frame) / 20, 640));
            driver_->Step();
        }
        driver_->Step(10);
        driver_->Up(0);
        Wait(2);
    }
};

TEST_F(StagePlay, TheKeyboardPlaysLowAtItsLeftEndAndHighAtItsRight) {
    EnterFloor(3, true);
    const Ref<SceneObject> keys = Find("App/Building/Floor3/Stage/Keyboard");
    ASSERT_TRUE(keys);
    Pan(500);
    AudioSource& source = *keys->GetComponent<AudioSource>();
    TapPixel(PixelOf(keys->Position() + Vector3(-0.7f, 0.15f, 0)));
    EXPECT_NEAR(source.Pitch(), 0.5f, 0.05f);
    TapPixel(PixelOf(keys->Position() + Vector3(0.7f, 0.15f, 0)));
    EXPECT_NEAR(source.Pitch(), 2.0f, 0.05f);
    TapPixel(PixelOf(keys->Position() + Vector3(0, 0.15f, 0)));
    // 1.25 is halfway between 0.5 and 2.0, so the pitch rises evenly along the keys; equal ratios
    // would give 1.0 here.
    EXPECT_NEAR(source.Pitch(), 1.25f, 0.05f);
    EXPECT_THAT(Heard(), testing::Contains("game/Synthesizer"));
    if (const char* picture = std::getenv("TOPSY_STAGE_SHOT")) {
        (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
    }
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
