#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace topsy {

/// What a callback can keep: something that its stored copy can be called with the arguments.
template <class Function, class... Args>
concept CallableWith = requires(const std::decay_t<Function>& function, Args&&... args) {
    function(std::forward<Args>(args)...);
};

/// A stored function that is bound to an owner and does nothing once the owner is gone, so it may capture the owner's
/// `this`. It may replace or clear itself while it runs.
///
/// A function that captures a few plain values, as nearly all do, is kept within the callback, so that making one, as
/// a thing does whenever it comes near another for the first time, costs no allocation. Others are shared on the heap.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <CallableWith<Args...> Function>
    Callback(Ref<Referent> owner, Function&& function) : owner_(owner) {
        using Stored = std::decay_t<Function>;
        invoke_ = [](const void* stored, Args... args) {
            (*static_cast<const Stored*>(stored))(std::forward<Args>(args)...);
        };
        if constexpr (sizeof(Stored) <= kInPlace && alignof(Stored) <= alignof(std::max_align_t) &&
                      std::is_trivially_copyable_v<Stored>) {
            new (inPlace_) Stored(std::forward<Function>(function));
        } else {
            shared_ = std::make_shared<const Stored>(std::forward<Function>(function));
        }
    }
    template <class Owner, class Class>
    Callback(Owner* owner, void (Class::*method)(Args...))
        : Callback(owner, [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }) {}

    explicit operator bool() const { return static_cast<bool>(owner_); }
    Ref<Referent> Owner() const { return owner_; }

    void operator()(Args... args) const {
        if (!owner_) return;
        // A copy runs, as the function may replace or clear this callback while it runs.
        const Callback running = *this;
        running.invoke_(running.shared_ ? running.shared_.get() : running.inPlace_, std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t kInPlace = 32;

    Ref<Referent> owner_;
    void (*invoke_)(const void*, Args...) = nullptr;
    alignas(std::max_align_t) std::byte inPlace_[kInPlace]{};
    std::shared_ptr<const void> shared_;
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
