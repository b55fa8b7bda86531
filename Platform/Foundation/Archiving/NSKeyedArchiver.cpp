#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Foundation/PropertyList/BinaryPropertyListWriter.hpp"

namespace Foundation {
namespace {

using Ref = detail::BinaryPropertyListWriter::Ref;

// A dictionary being written, "$top" or an object's record: its keys in the order they came, a key
// written again keeping its place and taking the new value.
class Record {
 public:
  void set(Ref key, Ref value) {
    if (const auto found = find(key)) {
      values_[*found] = value;
      return;
    }
    if (!positions_.empty()) positions_.emplace(key, keys_.size());
    keys_.push_back(key);
    values_.push_back(value);
  }
  [[nodiscard]] std::span<const Ref> keys() const { return keys_; }
  [[nodiscard]] std::span<const Ref> values() const { return values_; }

 private:
  // Most records hold a few keys, found quickest in place; a record of many finds them by a map, so that
  // writing it takes time in proportion to its keys.
  static constexpr std::size_t searchedInPlace = 16;

  std::optional<std::size_t> find(Ref key) {
    if (keys_.size() <= searchedInPlace) {
      const auto found = std::find(keys_.begin(), keys_.end(), key);
      if (found == keys_.end()) return std::nullopt;
      return static_cast<std::size_t>(found - keys_.begin());
    }
    if (positions_.empty()) {
      for (std::size_t index = 0; index < keys_.size(); ++index) positions_.emplace(keys_[index], index);
    }
    const auto found = positions_.find(key);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
  }

  std::vector<Ref> keys_;  // the keys' string objects: equal keys are one object
  std::vector<Ref> values_;
  std::unordered_map<Ref, std::size_t> positions_;  // every key's place, once there are more than searchedInPlace
};

}  // namespace

// The archive is written as a binary property list straight from its records, each finished into the
// list as its object is, so that writing takes time in proportion to the archive.
struct NSKeyedArchiver::Impl {
  detail::BinaryPropertyListWriter writer;
  const Ref archive = writer.reserve();  // the list's top: {"$version", "$archiver", "$top", "$objects"}
  const Ref classKey = text("$class");
  std::vector<Ref> objects{text("$null")};  // "$objects"; a reserved slot holds 0 until its object is done
  std::vector<Record> records = std::vector<Record>(1);  // "$top", then the records being written, innermost last
  std::unordered_map<const NSSecureCoding*, std::uint64_t> objectUIDs;
  std::unordered_map<Ref, std::uint64_t> stringUIDs;  // by the string's object
  std::map<std::string, std::uint64_t, std::less<>> classUIDs;
  bool finished = false;
  bool failed = false;  // an object threw while encoding: its slot is empty
  Data data;

  // A text checked by its caller.
  Ref text(std::string_view string) { return *writer.string(string); }

  // Keys are read back as the library's C texts: one cut at a NUL, or not UTF-8, would name another key.
  static void checkKey(std::string_view key) {
    if (key.find('\0') != std::string_view::npos)
      throw NSCoderError(NSCoderError::Code::invalidValue, "A key with a NUL character cannot be archived.");
    if (!detail::isValidUTF8(key))
      throw NSCoderError(NSCoderError::Code::invalidValue, "A key that is not UTF-8 cannot be archived.");
  }

  // The key's string object, once the archiver may take it.
  Ref key(std::string_view key) {
    if (finished) throw std::logic_error("encoding into a finished NSKeyedArchiver");
    checkKey(key);
    return text(detail::escapedKey(key));
  }

  // Class names are read back as the keys are, and must be texts an archive holds just as well.
  Ref className(std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
      throw NSCoderError(NSCoderError::Code::invalidValue, "A class name with a NUL character cannot be archived.");
    if (const auto ref = writer.string(name)) return *ref;
    throw NSCoderError(NSCoderError::Code::invalidValue, "A class name that is not UTF-8 cannot be archived.");
  }

  std::uint64_t append(Ref object) {
    objects.push_back(object);
    return objects.size() - 1;
  }

  std::uint64_t classUID(const NSCodingClass& codingClass) {
    if (const auto found = classUIDs.find(codingClass.className); found != classUIDs.end()) return found->second;
    // The names first: one refused leaves no container empty.
    const Ref name = className(codingClass.className);
    std::vector<Ref> names;
    names.reserve(codingClass.classes.size());
    for (const auto& listed : codingClass.classes) names.push_back(className(listed));
    const Ref classes = writer.reserve();
    writer.array(classes, names);
    const Ref record = writer.reserve();
    const Ref keys[] = {text("$classes"), text("$classname")};
    const Ref values[] = {classes, name};
    writer.dictionary(record, keys, values);
    const std::uint64_t uid = append(record);
    classUIDs.emplace(codingClass.className, uid);
    return uid;
  }

