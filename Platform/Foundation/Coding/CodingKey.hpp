#pragma once
// CodingKey: what names the entries of a keyed container. A key set is an enum class with one table
// of texts, returned by a hidden friend `codingKeyTable` that argument-dependent lookup finds; the
// framework derives each key's text and the lookup from a text out of that table, so no key text is
// ever written twice. AnyCodingKey is the other kind of key: any text, known at run time.
//
//   struct Pass {
//     enum class CodingKeys { name, start };
//     friend constexpr auto codingKeyTable(CodingKeys) {  // index = case
//       return std::to_array<std::string_view>({"name", "start"});
//     }
//   };
//   Foundation::codingKeyStringValue(Pass::CodingKeys::start)   // == "start"
//   Foundation::makeCodingKey<Pass::CodingKeys>("name")        // == Pass::CodingKeys::name
//   Foundation::makeCodingKey<Pass::CodingKeys>(0)             // == std::nullopt: no integer form
//
// Spell the table's return type (std::array<std::string_view, 2>) when the class body itself names a
// container over its keys, such as a private constructor taking a KeyedDecodingContainer<CodingKeys>:
// inside the class, a deduced return type is not known yet.
//
// A key set may add further hidden friends, each found the same way:
//   codingKeyLookup(K, std::string_view) -> std::optional<K>   its own text comparison
//   codingKeyInteger(K) -> std::optional<int>                   an integer form ...
//   codingKeyFromInteger(K, int) -> std::optional<K>            ... and the way back
//   codingKeyName(K) -> std::string_view                        the name descriptions print
//                                                               (default "CodingKeys")

#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "Platform/Foundation/Coding/AnyCodingKey.hpp"

namespace Foundation {
namespace detail {

template <class K>
concept KeyTable = std::is_enum_v<K> && requires(K key) {
  { codingKeyTable(key).size() } -> std::convertible_to<std::size_t>;
  { codingKeyTable(key)[0] } -> std::convertible_to<std::string_view>;
};
template <class K>
concept KeyFromStringHook = requires(K key, std::string_view text) {
  { codingKeyLookup(key, text) } -> std::same_as<std::optional<K>>;
};
template <class K>
concept KeyIntValueHook = requires(K key) {
  { codingKeyInteger(key) } -> std::same_as<std::optional<int>>;
};
template <class K>
concept KeyFromIntHook = requires(K key, int value) {
  { codingKeyFromInteger(key, value) } -> std::same_as<std::optional<K>>;
};
template <class K>
concept KeyTypeNameHook = requires(K key) {
  { codingKeyName(key) } -> std::convertible_to<std::string_view>;
};

// A key set whose table is made at compile time is made once, rather than at each use.
template <class K>
concept ConstantKeyTable = requires { typename std::integral_constant<std::size_t, codingKeyTable(K{}).size()>; };
template <class K>
inline constexpr auto constantKeyTable = codingKeyTable(K{});

// Whether a key's text outlives the call that gives it: the table is kept (returned by reference), or
// its texts are views of constant storage. A table of std::string returned by value is not: its texts
// would be gone when the call returns.
template <class K>
concept LastingKeyTexts = ConstantKeyTable<K> || std::is_lvalue_reference_v<decltype(codingKeyTable(K{}))> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<decltype(codingKeyTable(K{})[0])>>;

}  // namespace detail

template <class K>
concept CodingKey = detail::KeyTable<K> || std::same_as<K, AnyCodingKey>;

// stringValue: the key's text.
template <CodingKey K>
[[nodiscard]] constexpr std::string_view codingKeyStringValue(const K& key) {
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return key.stringValue();
  } else if constexpr (detail::ConstantKeyTable<K>) {
    return std::string_view(detail::constantKeyTable<K>[static_cast<std::size_t>(key)]);
  } else {
    static_assert(detail::LastingKeyTexts<K>,
                  "codingKeyTable returns its texts by value as owning strings, which are gone once it returns: "
                  "return std::string_view (or const char*) texts, or a reference to a table that is kept");
    return codingKeyTable(key)[static_cast<std::size_t>(key)];
  }
}

// intValue: the key's integer form, if it has one.
template <CodingKey K>
[[nodiscard]] constexpr std::optional<int> codingKeyIntValue(const K& key) {
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return key.intValue();
  } else if constexpr (detail::KeyIntValueHook<K>) {
    return codingKeyInteger(key);
  } else {
    return std::nullopt;
  }
}

// init(stringValue:): the key whose text this is, if any.
template <CodingKey K>
[[nodiscard]] constexpr std::optional<K> makeCodingKey(std::string_view text) {
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return AnyCodingKey(std::string(text));
  } else if constexpr (detail::KeyFromStringHook<K>) {
    return codingKeyLookup(K{}, text);
  } else {
    const auto find = [text](const auto& table) -> std::optional<K> {
      for (std::size_t index = 0; index < table.size(); ++index) {
        if (std::string_view(table[index]) == text) return static_cast<K>(index);
      }
      return std::nullopt;
    };
    if constexpr (detail::ConstantKeyTable<K>) {
      return find(detail::constantKeyTable<K>);
    } else {
      return find(codingKeyTable(K{}));
    }
  }
}

// init(intValue:): the key with this integer form, if any.
template <CodingKey K>
[[nodiscard]] constexpr std::optional<K> makeCodingKey(int value) {
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return AnyCodingKey(std::to_string(value), value);
  } else if constexpr (detail::KeyFromIntHook<K>) {
    return codingKeyFromInteger(K{}, value);
  } else {
    return std::nullopt;
  }
}

template <CodingKey K>
[[nodiscard]] constexpr std::string_view codingKeyTypeName(const K& key) {
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return key.typeName();
  } else if constexpr (detail::KeyTypeNameHook<K>) {
    return codingKeyName(key);
  } else {
    return "CodingKeys";
  }
}

template <CodingKey K>
[[nodiscard]] AnyCodingKey anyCodingKey(const K& key) {
  return AnyCodingKey(std::string(codingKeyStringValue(key)), codingKeyIntValue(key), codingKeyTypeName(key));
}

}  // namespace Foundation
