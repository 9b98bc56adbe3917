/*
 * Measures the frame rate for an on-screen label and reads the clock in whole seconds. OnFrame
 * queues rates and draws the text, while the Refresh routine, started by OnSetup, renews that text
 * whenever it finds the queue full.
 */
#include "foundation/lifecycle.h"

#include <cmath>
#include <numeric>

#include "engine/core/time.h"
#include "engine/host/application.h"

namespace topsy {

void FpsCounter::Instantiate() {
    if (instance) return;
    const Ref<SceneObject> made = SceneObject::Create("FpsCounter");
    instance = made->AddComponent<FpsCounter>();
}

void FpsCounter::OnSetup() {
    style.color = {0, 0, 1, 1};
    style.size = static_cast<float>(Application::ScreenSize().height / 30);
    StartRoutine(Refresh());
}

void FpsCounter::OnFrame() {
    if (frameTimes.size() == FRAME_COUNT_TO_AVERAGE_FROM) frameTimes.pop_front();
    // A frame with a zero delta adds no rate, which avoids dividing by zero.
    if (Time::RealDelta() > 0) frameTimes.push_back(1 / Time::RealDelta());
    if (!fps.empty()) Gui::Label(rect, fps, style);
}

void FpsCounter::TakeAverage() {
    // Divides by the constant, not by the queue's size, so Refresh calls it only when ten rates
    // are queued. A sum of 605 gives 60.5 and shows 60.
    const double sum = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0);
    fps = std::to_string(static_cast<long long>(std::nearbyint(sum / FRAME_COUNT_TO_AVERAGE_FROM)));
}

Routine FpsCounter::Refresh() {
    for (;;) {
        if (frameTimes.size() == FRAME_COUNT_TO_AVERAGE_FROM) TakeAverage();
        co_await Seconds(UPDATE_INTERVAL);
    }
}

std::int32_t EpochTime::GetTime() {
    const auto since = Application::UtcNow().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

}  // namespace topsy
