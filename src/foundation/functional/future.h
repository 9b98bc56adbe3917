#pragma once

#include <fmt/core.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/task.h"
#include "foundation/functional/disposable.h"
#include "foundation/functional/option.h"
#include "foundation/log.h"

namespace topsy {

/// The reading side of a result that is given once. There is no failure: a producer that fails never completes it.
template <class A>
class IFuture {
public:
    virtual ~IFuture() = default;
    /// Runs the action at once when the result is there, and otherwise when it comes.
    virtual Disposable Subscribe(std::function<void(const A&)> action) = 0;
    virtual Option<A> CurrentValue() const = 0;
    virtual bool isCompleted() const = 0;
};

/// The writing side.
template <class A>
class IPromise {
public:
    virtual ~IPromise() = default;
    /// A second completion is logged as an error and changes nothing.
    virtual void Complete(A a) = 0;
    /// A second completion is ignored.
    virtual void TryComplete(A a) = 0;
};

template <class A>
using FuturePtr = std::shared_ptr<IFuture<A>>;
template <class A>
using PromisePtr = std::shared_ptr<IPromise<A>>;

/// Both sides of one result. Callbacks run on the thread that completes, in the order they subscribed.
template <class A>
class Future final : public IFuture<A>, public IPromise<A>, public std::enable_shared_from_this<Future<A>> {
public:
    Disposable Subscribe(std::function<void(const A&)> action) override {
        if (_isCompleted) {
            action(*result);
            return EmptyDisposable::instance();
        }
        const int id = nextId_++;
        actions.push_back({id, std::move(action)});
        return std::make_shared<ActionDisposable>([weak = this->weak_from_this(), id] {
            if (const auto self = weak.lock()) std::erase_if(self->actions, [id](const auto& a) { return a.id == id; });
        });
    }
    Option<A> CurrentValue() const override { return _isCompleted ? Option<A>::Some(*result) : Option<A>::None(); }
    bool isCompleted() const override { return _isCompleted; }

    void Complete(A a) override {
        if (_isCompleted) {
            Log::Error(fmt::format("Trying to complete Future with {}, when it is already completed with {}.",
                                   ToText(a), ToText(*result)));
            return;
        }
        CompleteInternal(std::move(a));
    }
    void TryComplete(A a) override {
        if (!_isCompleted) CompleteInternal(std::move(a));
    }

private:
    struct Subscriber {
        int id;
        std::function<void(const A&)> action;
    };

    /// The flag is set first, so a callback that subscribes meanwhile runs at once. The walk is over a copy, so a
    /// callback may end any subscription; one ended during the walk still hears this value.
    void CompleteInternal(A a) {
        result.emplace(std::move(a));
        _isCompleted = true;
        const auto keepAlive = this->shared_from_this();
        const std::vector<Subscriber> walking = std::exchange(actions, {});
        for (const Subscriber& subscriber : walking) subscriber.action(*result);
    }

    std::vector<Subscriber> actions;
    std::optional<A> result;
    bool _isCompleted = false;
    int nextId_ = 0;
};

/// Already done.
template <class A>
class FutureCompleted final : public IFuture<A> {
public:
    explicit FutureCompleted(A result) : result(std::move(result)) {}
    Disposable Subscribe(std::function<void(const A&)> action) override {
        action(result);
        return EmptyDisposable::instance();
    }
    Option<A> CurrentValue() const override { return Option<A>::Some(result); }
    bool isCompleted() const override { return true; }

    A result;
};

/// Never done.
template <class A>
class FutureIncompletable final : public IFuture<A> {
public:
    Disposable Subscribe(std::function<void(const A&)>) override { return EmptyDisposable::instance(); }
    Option<A> CurrentValue() const override { return Option<A>::None(); }
    bool isCompleted() const override { return false; }
};

namespace Futures {

/// One result seen from both sides.
template <class A>
std::pair<FuturePtr<A>, PromisePtr<A>> Create() {
    auto future = std::make_shared<Future<A>>();
    return {future, future};
}
template <class A>
FuturePtr<std::decay_t<A>> CreateCompleted(A&& result) {
    return std::make_shared<FutureCompleted<std::decay_t<A>>>(std::forward<A>(result));
}
template <class A>
FuturePtr<A> CreateIncompletable() {
    return std::make_shared<FutureIncompletable<A>>();
}

}  // namespace Futures

/// A future of what the function makes of the result; the function runs once, at once if the result is there.
template <class A, class F>
auto Map(const FuturePtr<A>& future, F mapFn) {
    using B = std::remove_cvref_t<std::invoke_result_t<F, const A&>>;
    auto [mapped, promise] = Futures::Create<B>();
    future->Subscribe([promise = promise, mapFn = std::move(mapFn)](const A& a) { promise->Complete(mapFn(a)); });
    return mapped;
}

/// A future of the result of the future that the function makes of the result.
template <class A, class F>
auto FlatMap(const FuturePtr<A>& future, F flatMapFn) {
    using B = typename std::remove_cvref_t<std::invoke_result_t<F, const A&>>::element_type;
    using Value = std::remove_cvref_t<decltype(std::declval<B>().CurrentValue().unsafeGet())>;
    auto [mapped, promise] = Futures::Create<Value>();
    future->Subscribe([promise = promise, flatMapFn = std::move(flatMapFn)](const A& a) {
        flatMapFn(a)->Subscribe([promise](const Value& b) { promise->Complete(b); });
    });
    return mapped;
}

/// Waits frame by frame for the result, with no time limit. A result that is there already ends it at once.
template <class A>
Task<A> ToTask(FuturePtr<A> future) {
    while (future->CurrentValue().isNone()) co_await NextFrame();
    co_return future->CurrentValue().unsafeGet();
}

}  // namespace topsy
