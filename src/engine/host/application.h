#pragma once

#include <string>

#include "engine/core/run_service.h"
#include "engine/host/host.h"

namespace topsy {

/// What the game may ask of the machine that it runs on.
class Application : public RunService<Application> {
public:
    explicit Application(Host& host) : host_(host), screen_(host.ScreenSize()) {}

    /// The same for the whole frame.
    static PixelSize ScreenSize() { return Get().screen_; }
    static float ScreenRatio() { return ScreenSize().ToVector().x / ScreenSize().ToVector().y; }
    /// The player's language by its English name.
    static const std::string& Language() { return Get().host_.Settings().language; }
    /// Where files may be kept between runs. It may not exist yet, and it may be full or read-only.
    static const std::filesystem::path& DataFolder() { return Get().host_.Settings().dataFolder; }
    static std::chrono::system_clock::time_point UtcNow() { return Get().host_.UtcNow(); }

    /// Hands an http, https or market address to the system. Any other is refused with a warning.
    static void OpenLink(const std::string& address);
    static void KeepScreenAwake(bool awake) { Get().host_.KeepScreenAwake(awake); }
    /// 50 frames a second at first.
    static void SetTargetFrameRate(int framesPerSecond);
    /// Whether the run ends with a log line on how many frames came late. It does at first.
    static void SetPerformanceReporting(bool on) { Get().reportsPerformance_ = on; }
    /// The run ends after this frame.
    static void Quit() { Get().quitting_ = true; }

    /// Waits for the next frame, and answers its time since the start.
    Time::Duration AwaitFrame();
    void ReadScreenSize() { screen_ = host_.ScreenSize(); }
    bool IsQuitting() const { return quitting_; }
    void ReportPerformance() const;

private:
    Host& host_;
    PixelSize screen_;
    Time::Duration framePeriod_ = std::chrono::milliseconds(20);
    Time::Duration frameTime_{};
    int lateFrames_ = 0;
    bool reportsPerformance_ = true;
    bool quitting_ = false;
};

}  // namespace topsy
