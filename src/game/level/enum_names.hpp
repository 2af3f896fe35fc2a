// The member names of the enumerations that level files and tables store as integers. A specialisation of
// EnumNames lists an enumeration's members in value order from 0; readers use it to refuse a stored number
// that names no member, and messages use it to say which member a value is.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Game::Gameplay::Scripts {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::type } -> std::convertible_to<std::string_view>;
    EnumNames<E>::members.size();
};

template <NamedEnum E> [[nodiscard]] constexpr std::int64_t enumCount() {
    return static_cast<std::int64_t>(EnumNames<E>::members.size());
}

// Whether a stored number is the value of a member.
template <NamedEnum E> [[nodiscard]] constexpr bool isEnumValue(std::int64_t value) {
    return value >= 0 && value < enumCount<E>();
}

template <NamedEnum E> [[nodiscard]] constexpr bool isMember(E e) {
    return isEnumValue<E>(static_cast<std::int64_t>(e));
}

// The member's name; "?" for a value outside the enumeration.
template <NamedEnum E> [[nodiscard]] constexpr std::string_view memberName(E e) {
    return isMember(e) ? EnumNames<E>::members[static_cast<std::size_t>(e)] : std::string_view("?");
}

} // namespace Game::Gameplay::Scripts
