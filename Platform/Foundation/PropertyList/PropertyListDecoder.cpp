#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <plist/plist.h>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Coding/KeyIndex.hpp"
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"
#include "Platform/Foundation/PropertyList/PropertyListXML.hpp"

namespace Foundation {
namespace {

constexpr std::string_view notAPropertyList = "The given data was not a valid property list.";

[[noreturn]] void throwCorrupted(std::string_view description, std::string reason) {
  throw DecodingError::dataCorrupted({{},
                                      std::string(description),
                                      reason.empty() ? nullptr : std::make_shared<std::runtime_error>(std::move(reason))});
}

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
  void operator()(char* text) const { std::free(text); }
};
using MallocText = std::unique_ptr<char, MallocDeleter>;

enum class Format { binary, xml, openStep };

struct Detected {
  Format format;
  std::span<const std::uint8_t> bytes;  // what the library reads: XML from its first '<' on
};

Detected detect(std::span<const std::uint8_t> data) {
  constexpr std::string_view binaryMagic = "bplist0";
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (text.starts_with(binaryMagic) && text.size() >= 41) return {Format::binary, data};
  std::size_t start = 0;
  if (text.starts_with("\xEF\xBB\xBF")) {
    start = 3;
  } else if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE")) {
    start = 2;
  }
  const auto first = text.find_first_not_of(" \t\r\n", start);
  if (first != std::string_view::npos && text[first] == '<') return {Format::xml, data.subspan(first)};
  return {Format::openStep, data};
}

// The one place where the library's reading becomes our tree or our error: it reports no reasons,
// only whether it made a tree. Texts holding NUL (`nulTexts`) are handed to it with spaces for their
// NULs, and read whole from the data instead.
Plist parseBinary(std::span<const std::uint8_t> data, const detail::BinaryLayout& layout,
                  std::span<const std::uint64_t> nulTexts) {
  const std::vector<std::uint8_t> patched = nulTexts.empty() ? std::vector<std::uint8_t>() : layout.withoutNul(nulTexts);
  const auto bytes = nulTexts.empty() ? data : std::span<const std::uint8_t>(patched);
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &root);
  if (root == nullptr) throw std::runtime_error("The binary property list cannot be read.");
  return Plist(root);
}

// Builds the tree from the library's nodes alongside the objects they were read from, for what the
// nodes hold short (dates, texts holding NUL).
class TreeBuilder {
 public:
  TreeBuilder(const detail::BinaryLayout& layout, std::span<const std::uint64_t> nulTexts)
      : layout_(layout), nulTexts_(nulTexts) {}

