#pragma once

#include <fmt/core.h>

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/names.h"
#include "engine/core/ref.h"

namespace topsy {

/// The text form of a value, as log lines and value types show it: a name for an enumeration member, the digits of a
/// number, the text itself, and nothing for an empty pointer.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        const std::string_view name = EnumName(value);
        return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, std::nullptr_t>) {
        return {};
    } else if constexpr (requires {
                             value.get();
                             *value;
                         }) {
        return value ? ToText(*value) : std::string();
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { value->ToString(); }) {
        return value ? value->ToString() : std::string();
    } else if constexpr (requires { value->Describe(); }) {
        return value ? value->Describe() : std::string();
    } else if constexpr (requires { value.Describe(); }) {
        return value.Describe();
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? ToText(*value) : std::string();
    } else {
        static_assert(sizeof(T) == 0, "this type has no text form");
    }
}

/// The text of an exception and of those nested in it, joined by ": ".
std::string ExceptionText(const std::exception_ptr& exception);

}  // namespace topsy
