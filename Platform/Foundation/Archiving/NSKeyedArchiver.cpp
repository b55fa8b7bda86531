#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"

#include <plist/plist.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Foundation {
namespace {

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistFree>;

}  // namespace

struct NSKeyedArchiver::Impl {
  std::vector<Plist> objects;    // "$objects"; a reserved slot stays empty until its object is done
  Plist top{plist_new_dict()};   // "$top"
  std::vector<plist_t> records;  // the records being written, innermost last
  std::map<const NSSecureCoding*, std::uint64_t> objectUIDs;
  std::map<std::string, std::uint64_t, std::less<>> stringUIDs;
  std::map<std::string, std::uint64_t, std::less<>> classUIDs;
  bool finished = false;
  bool failed = false;  // an object threw while encoding: its slot is empty
  Data data;

  Impl() {
    objects.emplace_back(plist_new_string("$null"));
    records.push_back(top.get());
  }

  std::uint64_t append(plist_t node) {
    objects.emplace_back(node);
    return objects.size() - 1;
  }

  // Keys are stored as the library's C texts: one cut at a NUL, or not UTF-8, would name another key.
  static void checkKey(std::string_view key) {
    if (key.find('\0') != std::string_view::npos)
      throw NSCoderError(NSCoderError::Code::invalidValue, "A key with a NUL character cannot be archived.");
    if (!detail::isValidUTF8(key))
      throw NSCoderError(NSCoderError::Code::invalidValue, "A key that is not UTF-8 cannot be archived.");
  }

  void set(std::string_view key, plist_t value) {
    if (finished) {
      plist_free(value);
      throw std::logic_error("encoding into a finished NSKeyedArchiver");
    }
    try {
      checkKey(key);
    } catch (...) {
      plist_free(value);
      throw;
    }
    plist_dict_set_item(records.back(), detail::escapedKey(key).c_str(), value);
  }

  std::uint64_t classUID(const NSCodingClass& codingClass) {
    if (const auto found = classUIDs.find(codingClass.className); found != classUIDs.end()) return found->second;
    plist_t record = plist_new_dict();
    plist_t classes = plist_new_array();
    for (const auto& name : codingClass.classes) plist_array_append_item(classes, plist_new_string(name.c_str()));
    plist_dict_set_item(record, "$classes", classes);
    plist_dict_set_item(record, "$classname", plist_new_string(codingClass.className.c_str()));
    const std::uint64_t uid = append(record);
    classUIDs.emplace(codingClass.className, uid);
    return uid;
  }

  // The object's slot is taken before its children are encoded and its class record after them, the
  // order in which the platform fills "$objects".
  std::uint64_t objectUID(const NSSecureCoding& object, NSKeyedArchiver& archiver) {
    if (const auto found = objectUIDs.find(&object); found != objectUIDs.end()) return found->second;
    const std::uint64_t uid = append(nullptr);
    objectUIDs.emplace(&object, uid);
    Plist record(plist_new_dict());
    records.push_back(record.get());
    struct Pop {
      std::vector<plist_t>& records;
      ~Pop() { records.pop_back(); }
    } pop{records};
    try {
      object.encodeWithCoder(archiver);
    } catch (...) {
      failed = true;
      throw;
    }
    plist_dict_set_item(record.get(), "$class", plist_new_uid(classUID(object.classForKeyedArchiver())));
    objects[uid] = std::move(record);
    return uid;
  }

  std::uint64_t stringUID(std::string_view string) {
    if (const auto found = stringUIDs.find(string); found != stringUIDs.end()) return found->second;
    const std::uint64_t uid = append(plist_new_string(std::string(string).c_str()));
    stringUIDs.emplace(std::string(string), uid);
    return uid;
  }

  void finish() {
    if (finished) return;
    if (failed)
      throw NSCoderError(NSCoderError::Code::invalidValue, "The archive is incomplete: an object failed to encode.");
    finished = true;
    Plist archive(plist_new_dict());
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(100000));
    plist_dict_set_item(archive.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(archive.get(), "$top", top.release());
    plist_t array = plist_new_array();
    plist_dict_set_item(archive.get(), "$objects", array);
    for (auto& object : objects) plist_array_append_item(array, object.release());
    objects.clear();
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(archive.get(), &bytes, &length);
    if (bytes == nullptr) throw NSCoderError(NSCoderError::Code::invalidValue, "The archive could not be written.");
    data.assign(bytes, bytes + length);
    plist_to_bin_free(bytes);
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
  if (impl_->finished) throw std::logic_error("encoding into a finished NSKeyedArchiver");
  Impl::checkKey(key);  // before the object takes a slot
  const std::uint64_t uid = object ? impl_->objectUID(*object, *this) : 0;
  impl_->set(key, plist_new_uid(uid));
}

void NSKeyedArchiver::encodeString(std::string_view string, std::string_view key) {
  if (impl_->finished) throw std::logic_error("encoding into a finished NSKeyedArchiver");
  if (string.find('\0') != std::string_view::npos)
    throw NSCoderError(NSCoderError::Code::invalidValue, "A string with a NUL character cannot be archived.");
  if (!detail::isValidUTF8(string))
    throw NSCoderError(NSCoderError::Code::invalidValue, "A string that is not UTF-8 cannot be archived.");
  Impl::checkKey(key);  // before the string takes a slot
  impl_->set(key, plist_new_uid(impl_->stringUID(string)));
}

void NSKeyedArchiver::encodeBool(bool value, std::string_view key) { impl_->set(key, plist_new_bool(value)); }

void NSKeyedArchiver::encodeInt64(std::int64_t value, std::string_view key) {
  // Negative numbers keep their two's-complement bits, as the platform stores them.
  impl_->set(key, plist_new_uint(static_cast<std::uint64_t>(value)));
}

void NSKeyedArchiver::encodeDouble(double value, std::string_view key) { impl_->set(key, plist_new_real(value)); }

void NSKeyedArchiver::encodeBytes(std::span<const std::uint8_t> bytes, std::string_view key) {
  impl_->set(key, plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void NSKeyedArchiver::finishEncoding() { impl_->finish(); }

Data NSKeyedArchiver::encodedData() {
  impl_->finish();
  return impl_->data;
}

}  // namespace Foundation
