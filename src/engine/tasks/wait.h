#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace topsy {

class Component;
class Wait;

/// One routine or task as the scheduler sees it.
struct Strand : std::enable_shared_from_this<Strand> {
    enum class Kind { Task, EndingRoutine, PausingRoutine, DelayedCall };

    Strand() = default;
    Strand(const Strand&) = delete;
    Strand& operator=(const Strand&) = delete;
    /// Logs a failure that nobody has taken.
    ~Strand();

    void Park(std::coroutine_handle<> at, Wait& until);
    /// Finished, stopped, or cut off by what happened to its owner.
    bool IsOver() const;

    Kind kind = Kind::Task;
    Ref<Component> owner;
    int ownerDeactivations = 0;  ///< The count of the owner's object when the routine began.
    bool stopped = false;

    std::coroutine_handle<> outermost;  ///< Owned; null once it has finished.
    std::coroutine_handle<> parkedAt;
    Wait* wait = nullptr;  ///< Lives in the parked coroutine; null while that runs.
    std::int64_t parkedInFrame = 0;
    std::int64_t parkedInPass = 0;

    std::exception_ptr failure;
    std::weak_ptr<Strand> awaitedBy;
};

/// The base of everything that a routine or a task can co_await.
class Wait {
public:
    /// Asked once a frame, from the frame after the wait began, but not while the routine is paused.
    virtual bool IsOver() { return true; }
    virtual bool EndsWithFrame() const { return false; }

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        coroutine.promise().strand->Park(coroutine, *this);
    }
    void await_resume() const {}

protected:
    ~Wait() = default;
};

/// Goes on in the next frame, after its per-frame steps.
class NextFrame final : public Wait {};

/// Goes on after this frame's drawing; if that is where it waits from, after the next frame's.
class EndOfFrame final : public Wait {
    bool EndsWithFrame() const override { return true; }
};

/// Goes on in the first later frame by which that much time has passed.
class Delay : public Wait {
public:
    bool IsOver() final { return left_.Advance(delta_()); }

protected:
    Delay(float seconds, float (*delta)()) : left_(seconds), delta_(delta) {}

private:
    Countdown left_;
    float (*delta_)();
};

/// A delay in game time.
class Seconds final : public Delay {
public:
    explicit Seconds(float seconds) : Delay(seconds, Time::Delta) {}
};

class RealSeconds final : public Delay {
public:
    explicit RealSeconds(float seconds) : Delay(seconds, Time::RealDelta) {}
};

}  // namespace topsy
