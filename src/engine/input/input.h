#pragma once

#include <span>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/host/host_event.h"

namespace topsy {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger in one frame. Positions are pixels from the bottom left of the screen.
struct Touch {
    int finger = 0;  ///< The lowest id that was free when the finger came down.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0};
    Vector2 motion{0};  ///< Since the previous frame.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// The fingers and the back key, as they stand for the whole frame. The mouse is a finger while its button is down.
/// A finger is always seen to begin where it came down and to end in a later frame, however quick it was.
class Input : public RunService<Input> {
public:
    /// In the order the fingers came down.
    static std::span<const Touch> Touches() { return Get().touches_; }
    /// Where the last of the touches is, or was.
    static Vector2 PointerPosition() { return Get().pointer_; }
    /// The pointer's sideways motion in this frame: 0.1 for each pixel of a screen 720 pixels high.
    static float PointerAxisX() { return Get().axisX_; }
    static bool BackPressed() { return Get().backPressed_; }

    void Take(const FingerEvent& event) { waiting_.push_back(event); }
    void TakeBack() { ++backPresses_; }
    /// Takes every finger off the screen, as when the app is left.
    void CancelAll();
    void BeginFrame(PixelSize screen);

private:
    void CarryOver();
    /// False when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    int LowestFreeFinger() const;

    std::vector<Touch> touches_;
    std::vector<std::int64_t> sources_;  ///< The host's name for the finger of each touch.
    std::vector<FingerEvent> waiting_;
    Vector2 pointer_{0};
    float axisX_ = 0;
    int backPresses_ = 0;
    bool backPressed_ = false;
};

}  // namespace topsy
