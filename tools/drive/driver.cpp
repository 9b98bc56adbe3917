/*
 * Runs an app's engine on a headless host, advances it a frame at a time, and turns leaving and
 * re-entering the app into pairs of events posted to the host.
 */
#include "drive/driver.h"

#include <stdexcept>

namespace topsy {

Driver::Driver(const AppSetup& app, Options options, SoundOutput speakers)
    : app_(app), host_(std::move(options), speakers) {
    try {
        engine_.emplace(host_, app);
    } catch (const std::exception& error) {
        // host_ is destroyed when the constructor throws, so its faults are copied into the
        // message first.
        std::string reasons;
        for (const LogLine& fault : host_.Faults()) reasons += fault.ToString() + "\n";
        throw std::runtime_error(reasons + error.what());
    }
}

void Driver::Step(int frames) {
    for (; frames > 0 && !HasQuit(); --frames) engine_->RunFrame();
}

void Driver::Pause() {
    host_.Post(AppEvent::FocusLost);
    host_.Post(AppEvent::Paused);
}

void Driver::Resume() {
    host_.Post(AppEvent::Resumed);
    host_.Post(AppEvent::FocusGained);
}

}  // namespace topsy
