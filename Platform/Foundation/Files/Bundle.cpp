/*
 * Reads a bundle's Info.plist once, when the bundle is built, into a map from key to string, bool,
 * integer, double or an opaque other value. The bytes come through FileManager, are capped at a
 * megabyte and have their nesting checked before libplist parses them, so bad input yields no
 * dictionary. The main bundle is the folder of the running executable.
 */
#include "Platform/Foundation/Files/Bundle.hpp"

#include <plist/plist.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "Platform/Foundation/Files/FileManager.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"

namespace Foundation {
namespace {

// An information dictionary is a few kilobytes; anything far larger is not one.
constexpr std::size_t maximumInfoPlistSize = 1024 * 1024;
// The library reads nesting by recursion and copies shared objects: checked as the decoder checks a
// property list, since a megabyte of nested arrays overflows a thread's stack of half a megabyte.
constexpr detail::PropertyListLimits infoPlistLimits{PropertyListDecoder::maximumDepth, PropertyListDecoder::maximumWeight};

struct PlistDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

struct TextDeleter {
  void operator()(char* text) const { std::free(text); }
};

Bundle::InfoValue infoValue(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      char* raw = nullptr;
      plist_get_string_val(node, &raw);
      // Owns libplist's copy so it is freed on return; a null result reads as the empty string.
      const std::unique_ptr<char, TextDeleter> text(raw);
      return std::string(text ? text.get() : "");
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    // detail::integerValue gives int64 or uint64; the generic lambda builds the same alternative
    // of InfoValue, so a value of 2^63 or more stays unsigned.
    case PLIST_UINT: return std::visit([](auto integer) { return Bundle::InfoValue(integer); }, detail::integerValue(node));
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    // Arrays, dictionaries, dates and data become OtherValue: the key shows as present, its
    // content is dropped.
    default:
      return Bundle::OtherValue{};
  }
}

std::optional<Bundle::InfoDictionary> readInfoDictionary(const URL& bundleURL) {
  const auto bytes = FileManager::defaultManager().contents(bundleURL.appendingPathComponent("Info.plist").path());
  // The 1 MiB cap rejects oversized files before parsing and keeps the uint32_t length below
  // exact.
  if (!bytes || bytes->empty() || bytes->size() > maximumInfoPlistSize) {
    return std::nullopt;
  }
  const auto* text = reinterpret_cast<const char*>(bytes->data());
  const auto length = static_cast<uint32_t>(bytes->size());
  const bool binary = std::string_view(text, length).starts_with("bplist");
  plist_t raw = nullptr;
  // A runtime_error from a shape check or the parse, as for input nested too deep or too heavy,
  // turns into no dictionary.
  try {
    if (binary) {
      detail::checkBinaryShape(*bytes, infoPlistLimits);
      plist_from_bin(text, length, &raw);
    } else {
      detail::checkXMLShape(*bytes, infoPlistLimits);
      plist_from_xml(text, length, &raw);
    }
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  const PlistHandle root(raw);
  // A failed parse leaves raw null; a top level that is not a dictionary is refused as well.
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
    return std::nullopt;
  }
  Bundle::InfoDictionary dictionary;
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(root.get(), &iterator);
  for (;;) {
    char* rawKey = nullptr;
    plist_t value = nullptr;
    // The iterator signals the end with a null key; each key is taken over and freed by the
    // unique_ptr.
    plist_dict_next_item(root.get(), iterator, &rawKey, &value);
    const std::unique_ptr<char, TextDeleter> key(rawKey);
    if (!key) {
      break;
    }
    dictionary.emplace(key.get(), infoValue(value));
  }
  std::free(iterator);
  return dictionary;
}

// The folder of the running executable, as the kernel names it.
URL executableFolder() {
  std::array<char, 4096> path{};
  // readlink writes no terminating NUL, so its returned length sizes the string; a failure (-1)
  // gives an empty path and so the root.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  std::string executable(path.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  const auto slash = executable.rfind('/');
  // /opt/app/bin/prog gives /opt/app/bin; a path with no slash, or only a leading one as in /prog,
  // gives /.
  return URL::fileURL(slash == std::string::npos || slash == 0 ? std::string("/") : executable.substr(0, slash));
}

}  // namespace

// infoDictionary_ is declared after bundleURL_, so it is initialized second and reads the URL from
// the member, not the moved-from parameter.
Bundle::Bundle(URL bundleURL) : bundleURL_(std::move(bundleURL)), infoDictionary_(readInfoDictionary(bundleURL_)) {}

const Bundle& Bundle::main() {
  static const Bundle bundle(executableFolder());
  return bundle;
}

std::optional<Bundle::InfoValue> Bundle::object(std::string_view infoDictionaryKey) const {
  if (!infoDictionary_) {
    return std::nullopt;
  }
  const auto found = infoDictionary_->find(infoDictionaryKey);
  if (found == infoDictionary_->end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace Foundation
