// The stored form of Color: its coding keys, its encoding and decoding, and its property-list data.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Platform/Foundation/Text/CanonicalText.hpp"
#include "Support/Color.hpp"

namespace Support {
namespace {

using Case = Color::Case;
using CodingKeys = Color::CodingKeys;
using CustomCodingKeys = Color::CustomCodingKeys;
using Foundation::KeyedDecodingContainer;
using Foundation::KeyedEncodingContainer;

static_assert(static_cast<std::size_t>(CodingKeys::zomp) + 1 == Color::caseCount, "one key per case");

// The first of `texts` that `text` is canonically equivalent to, in table order.
template <class K, std::size_t N>
std::optional<K> firstMatch(std::span<const std::string_view, N> texts, std::string_view text) {
  const Foundation::CanonicalText canonical(text);  // the table's texts are in NFC already
  for (std::size_t index = 0; index < texts.size(); ++index) {
    if (canonical.matches(texts[index])) return static_cast<K>(index);
  }
  return std::nullopt;
}

void encodeCustom(const Color& color, KeyedEncodingContainer<CodingKeys>& keys) {
  auto nested = keys.nestedContainer<CustomCodingKeys>(CodingKeys::custom);
  const Color::Components components = *color.components();
  nested.encode(components.red, CustomCodingKeys::red);
  nested.encode(components.green, CustomCodingKeys::green);
  nested.encode(components.blue, CustomCodingKeys::blue);
  nested.encode(components.alpha, CustomCodingKeys::alpha);
}

Color decodeCustom(const KeyedDecodingContainer<CodingKeys>& keys) {
  const auto nested = keys.nestedContainer<CustomCodingKeys>(CodingKeys::custom);
  const double red = nested.decode<double>(CustomCodingKeys::red);
  const double green = nested.decode<double>(CustomCodingKeys::green);
  const double blue = nested.decode<double>(CustomCodingKeys::blue);
  const double alpha = nested.decode<double>(CustomCodingKeys::alpha);
  return Color::custom(red, green, blue, alpha);
}

// The name of each case's key set, "AcidGreenCodingKeys"; built once, kept for the program's life. A
// value of the case type past the last case has none: std::out_of_range.
const std::string& caseKeySetName(Case colorCase) {
  static const std::array<std::string, Color::caseCount> names = [] {
    std::array<std::string, Color::caseCount> result;
    const auto cases = Color::caseNames();
    for (std::size_t index = 0; index < cases.size(); ++index) {
      std::string name(cases[index]);
      name[0] = static_cast<char>(name[0] - 'a' + 'A');  // every case name begins with a lower-case ASCII letter
      result[index] = name + "CodingKeys";
    }
    return result;
  }();
  const auto position = static_cast<std::size_t>(colorCase);
  if (position >= names.size())
    throw std::out_of_range("Color::caseCodingKey: " + std::to_string(position) + " names no colour case");
  return names[position];
}

// Every case but custom keeps its alpha alone, in a container keyed by the case's own key set.
void encodeAlpha(const Color& color, KeyedEncodingContainer<CodingKeys>& keys) {
  const Case colorCase = color.caseValue();
  auto nested = keys.nestedContainer<Foundation::AnyCodingKey>(static_cast<CodingKeys>(colorCase));
  nested.encode(color.alphaValue(), Color::caseCodingKey(colorCase));
}

Color decodeAlpha(Case colorCase, const KeyedDecodingContainer<CodingKeys>& keys) {
  const auto nested = keys.nestedContainer<Foundation::AnyCodingKey>(static_cast<CodingKeys>(colorCase));
  return *Color::fromCase(colorCase, nested.decode<double>(Color::caseCodingKey(colorCase)));
}

// The platform's fatal stop: where, "Fatal error", and why, on standard error.
[[noreturn]] void failToArchive(const std::string& reason, int line) {
  std::fprintf(stderr, "Support/Color+Coding.cpp:%d: Fatal error: Failed to archive Color enum: %s\n", line,
               reason.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

Foundation::AnyCodingKey Color::caseCodingKey(Case colorCase) {
  return Foundation::AnyCodingKey("alpha", std::nullopt, caseKeySetName(colorCase));
}

std::optional<Foundation::AnyCodingKey> Color::caseCodingKey(Case colorCase, std::string_view text) {
  const std::string& keySet = caseKeySetName(colorCase);  // first: a case that names nothing is refused whatever the text
  if (!Foundation::CanonicalText(text).matches("alpha")) return std::nullopt;
  return Foundation::AnyCodingKey("alpha", std::nullopt, keySet);
}

std::optional<Color::CodingKeys> codingKeyLookup(Color::CodingKeys, std::string_view text) {
  return firstMatch<Color::CodingKeys>(Color::caseNames(), text);
}

std::optional<Color::CustomCodingKeys> codingKeyLookup(Color::CustomCodingKeys key, std::string_view text) {
  static constexpr auto texts = codingKeyTable(Color::CustomCodingKeys{});
  (void)key;
  return firstMatch<Color::CustomCodingKeys>(std::span<const std::string_view, texts.size()>(texts), text);
}

Color::Color(const Foundation::Decoder& decoder) : Color(decoded(decoder)) {}

Color Color::decoded(const Foundation::Decoder& decoder) {
  const auto keys = decoder.container<CodingKeys>();
  const std::vector<CodingKeys> known = keys.allKeys();
  if (known.size() != 1) {
    throw Foundation::DecodingError::typeMismatch(
        codingTypeName(), {keys.codingPath(), "Invalid number of keys found, expected one.", nullptr});
  }
  // Key k stands for case k.
  const auto colorCase = static_cast<Case>(known.front());
  return colorCase == Case::custom ? decodeCustom(keys) : decodeAlpha(colorCase, keys);
}

void Color::encode(Foundation::Encoder& encoder) const {
  auto keys = encoder.container<CodingKeys>();
  if (case_ == Case::custom) {
    encodeCustom(*this, keys);
  } else {
    encodeAlpha(*this, keys);
  }
}

Foundation::Data Color::asData() const {
  try {
    return Foundation::PropertyListEncoder().encode(*this);
  } catch (const Foundation::EncodingError& error) {
    failToArchive(error.description(), __LINE__);
  }
}

std::optional<Color> Color::convert(std::optional<std::span<const std::uint8_t>> data) noexcept {
  if (!data) return std::nullopt;
  try {
    return Foundation::PropertyListDecoder().decode<Color>(*data);
  } catch (const std::exception&) {
    return std::nullopt;  // whatever the reason, the data hold no colour
  }
}

}  // namespace Support
