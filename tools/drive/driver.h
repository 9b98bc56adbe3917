#pragma once

#include "engine/engine.h"
#include "engine/host/headless_host.h"

namespace topsy {

/// Plays an app without a window, on a simulated clock. It can do what a player can and nothing more. Positions are
/// pixels from the bottom left, and whatever it does is seen by the next frame.
class Driver {
public:
    /// If the app cannot start, the exception's text holds the errors that were logged.
    explicit Driver(const AppSetup& app, Options options = {}, SoundOutput speakers = SoundOutput::None);

    void Step(int frames = 1);

    /// `finger` is the caller's own name for it; the game sees the lowest free id.
    void Down(int finger, Vector2 at) { host_.Post(FingerEvent{FingerEvent::Kind::Down, finger, at}); }
    void Move(int finger, Vector2 to) { host_.Post(FingerEvent{FingerEvent::Kind::Move, finger, to}); }
    void Up(int finger) { host_.Post(FingerEvent{FingerEvent::Kind::Up, finger}); }
    void Cancel(int finger) { host_.Post(FingerEvent{FingerEvent::Kind::Cancel, finger}); }
    void Back() { host_.Post(AppEvent::Back); }
    /// The app is left: it loses focus and is paused.
    void Pause();
    void Resume();

    bool HasQuit() const { return engine_->HasQuit(); }
    /// Ends the run, so that the log of its teardown can still be read. Only Host may be called afterwards.
    void End() { engine_.reset(); }
    HeadlessHost& Host() { return host_; }
    const AppSetup& App() const { return app_; }

private:
    AppSetup app_;
    HeadlessHost host_;
    std::optional<Engine> engine_;
};

}  // namespace topsy
