#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/host/host.h"
#include "engine/storage/temporary_folder.h"

namespace topsy {

class GlWindow;

/// A host without a window, on a simulated clock. A run on it is a pure function of its options and of the events
/// that are posted to it. By default it has seed 1, speaks English and keeps its data in a temporary folder.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(Options options = {}, SoundOutput speakers = SoundOutput::None);
    ~HeadlessHost() override;

    /// The next frame sees it.
    void Post(HostEvent event) { events_.push_back(event); }
    void Resize(PixelSize size) { options_.size = size; }
    /// Makes the next frame come that much late.
    void Stall(Time::Duration time) { now_ += time; }

    /// What has been logged, played and opened since the last call.
    std::vector<LogLine> TakeLog() { return std::exchange(log_, {}); }
    std::vector<std::string> TakeSounds() { return std::exchange(sounds_, {}); }
    std::vector<std::string> TakeLinks() { return std::exchange(links_, {}); }
    /// The error and exception lines of the whole run.
    const std::vector<LogLine>& Faults() const { return faults_; }

    const Options& Settings() const override { return options_; }
    Time::Duration AwaitFrame(Time::Duration period) override { return now_ += period; }
    std::chrono::system_clock::time_point UtcNow() const override;
    void TakeEvents(std::vector<HostEvent>& events) override;
    PixelSize ScreenSize() const override { return options_.size; }
    void OpenGraphics() override;
    bool HasWindow() const override { return false; }
    void ShowFrame() override {}
    SoundOutput Speakers() const override { return speakers_; }
    void NoteSound(const std::string& clip) override { sounds_.push_back(clip); }
    void Log(const LogLine& line) override;
    void OpenLink(const std::string& address) override { links_.push_back(address); }
    void KeepScreenAwake(bool) override {}

private:
    Options options_;
    SoundOutput speakers_;
    std::unique_ptr<GlWindow> graphics_;
    std::optional<TemporaryFolder> temporaryData_;
    Time::Duration now_{};
    std::vector<HostEvent> events_;
    std::vector<LogLine> log_;
    std::vector<LogLine> faults_;
    std::vector<std::string> sounds_;
    std::vector<std::string> links_;
};

}  // namespace topsy
