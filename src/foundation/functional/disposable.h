#pragma once

#include <functional>
#include <memory>

namespace topsy {

/// Ends a subscription. Whoever subscribed owns it.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using Disposable = std::shared_ptr<IDisposable>;

/// Runs its action at every Dispose.
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action(std::move(action)) {}
    void Dispose() override {
        if (action) action();
    }

    std::function<void()> action;
};

/// Runs its action at the first Dispose only.
class DisposableAction final : public IDisposable {
public:
    explicit DisposableAction(std::function<void()> action) : action(std::move(action)) {}
    void Dispose() override {
        if (isDisposed) return;
        isDisposed = true;
        if (action) action();
    }

    std::function<void()> action;
    bool isDisposed = false;
};

/// Does nothing; one is shared.
class EmptyDisposable final : public IDisposable {
public:
    static const Disposable& instance() {
        static const Disposable shared = std::make_shared<EmptyDisposable>();
        return shared;
    }
    void Dispose() override {}
};

}  // namespace topsy
