#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/wait.h"

namespace topsy {

/// Work of a component that spans frames. It does nothing until the component starts it or another routine awaits it.
/// Write routines as member or free functions that take values: what a lambda captures does not last.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Return : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle finished) noexcept { return finished.promise().caller; }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { strand->failure = std::current_exception(); }

        Strand* strand = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it as a part of the caller, which also receives what it throws.
    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) {
        handle_.promise().strand = caller.promise().strand;
        handle_.promise().caller = caller;
        return handle_;
    }
    void await_resume() const {
        if (const auto failure = std::exchange(handle_.promise().strand->failure, nullptr)) {
            std::rethrow_exception(failure);
        }
    }

private:
    friend class Scheduler;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// Follows a started routine. Dropping it leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Strand> strand) : strand_(std::move(strand)) {}

    /// Also true while it is paused.
    bool IsRunning() const {
        const auto strand = strand_.lock();
        return strand && !strand->IsOver();
    }
    /// A routine that stops itself still runs up to its next wait.
    void Stop() {
        if (const auto strand = strand_.lock()) strand->stopped = true;
    }

private:
    std::weak_ptr<Strand> strand_;
};

}  // namespace topsy
