/*
 * Holds a value of one of two types in a variant whose index tells the side: 0 for left, 1 for
 * right. Left and Right wrap a value in a tag type, and the constructors read the side from that
 * tag, or from the value's type where only one side fits. The mapping methods build a new Either
 * and leave this one as it was.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "foundation/functional/option.h"

namespace topsy {

// The side is part of the tag's type, so even an Either<int, int> can be built on a chosen side.
// The value is stored decayed: Left("x") holds a const char*, from which Either<std::string, int>
// makes its std::string.
template <class T>
struct LeftValue {
    T value;
};
template <class T>
struct RightValue {
    T value;
};
/// Picks the side where the two types are alike.
template <class T>
LeftValue<std::decay_t<T>> Left(T&& value) {
    return {std::forward<T>(value)};
}
template <class T>
RightValue<std::decay_t<T>> Right(T&& value) {
    return {std::forward<T>(value)};
}

/// One of two values: by custom the error on the left and the result on the right. A default one is a Right that holds
/// the default of TRight.
template <class TLeft, class TRight>
class Either {
public:
    Either() : value_(std::in_place_index<1>) {}
    // Takes an unwrapped value that converts to one side only. Either<std::string, int> takes a
    // bare 3 as a Right; Either<int, double> refuses it, since 3 converts to both, and needs
    // Left(3) or Right(3).
    template <class T>
    requires(!std::same_as<TLeft, TRight> && std::convertible_to<T, TLeft> && !std::convertible_to<T, TRight>)
        Either(T&& left)
        : value_(std::in_place_index<0>, std::forward<T>(left)) {}
    template <class T>
    requires(!std::same_as<TLeft, TRight> && std::convertible_to<T, TRight> && !std::convertible_to<T, TLeft>)
        Either(T&& right)
        : value_(std::in_place_index<1>, std::forward<T>(right)) {}
    template <class T>
    Either(LeftValue<T> left) : value_(std::in_place_index<0>, std::move(left.value)) {}
    template <class T>
    Either(RightValue<T> right) : value_(std::in_place_index<1>, std::move(right.value)) {}

    bool isLeft() const { return value_.index() == 0; }
    bool isRight() const { return value_.index() == 1; }
    // Gives a copy, or TLeft{} when this is a Right, so it can be called only where TLeft can be
    // made from empty braces.
    TLeft unsafeGetLeft() const { return isLeft() ? std::get<0>(value_) : TLeft{}; }
    TRight unsafeGetRight() const { return isRight() ? std::get<1>(value_) : TRight{}; }

    bool LeftValueOut(TLeft& value) const {
        value = unsafeGetLeft();
        return isLeft();
    }
    bool RightValueOut(TRight& value) const {
        value = unsafeGetRight();
        return isRight();
    }
    Option<TLeft> LeftValue() const { return Option<TLeft>(unsafeGetLeft(), isLeft()); }
    Option<TRight> RightValue() const { return Option<TRight>(unsafeGetRight(), isRight()); }

    template <class IfLeft, class IfRight>
    auto Fold(IfLeft&& ifLeft, IfRight&& ifRight) const {
        return isLeft() ? ifLeft(std::get<0>(value_)) : ifRight(std::get<1>(value_));
    }
    template <class F>
    auto MapLeft(F&& mapper) const {
        using C = std::remove_cvref_t<std::invoke_result_t<F, const TLeft&>>;
        // Both branches name Either<C, TRight> because ?: needs one type, and the tags keep the
        // side clear even when C and TRight are the same.
        return isLeft() ? Either<C, TRight>(Left(mapper(std::get<0>(value_))))
                        : Either<C, TRight>(Right(std::get<1>(value_)));
    }
    template <class F>
    auto MapRight(F&& mapper) const {
        using C = std::remove_cvref_t<std::invoke_result_t<F, const TRight&>>;
        return isRight() ? Either<TLeft, C>(Right(mapper(std::get<1>(value_))))
                         : Either<TLeft, C>(Left(std::get<0>(value_)));
    }
    template <class F>
    auto FlatMapLeft(F&& mapper) const {
        using Result = std::remove_cvref_t<std::invoke_result_t<F, const TLeft&>>;
        // The mapper decides the side of the result; a Right skips it and is rewrapped in the
        // mapper's own Either type.
        return isLeft() ? mapper(std::get<0>(value_)) : Result(Right(std::get<1>(value_)));
    }
    template <class F>
    auto FlatMapRight(F&& mapper) const {
        using Result = std::remove_cvref_t<std::invoke_result_t<F, const TRight&>>;
        return isRight() ? mapper(std::get<1>(value_)) : Result(Left(std::get<0>(value_)));
    }

    std::string ToString() const {
        return isLeft() ? "Left(" + ToText(std::get<0>(value_)) + ")" : "Right(" + ToText(std::get<1>(value_)) + ")";
    }

    /// Two Lefts or two Rights with equal values.
    bool operator==(const Either& other) const { return value_ == other.value_; }

    /// ((side * 397) ^ hash(left)) * 397 ^ hash(right), wrapping, where the absent side hashes as its default.
    std::uint32_t GetHashCode() const {
        const auto hash = [](const auto& value) {
            return static_cast<std::uint32_t>(std::hash<std::decay_t<decltype(value)>>{}(value));
        };
        // A Right stays at 0 through the first step, so its hash is that of its value alone; a
        // Left gives (397 ^ hash) * 397.
        std::uint32_t h = isLeft() ? 1u : 0u;
        h = (h * 397u) ^ (isLeft() ? hash(std::get<0>(value_)) : 0u);
        return (h * 397u) ^ (isRight() ? hash(std::get<1>(value_)) : 0u);
    }

private:
    std::variant<TLeft, TRight> value_;
};

}  // namespace topsy
