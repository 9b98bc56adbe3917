#pragma once

#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

namespace topsy {

namespace detail {
[[noreturn]] void ThrowNoRun(const std::type_info& service);
[[noreturn]] void ThrowSecondRun();
}  // namespace detail

/// The base of the engine's parts. A run owns one of each, and `T::Get()` finds it for as long as it lives.
template <class T>
class RunService {
public:
    RunService(const RunService&) = delete;
    RunService& operator=(const RunService&) = delete;

    static bool Exists() { return instance_ != nullptr; }
    static T& Get() {
        if (!instance_) detail::ThrowNoRun(typeid(T));
        return static_cast<T&>(*instance_);
    }

protected:
    RunService() {
        if (instance_) detail::ThrowSecondRun();
        instance_ = this;
    }
    ~RunService() { instance_ = nullptr; }

private:
    static inline RunService* instance_ = nullptr;
};

/// Ends the values of RunLocal statics, newest first, when the run ends.
class RunLocals : public RunService<RunLocals> {
public:
    ~RunLocals() { EndAll(); }

    void EndAll();
    void AtEnd(std::function<void()> action) { actions_.push_back(std::move(action)); }

private:
    std::vector<std::function<void()>> actions_;
};

/// A static whose value is made on first use and ends with the run, so that the next run in the process starts afresh.
template <class T>
class RunLocal {
public:
    T& operator*() {
        if (!value_) {
            RunLocals::Get().AtEnd([this] { value_.reset(); });
            value_.emplace();
        }
        return *value_;
    }
    T* operator->() { return &**this; }

private:
    std::optional<T> value_;
};

}  // namespace topsy
