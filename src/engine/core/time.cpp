/*
 * Moves the run's clocks on by a frame and turns the game time gained into due physics steps.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace topsy {
namespace {

constexpr Time::Duration kLongestFrame{333'333};
// Rounded because 0.02f lies just below 0.02, and cutting it off would give 19,999 microseconds
// instead of 20,000.
constexpr auto kPhysicsPeriod = std::chrono::round<Time::Duration>(std::chrono::duration<float>(Time::kPhysicsStep));

}  // namespace

void Time::SetScale(float scale) {
    Get().scale_ = std::max(0.0f, scale);
}

int Time::BeginFrame(Duration realTime) {
    const Duration passed = realTime - real_;
    // The cap holds for game time only; the real clock and realDelta_ take the whole stall.
    const auto gamePassed = std::chrono::round<Duration>(std::min(passed, kLongestFrame) * static_cast<double>(scale_));
    real_ = realTime;
    game_ += gamePassed;
    realDelta_ = ToSeconds(passed);
    delta_ = ToSeconds(gamePassed);
    ++frame_;

    notYetStepped_ += gamePassed;
    // Two frames of 16,667 microseconds at scale 1 give 0 steps, then 1, with 13,334 carried over.
    const auto steps = notYetStepped_ / kPhysicsPeriod;
    notYetStepped_ %= kPhysicsPeriod;
    return static_cast<int>(steps);
}

}  // namespace topsy
