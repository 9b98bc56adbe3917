/*
 * Lets only known kinds of link through to the host and paces the frames, counting the late ones
 * for a closing log line.
 */
#include "engine/host/application.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace topsy {

void Application::OpenLink(const std::string& address) {
    const auto schemes = {"http://", "https://", "market://"};
    if (std::ranges::any_of(schemes, [&](const char* scheme) { return address.starts_with(scheme); })) {
        Get().host_.OpenLink(address);
    } else {
        EngineLog::Warning(fmt::format("will not open the link '{}'", address));
    }
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // A rate below 1 counts as 1, which keeps zero out of the division.
    Get().framePeriod_ = Time::Duration(std::chrono::seconds(1)) / std::max(framesPerSecond, 1);
}

Time::Duration Application::AwaitFrame() {
    const Time::Duration previous = std::exchange(frameTime_, host_.AwaitFrame(framePeriod_));
    // With a 20 ms period, a step from 100 to 145 ms counts as one late frame, not two.
    if (frameTime_ - previous > framePeriod_) ++lateFrames_;
    return frameTime_;
}

void Application::ReportPerformance() const {
    if (!reportsPerformance_) return;
    EngineLog::Info(fmt::format("{} frames in {:.1f} s, {} of them late", Time::Frame(), Time::RealNow(), lateFrames_));
}

}  // namespace topsy
