#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/text.h"

namespace topsy {

/// No value, where a value type is needed: what a future or a subject carries when it carries nothing.
struct Unit {
    static const Unit _;
    bool operator==(const Unit&) const = default;
    std::string ToString() const { return "()"; }
};
inline constexpr Unit Unit::_{};

/// A value that may be absent. Lookups answer with one rather than with a null. A Some may hold an empty pointer.
template <class A>
class Option {
public:
    using Value = A;

    Option() = default;
    Option(A value, bool isSome) {
        if (isSome) value_.emplace(std::move(value));
    }

    static Option Some(A value) { return Option(std::move(value), true); }
    static Option None() { return Option(); }

    bool isSome() const { return value_.has_value(); }
    bool isNone() const { return !value_.has_value(); }
    /// The value, or A's default for a None.
    A unsafeGet() const { return value_ ? *value_ : A{}; }

    /// Writes the value (the default for a None) and answers whether there was one.
    bool ValueOut(A& value) const {
        value = unsafeGet();
        return isSome();
    }
    const A& GetOrThrow(std::string_view message) const {
        if (!value_) throw std::runtime_error(std::string(message));
        return *value_;
    }
    A GetOrElse(A otherwise) const { return value_ ? *value_ : std::move(otherwise); }

    /// Exactly one of the two runs.
    template <class IfNone, class IfSome>
    auto Fold(IfNone&& ifNone, IfSome&& ifSome) const {
        return value_ ? ifSome(*value_) : ifNone();
    }
    /// A Some of whatever the mapper gives, also an empty pointer; a None without calling it.
    template <class F>
    auto Map(F&& mapper) const -> Option<std::remove_cvref_t<std::invoke_result_t<F, const A&>>> {
        using B = std::remove_cvref_t<std::invoke_result_t<F, const A&>>;
        return value_ ? Option<B>::Some(mapper(*value_)) : Option<B>::None();
    }
    template <class F>
    auto FlatMap(F&& mapper) const -> std::remove_cvref_t<std::invoke_result_t<F, const A&>> {
        using OptionB = std::remove_cvref_t<std::invoke_result_t<F, const A&>>;
        return value_ ? mapper(*value_) : OptionB::None();
    }

    /// The first when it is a Some, else the second.
    friend Option operator|(const Option& first, const Option& second) { return first.isSome() ? first : second; }

    std::string ToString() const { return value_ ? "Some(" + ToText(*value_) + ")" : "None"; }

    const std::optional<A>& AsOptional() const { return value_; }

private:
    std::optional<A> value_;
};

/// The two factories, with the element type inferred.
template <class A>
Option<std::decay_t<A>> Some(A&& value) {
    return Option<std::decay_t<A>>::Some(std::forward<A>(value));
}
template <class A>
Option<A> None() {
    return Option<A>::None();
}

/// An option that a scene file can fill in: a value and whether it counts.
template <class A>
struct SerializedOption {
    bool _isSome = false;
    A _value{};

    SerializedOption() = default;
    explicit SerializedOption(A value) : _isSome(true), _value(std::move(value)) {}

    Option<A> value() const { return Option<A>(_value, _isSome); }
    operator Option<A>() const { return value(); }
};

using SerializedOptionString = SerializedOption<std::string>;

namespace Serializable {
/// The same holder with the value first; it is always made empty and filled in field by field.
template <class A>
struct SerializableOption {
    A _value{};
    bool _isSome = false;

    Option<A> ToOption() const { return Option<A>(_value, _isSome); }
    operator Option<A>() const { return ToOption(); }
};
}  // namespace Serializable

}  // namespace topsy