  // The object's slot is taken before its children are encoded and its class record after them, the
  // order in which the platform fills "$objects".
  std::uint64_t objectUID(const NSSecureCoding& object, NSKeyedArchiver& archiver) {
    if (const auto found = objectUIDs.find(&object); found != objectUIDs.end()) return found->second;
    const std::uint64_t uid = append(0);
    objectUIDs.emplace(&object, uid);
    records.emplace_back();
    struct Pop {
      std::vector<Record>& records;
      ~Pop() { records.pop_back(); }
    } pop{records};
    try {
      object.encodeWithCoder(archiver);
      const std::uint64_t classRecord = classUID(object.classForKeyedArchiver());
      records.back().set(classKey, writer.uid(classRecord));
    } catch (...) {
      failed = true;
      throw;
    }
    const Ref record = writer.reserve();
    writer.dictionary(record, records.back().keys(), records.back().values());
    objects[uid] = record;
    return uid;
  }

  std::uint64_t stringUID(std::string_view string) {
    const Ref object = text(string);
    if (const auto found = stringUIDs.find(object); found != stringUIDs.end()) return found->second;
    const std::uint64_t uid = append(object);
    stringUIDs.emplace(object, uid);
    return uid;
  }

  void finish() {
    if (finished) return;
    if (failed)
      throw NSCoderError(NSCoderError::Code::invalidValue, "The archive is incomplete: an object failed to encode.");
    // The object being encoded has no record yet to go in "$objects".
    if (records.size() > 1) throw std::logic_error("finishing an NSKeyedArchiver while an object is encoding");
    finished = true;
    const Ref top = writer.reserve();
    writer.dictionary(top, records.front().keys(), records.front().values());
    const Ref list = writer.reserve();
    writer.array(list, objects);
    const Ref keys[] = {text("$version"), text("$archiver"), text("$top"), text("$objects")};
    const Ref values[] = {writer.integer(100000), text("NSKeyedArchiver"), top, list};
    writer.dictionary(archive, keys, values);
    data = writer.write();
    writer = {};
    objects = {};
    records = {};
    objectUIDs = {};
    stringUIDs = {};
  }
};

NSKeyedArchiver::NSKeyedArchiver(bool requiresSecureCoding)
    : requiresSecureCoding_(requiresSecureCoding), impl_(std::make_unique<Impl>()) {}

NSKeyedArchiver::~NSKeyedArchiver() = default;

Data NSKeyedArchiver::archivedDataWithRootObject(const NSSecureCoding& root, bool requiringSecureCoding) {
  NSKeyedArchiver archiver(requiringSecureCoding);
  archiver.encodeObject(&root, NSKeyedArchiveRootObjectKey);
  return archiver.encodedData();
}

void NSKeyedArchiver::encodeObject(const NSSecureCoding* object, std::string_view key) {
  const Ref name = impl_->key(key);  // before the object takes a slot
  const std::uint64_t uid = object ? impl_->objectUID(*object, *this) : 0;
  impl_->records.back().set(name, impl_->writer.uid(uid));
}

void NSKeyedArchiver::encodeString(std::string_view string, std::string_view key) {
  if (impl_->finished) throw std::logic_error("encoding into a finished NSKeyedArchiver");
  if (string.find('\0') != std::string_view::npos)
    throw NSCoderError(NSCoderError::Code::invalidValue, "A string with a NUL character cannot be archived.");
  if (!detail::isValidUTF8(string))
    throw NSCoderError(NSCoderError::Code::invalidValue, "A string that is not UTF-8 cannot be archived.");
  const Ref name = impl_->key(key);  // before the string takes a slot
  impl_->records.back().set(name, impl_->writer.uid(impl_->stringUID(string)));
}

void NSKeyedArchiver::encodeBool(bool value, std::string_view key) {
  const Ref name = impl_->key(key);
  impl_->records.back().set(name, impl_->writer.boolean(value));
}

void NSKeyedArchiver::encodeInt64(std::int64_t value, std::string_view key) {
  const Ref name = impl_->key(key);
  // Negative numbers keep their two's-complement bits, as the platform stores them.
  impl_->records.back().set(name, impl_->writer.integer(static_cast<std::uint64_t>(value)));
}

void NSKeyedArchiver::encodeDouble(double value, std::string_view key) {
  const Ref name = impl_->key(key);
  impl_->records.back().set(name, impl_->writer.real(value));
}

void NSKeyedArchiver::encodeBytes(std::span<const std::uint8_t> bytes, std::string_view key) {
  const Ref name = impl_->key(key);
  impl_->records.back().set(name, impl_->writer.data(bytes));
}

void NSKeyedArchiver::finishEncoding() { impl_->finish(); }

Data NSKeyedArchiver::encodedData() {
  impl_->finish();
  return impl_->data;
}

}  // namespace Foundation
