#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/run_service.h"

namespace topsy {

/// The clocks of a run, in seconds. They are read once a frame and stand still within it.
class Time : public RunService<Time> {
public:
    using Duration = std::chrono::microseconds;

    static constexpr float kPhysicsStep = 0.02f;

    /// Game time since the start. It follows the time scale, and a stall counts as at most a third of a second.
    static float Now() { return ToSeconds(Get().game_); }
    static float Delta() { return Get().delta_; }
    /// Real time since the start, pauses included.
    static float RealNow() { return ToSeconds(Get().real_); }
    static float RealDelta() { return Get().realDelta_; }
    /// Counts from 1; 0 while the first scene wakes.
    static std::int64_t Frame() { return Get().frame_; }

    static float Scale() { return Get().scale_; }
    static void SetScale(float scale);

    /// Begins a frame at `realTime` since the start, and answers how many physics steps are due in it.
    int BeginFrame(Duration realTime);

private:
    static float ToSeconds(Duration d) { return static_cast<float>(std::chrono::duration<double>(d).count()); }

    Duration real_{};
    Duration game_{};
    Duration notYetStepped_{};
    float delta_ = 0;
    float realDelta_ = 0;
    float scale_ = 1;
    std::int64_t frame_ = 0;
};

/// Counts down frame by frame, and runs out in the frame one would expect although neither 0.3 nor 0.02 is a float.
class Countdown {
public:
    explicit Countdown(float seconds) : left_(static_cast<double>(seconds) * (1 - kRounding)) {}

    /// True once the time has run out.
    bool Advance(float delta) { return (left_ -= static_cast<double>(delta)) <= 0; }

private:
    static constexpr double kRounding = 1e-6;

    double left_;
};

}  // namespace topsy