  CodingValue build(plist_t node, std::uint64_t object, std::size_t depth) {
    if (depth > PropertyListDecoder::maximumDepth) throwCorrupted(notAPropertyList, "Too many nested arrays or dictionaries.");
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return CodingValue::boolean(flag != 0);
      }
      case PLIST_UINT: return std::visit([](auto integer) { return CodingValue(integer); }, detail::integerValue(node));
      case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return CodingValue::real(number);
      }
      case PLIST_DATE: return CodingValue::date(Date(layout_.date(object)));
      case PLIST_DATA: {
        std::uint64_t size = 0;
        const char* bytes = plist_get_data_ptr(node, &size);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        return CodingValue::data(bytes ? Data(begin, begin + size) : Data());
      }
      case PLIST_STRING:
      case PLIST_KEY:
        if (holdsNul(object)) return CodingValue::string(layout_.text(object));
        return stringValue(node);
      case PLIST_ARRAY: return buildArray(node, object, depth);
      case PLIST_DICT: return buildDictionary(node, object, depth);
      case PLIST_UID: {
        // As the XML form writes a reference: a dictionary holding the object's number.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        CodingValue::Dictionary entries;
        entries.emplace_back("CF$UID", CodingValue::integer(static_cast<std::int64_t>(uid)));
        return CodingValue::dictionary(std::move(entries));
      }
      case PLIST_NONE: break;
    }
    throwCorrupted(notAPropertyList, "The property list holds an object of unknown kind.");
  }

 private:
  static std::string text(plist_t node, bool isKey) {
    char* raw = nullptr;
    if (isKey) {
      plist_get_key_val(node, &raw);
    } else {
      plist_get_string_val(node, &raw);
    }
    const MallocText owned(raw);
    return raw ? std::string(raw) : std::string();
  }

  static CodingValue stringValue(plist_t node) {
    std::string value = text(node, plist_get_node_type(node) == PLIST_KEY);
    if (value == "$null") return CodingValue::null();  // how a null is stored
    return CodingValue::string(std::move(value));
  }

  CodingValue buildArray(plist_t node, std::uint64_t object, std::size_t depth) {
    const auto container = layout_.object(object);
    CodingValue::Array elements;
    elements.reserve(plist_array_get_size(node));
    // Walked with an iterator: the library finds an element by its position one link at a time.
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(node, &iterator);
    const MallocText ownedIterator(static_cast<char*>(iterator));
    while (true) {
      plist_t element = nullptr;
      plist_array_next_item(node, iterator, &element);
      if (element == nullptr) break;
      elements.push_back(build(element, layout_.ref(container, elements.size()), depth + 1));
    }
    return CodingValue::array(std::move(elements));
  }

  // The library keeps every pair, repeated keys too, in the order of the references.
  CodingValue buildDictionary(plist_t node, std::uint64_t object, std::size_t depth) {
    const auto container = layout_.object(object);
    const std::uint64_t pairs = container.refCount / 2;
    CodingValue::Dictionary entries;
    entries.reserve(plist_dict_get_size(node));
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const MallocText ownedIterator(static_cast<char*>(iterator));
    for (std::uint64_t pair = 0;; ++pair) {
      char* rawKey = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(node, iterator, &rawKey, &value);
      const MallocText ownedKey(rawKey);
      if (rawKey == nullptr || value == nullptr) break;
      const std::uint64_t keyObject = layout_.ref(container, pair);
      std::string key = holdsNul(keyObject) ? layout_.text(keyObject) : std::string(rawKey);
      entries.emplace_back(std::move(key), build(value, layout_.ref(container, pairs + pair), depth + 1));
    }
    detail::keepFirstOfEachKey(entries);  // the first of repeated keys stands
    return CodingValue::dictionary(std::move(entries));
  }

  [[nodiscard]] bool holdsNul(std::uint64_t object) const {
    return !nulTexts_.empty() && std::binary_search(nulTexts_.begin(), nulTexts_.end(), object);
  }

  const detail::BinaryLayout& layout_;
  std::span<const std::uint64_t> nulTexts_;  // ascending
};

}  // namespace

CodingValue PropertyListDecoder::read(std::span<const std::uint8_t> data) {
  if (data.empty()) throwCorrupted(notAPropertyList, "Conversion of string failed. The string is empty.");
  const Detected detected = detect(data);
  if (detected.format == Format::openStep) throwCorrupted("The openStep format is unsupported on this platform.", "");
  const auto bytes = detected.bytes;
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) throwCorrupted(notAPropertyList, "The data is too large.");
  const detail::PropertyListLimits limits{maximumDepth, std::max<std::uint64_t>(maximumWeight, 16 * bytes.size()), true};
  try {
    if (detected.format == Format::xml) {
      detail::checkXMLShape(bytes, limits);
      return detail::readXMLPropertyList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         maximumDepth);
    }
    const std::vector<std::uint64_t> nulTexts = detail::checkBinaryShape(bytes, limits);
    const detail::BinaryLayout layout(bytes);
    const Plist root = parseBinary(bytes, layout, nulTexts);
    return TreeBuilder(layout, nulTexts).build(static_cast<plist_t>(root.get()), layout.top(), 0);
  } catch (const std::runtime_error& error) {
    throwCorrupted(notAPropertyList, error.what());
  }
}

}  // namespace Foundation
