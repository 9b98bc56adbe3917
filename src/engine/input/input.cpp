/*
 * Turns queued finger events into one picture of the touches that holds for a whole frame.
 * BeginFrame first retires what ended, then applies the events in order and leaves in waiting_
 * those that must be seen a frame later. touches_ and sources_ run in parallel, so both must
 * change together.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace topsy {
namespace {

constexpr float kAxisPerScreenHeight = 0.1f * 720;

}  // namespace

void Input::CancelAll() {
    waiting_.clear();
    // A Down that still waited is dropped and never becomes a touch.
    for (const std::int64_t source : sources_) waiting_.push_back({FingerEvent::Kind::Cancel, source});
}

void Input::BeginFrame(PixelSize screen) {
    CarryOver();

    // An event that waits holds back the later ones of its own finger, but no others.
    auto kept = waiting_.begin();
    // A quick tap queues Down, Move and Up. The Down applies, the Move waits for it to be seen,
    // and the Up waits behind the Move; the next frame applies both.
    for (const FingerEvent event : waiting_) {
        const bool heldBack = std::ranges::find(waiting_.begin(), kept, event.source, &FingerEvent::source) != kept;
        if (heldBack || !Apply(event)) *kept++ = event;
    }
    waiting_.erase(kept, waiting_.end());

    axisX_ = 0;
    if (!touches_.empty()) {
        pointer_ = touches_.back().position;
        axisX_ = touches_.back().motion.x * kAxisPerScreenHeight / static_cast<float>(screen.height);
    }
    backPressed_ = backPresses_ > 0;
    if (backPressed_) --backPresses_;
}

void Input::CarryOver() {
    // Runs backward so that erasing shifts no index still to be visited.
    for (std::ptrdiff_t i = std::ssize(touches_) - 1; i >= 0; --i) {
        if (!touches_.begin()[i].IsOver()) continue;
        touches_.erase(touches_.begin() + i);
        sources_.erase(sources_.begin() + i);
    }
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.motion = Vector2(0);
    }
}

bool Input::Apply(const FingerEvent& event) {
    using Kind = FingerEvent::Kind;
    const auto source = std::ranges::find(sources_, event.source);
    if (source == sources_.end()) {
        // Without a touch to act on, the event is dropped instead of waiting forever.
        if (event.kind != Kind::Down) return true;
        touches_.push_back({LowestFreeFinger(), TouchPhase::Began, event.position});
        sources_.push_back(event.source);
        return true;
    }

    Touch& touch = touches_.begin()[source - sources_.begin()];
    if (touch.phase == TouchPhase::Began || touch.IsOver()) return false;
    switch (event.kind) {
        case Kind::Down:  // The host has lost the release; the old touch makes way.
            touch.phase = TouchPhase::Cancelled;
            // The Down waits, and begins a new touch once CarryOver has removed the old one.
            return false;
        case Kind::Move:
            if (event.position != touch.position) touch.phase = TouchPhase::Moved;
            // Moves add up: 10 to 14 to 20 gives 10.
            touch.motion += event.position - std::exchange(touch.position, event.position);
            break;
        case Kind::Up:
            touch.phase = TouchPhase::Ended;
            break;
        case Kind::Cancel:
            touch.phase = TouchPhase::Cancelled;
            break;
    }
    return true;
}

int Input::LowestFreeFinger() const {
    int finger = 0;
    while (std::ranges::find(touches_, finger, &Touch::finger) != touches_.end()) ++finger;
    return finger;
}

}  // namespace topsy
