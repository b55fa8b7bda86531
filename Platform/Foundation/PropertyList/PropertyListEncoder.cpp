/*
 * Writes a value tree as a binary property list. TreeWriter walks the tree once, reserving each
 * container's object number before visiting its contents and passing every scalar to
 * BinaryPropertyListWriter, which lays out the bytes at the end. refuseFragment is the separate
 * check that a top-level value is a dictionary, an array or data.
 */
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/PropertyList/BinaryPropertyListWriter.hpp"

namespace Foundation {
namespace {

using Ref = detail::BinaryPropertyListWriter::Ref;

[[noreturn]] void refuse(std::string value, std::string description) {
  throw EncodingError::invalidValue(std::move(value), {{}, std::move(description), nullptr});
}

// Numbers the objects of a tree depth first (a container, then its keys, then its values) and writes
// them in that order.
class TreeWriter {
 public:
  Data write(const CodingValue& tree) {
    (void)flatten(tree);
    return writer_.write();
  }

 private:
  // The writer returns no reference for a string it will not store, and that becomes an
  // EncodingError.
  Ref text(std::string_view string) {
    if (const auto ref = writer_.string(string)) return *ref;
    refuse("string", "Unable to encode a string that is not UTF-8.");
  }

  Ref flatten(const CodingValue& value, std::size_t depth = 0) {
    const bool container = value.isContainer();
    // Scalars get one level more than containers. With the top at depth 0 and
    // Encoder::maximumDepth at N, containers may sit at depths 0 to N-1 and a scalar inside the
    // deepest of them at depth N.
    if (depth >= Encoder::maximumDepth + (container ? 0 : 1)) {
      refuse("value", "Unable to encode a value nested more than " + std::to_string(Encoder::maximumDepth) + " levels deep.");
    }
    switch (value.kind()) {
      case CodingValue::Kind::null: return text("$null");
      case CodingValue::Kind::boolean: return writer_.boolean(*value.get<bool>());
      // The writer takes the two's-complement bits, so -1 arrives as 2^64-1.
      case CodingValue::Kind::integer: return writer_.integer(static_cast<std::uint64_t>(*value.get<std::int64_t>()));
      case CodingValue::Kind::unsignedInteger: return writer_.unsignedInteger(*value.get<std::uint64_t>());
      case CodingValue::Kind::real: return writer_.real(*value.get<double>());
      case CodingValue::Kind::date: return writer_.date(value.get<Date>()->timeIntervalSinceReferenceDate());
      case CodingValue::Kind::string: return text(*value.get<std::string>());
      case CodingValue::Kind::data: return writer_.data(*value.get<Data>());
      case CodingValue::Kind::bigNumber: {
        // A real is the nearest a property list comes; a magnitude beyond every double is infinite.
        const auto& big = *value.get<CodingValue::BigNumber>();
        // When the big number has no double value, the sign of its text picks which infinity is
        // written.
        const double infinity = big.text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
        return writer_.real(big.value.value_or(infinity));
      }
      case CodingValue::Kind::array: {
        const auto& elements = *value.get<CodingValue::Array>();
        // Reserving before the elements gives the array a lower object number than anything inside
        // it.
        const Ref index = writer_.reserve();
        std::vector<Ref> refs;
        refs.reserve(elements.size());
        for (const CodingValue& element : elements) refs.push_back(flatten(element, depth + 1));
        writer_.array(index, refs);
        return index;
      }
      case CodingValue::Kind::dictionary: break;
    }
    const auto& entries = *value.get<CodingValue::Dictionary>();
    const Ref index = writer_.reserve();
    std::vector<Ref> keys;
    std::vector<Ref> values;
    keys.reserve(entries.size());
    values.reserve(entries.size());
    // All keys are written before any value, so a dictionary's keys take the numbers just after it
    // and its values those after the keys.
    for (const auto& entry : entries) keys.push_back(text(entry.first));
    for (const auto& entry : entries) values.push_back(flatten(entry.second, depth + 1));
    writer_.dictionary(index, keys, values);
    return index;
  }

  detail::BinaryPropertyListWriter writer_;
};

}  // namespace

Data PropertyListEncoder::write(const CodingValue& tree) { return TreeWriter().write(tree); }

// Only data, arrays and dictionaries pass. Every other kind reaches the refusal with its name, a
// null counting as a string since it is written as one.
void detail::refuseFragment(const CodingValue& tree, const std::string& typeName) {
  const char* kind = nullptr;
  switch (tree.kind()) {
    case CodingValue::Kind::boolean: kind = "boolean"; break;
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger:
    case CodingValue::Kind::real:
    case CodingValue::Kind::bigNumber: kind = "number"; break;
    case CodingValue::Kind::null:  // stored as the text "$null"
    case CodingValue::Kind::string: kind = "string"; break;
    case CodingValue::Kind::date: kind = "date"; break;
    case CodingValue::Kind::data:
    case CodingValue::Kind::array:
    case CodingValue::Kind::dictionary: return;
  }
  refuse(typeName, "Top-level " + typeName + " encoded as " + kind + " property list fragment.");
}

}  // namespace Foundation
