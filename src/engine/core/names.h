#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace topsy {

/// A class's name without its namespaces.
std::string ClassName(const std::type_info& type);

/// Members of scoped enumerations are known by name when their values lie from 0 to below this.
inline constexpr int kNamedEnumValues = 96;

namespace detail {

/// Reads the name out of the compiler's own spelling of this function, "... Value = Kind::Member]". A value without a
/// member is spelled "(Kind)7" there.
template <auto Value>
constexpr auto MemberName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class Enum, int... Values>
constexpr auto MemberNames(std::integer_sequence<int, Values...>) {
    static_assert(MemberName<static_cast<Enum>(kNamedEnumValues)>().empty(), "raise kNamedEnumValues");
    return std::array{MemberName<static_cast<Enum>(Values)>()...};
}

}  // namespace detail

/// The names of a scoped enumeration's members, indexed by value; empty where a value has no member.
template <class Enum>
std::span<const std::string_view> EnumNames() {
    static constexpr auto kNames = detail::MemberNames<Enum>(std::make_integer_sequence<int, kNamedEnumValues>());
    return kNames;
}

/// Empty for a value that is no member.
template <class Enum>
std::string_view EnumName(Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < kNamedEnumValues ? EnumNames<Enum>()[index] : std::string_view();
}

}  // namespace topsy
