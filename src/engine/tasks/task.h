#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/tasks/scheduler.h"

namespace topsy {

template <class T>
class Task;

namespace detail {

template <class T>
struct TaskState : Strand {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;

    bool IsDone() const { return !outermost; }
    T Take() {
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
        if (!value) throw std::logic_error("the task has no result");
        if constexpr (!std::is_void_v<T>) return *std::exchange(value, std::nullopt);
    }
};

template <class T>
struct TaskReturn {
    void return_value(T value) { strand->value.emplace(std::move(value)); }

    std::shared_ptr<TaskState<T>> strand = std::make_shared<TaskState<T>>();
};

template <>
struct TaskReturn<void> {
    void return_void() { strand->value.emplace(); }

    std::shared_ptr<TaskState<void>> strand = std::make_shared<TaskState<void>>();
};

template <class T>
class TaskWait : public Wait {
public:
    explicit TaskWait(std::shared_ptr<TaskState<T>> task) : task_(std::move(task)) {}

    bool IsOver() override { return task_->IsDone(); }
    bool await_ready() const { return task_->IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        task_->awaitedBy = coroutine.promise().strand->weak_from_this();
        Wait::await_suspend(coroutine);
    }
    T await_resume() const { return task_->Take(); }

protected:
    std::shared_ptr<TaskState<T>> task_;
};

template <class T>
class LimitedTaskWait final : public TaskWait<T> {
public:
    LimitedTaskWait(std::shared_ptr<TaskState<T>> task, const Delay& limit)
        : TaskWait<T>(std::move(task)), limit_(limit) {}

    bool IsOver() override { return this->task_->IsDone() || limit_.IsOver(); }
    auto await_resume() const {
        TaskState<T>& task = *this->task_;
        task.awaitedBy.reset();
        if constexpr (std::is_void_v<T>) {
            if (task.IsDone()) task.Take();
            return task.IsDone();
        } else {
            return task.IsDone() ? std::optional<T>(task.Take()) : std::nullopt;
        }
    }

private:
    Delay limit_;
};

}  // namespace detail

/// Work that spans frames and ends in a result or an exception. Calling it runs it up to its first wait. It belongs to
/// the run and goes on whether or not anyone keeps this handle, so after each wait it must check its Refs; `this` is
/// only safe in an object that lasts for the run. An exception that nobody receives is logged.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskReturn<T> {
        ~promise_type() { this->strand->outermost = nullptr; }

        Task get_return_object() {
            this->strand->outermost = std::coroutine_handle<promise_type>::from_promise(*this);
            Scheduler::Get().Add(this->strand);
            return Task(this->strand);
        }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->strand->failure = std::current_exception(); }
    };

    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    bool IsDone() const { return state_->IsDone(); }
    /// Hands over the result of a task that is done, or throws what it threw. Like co_await, it does so once.
    T Result() { return state_->Take(); }
    /// Says that nobody will wait for it.
    void Forget() && { state_.reset(); }

    /// A task or a routine can wait for the result.
    detail::TaskWait<T> operator co_await() const { return detail::TaskWait<T>(state_); }
    /// Waits no longer than `limit`, and gives the result as an optional, or for Task<> whether it was in time. A task
    /// that is late is not stopped.
    detail::LimitedTaskWait<T> Within(const Delay& limit) const { return {state_, limit}; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace topsy
