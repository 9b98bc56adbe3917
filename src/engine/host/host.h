#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/host/host_event.h"
#include "engine/host/options.h"

namespace topsy {

enum class SoundOutput {
    None,
    Device,  ///< The machine's own, if it has one.
    Memory,  ///< Mixed in step with the run's clock, for Audio::TakeRecording.
};

/// The seam between the engine and the machine. Whatever could make two runs differ comes through here.
class Host {
public:
    virtual ~Host() = default;

    /// With nothing left empty.
    virtual const Options& Settings() const = 0;

    /// Waits until the next frame is due, and answers its time since the start.
    virtual Time::Duration AwaitFrame(Time::Duration period) = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    /// Appends what has happened since the last call.
    virtual void TakeEvents(std::vector<HostEvent>& events) = 0;
    virtual PixelSize ScreenSize() const = 0;

    /// Makes an OpenGL ES 3 context current, or throws and says what is missing.
    virtual void OpenGraphics() = 0;
    /// Without a window, frames are drawn only on request.
    virtual bool HasWindow() const = 0;
    virtual void ShowFrame() = 0;

    virtual SoundOutput Speakers() const = 0;
    virtual void NoteSound(const std::string& clip) = 0;

    virtual void Log(const LogLine& line) = 0;
    virtual void OpenLink(const std::string& address) = 0;
    virtual void KeepScreenAwake(bool awake) = 0;
};

}  // namespace topsy
