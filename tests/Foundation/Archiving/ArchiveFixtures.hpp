#pragma once
// Archivable classes for the keyed-archiver tests: a leaf with a value of every kind, and a node that
// refers to other objects (to build shared objects, cycles and deep chains).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Archiving/NSCoder.hpp"

namespace fixtures {

using Foundation::NSCoder;
using Foundation::NSCodingClass;
using Foundation::NSSecureCoding;

// A value of every kind the coder stores, under keys of its own.
struct Probe final : NSSecureCoding {
  std::optional<std::string> name;
  double gain = 0;
  std::int64_t count = 0;
  bool enabled = false;
  std::optional<Foundation::Data> bytes;

  static const NSCodingClass& codingClass() {
    static const NSCodingClass probe{
        "Probe", {"Probe", "NSObject"}, [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
          auto decoded = std::make_shared<Probe>();
          decoded->name = coder.decodeStringForKey("name");
          decoded->gain = coder.decodeDoubleForKey("gain");
          decoded->count = coder.decodeInt64ForKey("count");
          decoded->enabled = coder.decodeBoolForKey("enabled");
          decoded->bytes = coder.decodeBytesForKey("$bytes");  // a key the archiver has to escape
          return decoded;
        }};
    return probe;
  }
  const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override {
    if (name) coder.encodeString(*name, "name");
    coder.encodeDouble(gain, "gain");
    coder.encodeInt64(count, "count");
    coder.encodeBool(enabled, "enabled");
    if (bytes) coder.encodeBytes(*bytes, "$bytes");
  }
};

// An object with references to others; decoding allows nodes and probes below it.
struct Node final : NSSecureCoding {
  std::vector<const NSSecureCoding*> children;                 // encoding side
  std::vector<std::shared_ptr<const NSSecureCoding>> decoded;  // decoding side

  static const NSCodingClass& codingClass() {
    static const NSCodingClass node{
        "Node", {"Node", "NSObject"}, [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
          auto made = std::make_shared<Node>();
          const std::int64_t count = coder.decodeInt64ForKey("count");
          for (std::int64_t index = 0; index < count && index < 16; ++index)
            made->decoded.push_back(coder.decodeObjectOfClasses({&codingClass(), &Probe::codingClass()}, key(index)));
          return made;
        }};
    return node;
  }
  static std::string key(std::int64_t index) { return "child" + std::to_string(index); }
  const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt64(static_cast<std::int64_t>(children.size()), "count");
    for (std::size_t index = 0; index < children.size(); ++index)
      coder.encodeObject(children[index], key(static_cast<std::int64_t>(index)));
  }
};

}  // namespace fixtures
