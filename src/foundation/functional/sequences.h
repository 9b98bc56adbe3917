#pragma once

#include <map>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>

#include "foundation/functional/option.h"

namespace topsy {

/// The first item for which the predicate holds.
template <std::ranges::input_range Items, class Predicate>
auto FirstOpt(Items&& items, Predicate&& predicate) {
    using A = std::ranges::range_value_t<Items>;
    for (auto&& item : items) {
        if (predicate(item)) return Option<A>::Some(item);
    }
    return Option<A>::None();
}

/// The values of each Some that a function gives for the items of a range, in order. Nothing runs until it is walked,
/// and each walk runs the function once for every item it passes.
template <class Items, class Collector>
class CollectView {
    using Source = std::ranges::iterator_t<const Items>;
    using Result =
        std::remove_cvref_t<std::invoke_result_t<const Collector&, std::ranges::range_reference_t<const Items>>>;

public:
    using value_type = typename Result::Value;

    class iterator {
    public:
        using value_type = CollectView::value_type;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(const CollectView* view, Source at) : view_(view), at_(at) { Settle(); }

        const value_type& operator*() const { return *current_.AsOptional(); }
        iterator& operator++() {
            ++at_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return at_ == std::ranges::end(view_->items_); }

    private:
        void Settle() {
            for (; at_ != std::ranges::end(view_->items_); ++at_) {
                current_ = view_->collector_(*at_);
                if (current_.isSome()) return;
            }
        }

        const CollectView* view_ = nullptr;
        Source at_{};
        Result current_;
    };

    CollectView(Items items, Collector collector) : items_(std::move(items)), collector_(std::move(collector)) {}
    iterator begin() const { return iterator(this, std::ranges::begin(items_)); }
    std::default_sentinel_t end() const { return {}; }

private:
    Items items_;
    Collector collector_;
};

template <std::ranges::viewable_range Items, class Collector>
auto Collect(Items&& items, Collector collector) {
    return CollectView<std::views::all_t<Items>, Collector>(std::views::all(std::forward<Items>(items)),
                                                            std::move(collector));
}

/// A lazy view of the values of the Somes.
template <std::ranges::viewable_range Items>
auto Flatten(Items&& items) {
    return std::forward<Items>(items) | std::views::filter([](const auto& option) { return option.isSome(); }) |
           std::views::transform([](const auto& option) { return option.unsafeGet(); });
}

template <class Map, class Key>
auto Get(const Map& dictionary, const Key& key) {
    using Value = typename Map::mapped_type;
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? Option<Value>::None() : Option<Value>::Some(found->second);
}

/// A pipe for chaining.
template <class A, class F>
auto AndThen(A&& a, F&& fn) {
    return fn(std::forward<A>(a));
}

/// Some of what the getter gives when the condition holds; the getter is not called otherwise.
template <class Getter>
auto Opt(bool condition, Getter&& valueGetter) {
    using A = std::remove_cvref_t<std::invoke_result_t<Getter>>;
    return condition ? Option<A>::Some(valueGetter()) : Option<A>::None();
}

/// Some of the object seen as a B when it is one; None for an empty pointer.
template <class B, class A>
Option<B*> TryDownCast(A* a) {
    B* const b = dynamic_cast<B*>(a);
    return Option<B*>(b, b != nullptr);
}

}  // namespace topsy
