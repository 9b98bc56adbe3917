#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/functional/disposable.h"

namespace topsy {

/// Something that pushes values to its subscribers.
template <class A>
class IRxObservable {
public:
    virtual ~IRxObservable() = default;
    virtual Disposable Subscribe(std::function<void(const A&)> action) = 0;
};

/// A synchronous event without memory: a value pushed reaches those subscribed then, and nobody later. Subscribing or
/// ending a subscription while it pushes counts from the next push.
template <class A>
class Subject final : public IRxObservable<A> {
public:
    Disposable Subscribe(std::function<void(const A&)> action) override {
        const int id = nextId_++;
        subscriptions_->push_back({id, std::move(action)});
        return std::make_shared<DisposableAction>([list = std::weak_ptr(subscriptions_), id] {
            if (const auto subscriptions = list.lock()) {
                const auto first = std::ranges::find(*subscriptions, id, &Subscriber::id);
                if (first != subscriptions->end()) subscriptions->erase(first);
            }
        });
    }

    void Push(const A& value) {
        const std::vector<Subscriber> walking = *subscriptions_;
        for (const Subscriber& subscriber : walking) subscriber.action(value);
    }

private:
    struct Subscriber {
        int id;
        std::function<void(const A&)> action;
    };

    std::shared_ptr<std::vector<Subscriber>> subscriptions_ = std::make_shared<std::vector<Subscriber>>();
    int nextId_ = 0;
};

/// Passes each value of another observable through a function, per subscriber and per value.
template <class A, class B>
class RxObservableMapped final : public IRxObservable<B> {
public:
    RxObservableMapped(std::shared_ptr<IRxObservable<A>> oldObservable, std::function<B(const A&)> mapper)
        : oldObservable(std::move(oldObservable)), mapper(std::move(mapper)) {}

    Disposable Subscribe(std::function<void(const B&)> action) override {
        return oldObservable->Subscribe(
            [mapper = mapper, action = std::move(action)](const A& a) { action(mapper(a)); });
    }

    std::shared_ptr<IRxObservable<A>> oldObservable;
    std::function<B(const A&)> mapper;
};

template <class A, class F>
auto Map(const std::shared_ptr<IRxObservable<A>>& observable, F mapper) {
    using B = std::remove_cvref_t<std::invoke_result_t<F, const A&>>;
    return std::make_shared<RxObservableMapped<A, B>>(observable, std::function<B(const A&)>(std::move(mapper)));
}

}  // namespace topsy
