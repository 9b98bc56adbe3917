#pragma once

#include <memory>

#include "engine/host/host.h"

union SDL_Event;

namespace topsy {

class GlWindow;

/// The host that a player sees: a window, touches or the mouse, and the real clock.
class WindowHost final : public Host {
public:
    /// `appName` names the default data folder. A full-screen host covers the desktop at its own size, whatever the
    /// options ask. Throws, saying what is missing, when there can be no window.
    WindowHost(Options options, const char* title, const char* appName, bool fullscreen = false);
    ~WindowHost() override;

    const Options& Settings() const override { return options_; }
    Time::Duration AwaitFrame(Time::Duration period) override;
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
    void TakeEvents(std::vector<HostEvent>& events) override;
    PixelSize ScreenSize() const override;
    void OpenGraphics() override {}
    bool HasWindow() const override { return true; }
    void ShowFrame() override;
    SoundOutput Speakers() const override { return SoundOutput::Device; }
    void NoteSound(const std::string&) override {}
    void Log(const LogLine& line) override;
    void OpenLink(const std::string& address) override;
    void KeepScreenAwake(bool awake) override;

private:
    using Clock = std::chrono::steady_clock;

    void Translate(const SDL_Event& event, std::vector<HostEvent>& events) const;

    Options options_;
    std::unique_ptr<GlWindow> window_;
    Clock::time_point start_;
    Time::Duration frameTime_{};
};

}  // namespace topsy
