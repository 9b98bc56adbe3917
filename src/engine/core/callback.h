#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace topsy {

/// A stored function that is bound to an owner and does nothing once the owner is gone, so it may capture the owner's
/// `this`. It may replace or clear itself while it runs.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(Ref<Referent> owner, std::function<void(Args...)> function)
        : owner_(owner), function_(std::make_shared<const std::function<void(Args...)>>(std::move(function))) {}
    template <class Owner, class Class>
    Callback(Owner* owner, void (Class::*method)(Args...))
        : Callback(owner, [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }) {}

    explicit operator bool() const { return static_cast<bool>(owner_); }
    Ref<Referent> Owner() const { return owner_; }

    void operator()(Args... args) const {
        if (!owner_) return;
        const auto running = function_;
        (*running)(std::forward<Args>(args)...);
    }

private:
    Ref<Referent> owner_;
    std::shared_ptr<const std::function<void(Args...)>> function_;
};

/// Callbacks that run in the order they were added. A change to the list counts from the next Raise.
template <class... Args>
class Event {
public:
    void Add(Callback<Args...> listener) {
        List list = Without(nullptr);
        list.push_back(std::move(listener));
        listeners_ = std::make_shared<const List>(std::move(list));
    }
    /// Drops every callback bound to `owner`.
    void Remove(Ref<Referent> owner) { listeners_ = std::make_shared<const List>(Without(owner)); }
    void Clear() { listeners_.reset(); }
    /// Whether a Raise would reach anyone.
    bool HasListeners() const {
        return listeners_ && std::ranges::any_of(*listeners_, [](const auto& listener) { return bool(listener); });
    }

    void Raise(Args... args) const {
        if (const auto listeners = listeners_) {
            for (const auto& listener : *listeners) listener(args...);
        }
    }

private:
    using List = std::vector<Callback<Args...>>;

    List Without(Ref<Referent> owner) const {
        List list = listeners_ ? *listeners_ : List();
        std::erase_if(list, [&](const auto& listener) { return !listener || listener.Owner() == owner; });
        return list;
    }

    std::shared_ptr<const List> listeners_;
};

}  // namespace topsy
