#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"

namespace Foundation {
namespace {

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistFree>;

[[noreturn]] void corrupt(const std::string& description) {
  throw NSCoderError(NSCoderError::Code::readCorrupt, description);
}

std::string quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// The elements of an array, walked once: the library finds an element by its position one link at a
// time in an array it read from a binary list, so asking it for each by position would take time in
// the square of the array's length.
std::vector<plist_t> elementsOf(plist_t array) {
  std::vector<plist_t> elements;
  elements.reserve(plist_array_get_size(array));
  plist_array_iter iterator = nullptr;
  plist_array_new_iter(array, &iterator);
  const std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
  while (true) {
    plist_t element = nullptr;
    plist_array_next_item(array, iterator, &element);
    if (element == nullptr) return elements;
    elements.push_back(element);
  }
}

// A string of the archive. One that is not UTF-8 (an ASCII string with high bytes, say) is damage; so
// is one with a NUL, which no archive written here can hold: whatever is read must archive again.
std::optional<std::string_view> stringOf(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (text == nullptr) return std::nullopt;
  const std::string_view string(text, length);
  if (!detail::isValidUTF8(string) || string.find('\0') != std::string_view::npos)
    corrupt("The archive holds a string that is not UTF-8 text.");
  return string;
}

// A reference to an object: a UID, or in an XML archive the dictionary {"CF$UID": n} that stands for one.
std::optional<std::uint64_t> uidValue(plist_t node) {
  std::uint64_t uid = 0;
  const plist_type type = plist_get_node_type(node);
  if (type == PLIST_UID) {
    plist_get_uid_val(node, &uid);
    return uid;
  }
  if (type != PLIST_DICT || plist_dict_get_size(node) != 1) return std::nullopt;
  plist_t value = plist_dict_get_item(node, "CF$UID");
  if (value == nullptr || plist_get_node_type(value) != PLIST_UINT) return std::nullopt;
  plist_get_uint_val(value, &uid);
  return uid;
}

// The platform class a plain property-list object stands for, for messages.
std::string_view plainClassName(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: return "NSString";
    case PLIST_BOOLEAN:
    case PLIST_UINT:
    case PLIST_REAL: return "NSNumber";
    case PLIST_DATA: return "NSData";
    case PLIST_DATE: return "NSDate";
    case PLIST_ARRAY: return "NSArray";
    default: return "an unknown class";
  }
}

const NSCodingClass* allowedNamed(std::span<const NSCodingClass* const> allowed, std::string_view name) {
  for (const auto* codingClass : allowed) {
    if (codingClass != nullptr && codingClass->className == name) return codingClass;
  }
  return nullptr;
}

// Whether `codingClass` is an allowed class or derives from one: its own "$classes" names it.
bool isAllowed(const NSCodingClass& codingClass, std::span<const NSCodingClass* const> allowed) {
  if (allowedNamed(allowed, codingClass.className) != nullptr) return true;
  return std::any_of(codingClass.classes.begin(), codingClass.classes.end(),
                     [&](const std::string& name) { return allowedNamed(allowed, name) != nullptr; });
}

std::string allowedNames(std::span<const NSCodingClass* const> allowed) {
  std::string names;
  for (const auto* codingClass : allowed) {
    if (codingClass == nullptr) continue;
    if (!names.empty()) names += ", ";
    names += codingClass->className;
  }
  return "'{(" + names + ")}'";
}

// libplist follows nesting by recursion and copies a shared object once for every reference to it, so a
// deep, cyclic or heavily shared list would exhaust the stack, loop or fill the memory. The property-list
// reader's shape checks refuse such a list before the library reads it.
void checkShape(std::span<const std::uint8_t> data) {
  const detail::PropertyListLimits limits{PropertyListDecoder::maximumDepth,
                                          std::max<std::uint64_t>(PropertyListDecoder::maximumWeight, 16 * data.size())};
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  try {
    if (text.starts_with("bplist"))
      detail::checkBinaryShape(data, limits);
    else
      detail::checkXMLShape(data, limits);
  } catch (const std::runtime_error& error) {
    corrupt(std::string("The data is not a keyed archive: ") + error.what());
  }
}

}  // namespace

struct NSKeyedUnarchiver::Impl {
  struct Decoded {
    const NSCodingClass* codingClass = nullptr;
    std::shared_ptr<const NSSecureCoding> object;
  };

  // The keys of a record in their order, no two alike. The library finds a key by comparing it with
  // each of the record's keys in turn, and a class reads a dozen keys of a record; but the records of
  // one class mostly hold the same keys, so each record is matched once against the key sets of its
  // class, and its keys are then found among texts of our own.
  using KeySet = std::vector<std::string>;
  static constexpr std::size_t keySetsPerClass = 4;  // a few optional keys in any combination

  struct ClassRecord {
    std::vector<std::string_view> names;  // "$classname", then "$classes"
    // Every key set made for the class, kept while the records read through them may be; the last
    // matched of them, first.
    std::vector<std::unique_ptr<KeySet>> keySets;
    std::array<const KeySet*, keySetsPerClass> recent{};
  };

  // A record being read. Its values are by position in its key set; one without a key set (the top, a
  // record whose keys repeat) is read through the library.
  struct Record {
    plist_t node = nullptr;
    const KeySet* keys = nullptr;
    std::vector<plist_t> values;
    std::size_t next = 0;  // where the next search starts: a class mostly reads its keys in the order it wrote them
  };

  // "$objects" by UID, walked only as far as the UIDs asked for so far. An archiver numbers the objects
  // in the order they are read back, so the walk reaches each just before its record is read, rather
  // than in a pass of its own that leaves the record to be fetched from memory a second time.
  class ObjectList {
   public:
    explicit ObjectList(plist_t list) : list_(list), count_(plist_array_get_size(list)) {
      plist_array_iter iterator = nullptr;
      plist_array_new_iter(list, &iterator);
      iterator_.reset(iterator);
      walked_.reserve(count_);
    }
    [[nodiscard]] std::uint64_t size() const noexcept { return count_; }
    // The object `uid` (less than size()); nullptr should the library hold fewer than it counted.
    [[nodiscard]] plist_t operator[](std::uint64_t uid) {
      while (walked_.size() <= uid) {
        plist_t element = nullptr;
        plist_array_next_item(list_, iterator_.get(), &element);
        if (element == nullptr) return nullptr;
        walked_.push_back(element);
      }
      return walked_[uid];
    }

   private:
    plist_t list_;
    std::uint64_t count_;
    std::unique_ptr<void, decltype(&std::free)> iterator_{nullptr, &std::free};
    detail::ObjectTable<plist_t> walked_;
  };

  Plist archive;
  mutable std::optional<ObjectList> objects;  // walked as it is read
  // "$top", then the records being decoded, innermost at depth - 1. Those deeper are kept, buffers and
  // all, for the next record at their depth.
  std::vector<Record> records;
  std::size_t depth = 0;
  std::vector<std::uint64_t> inProgress;  // UIDs being decoded; at most maximumDepth of them
  detail::ObjectTable<Decoded> decoded;   // by UID, each as the class it was last decoded as
  mutable std::unordered_map<plist_t, ClassRecord> classes;  // by class record

  explicit Impl(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max())
      corrupt("The data is not a keyed archive.");
    checkShape(data);
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    archive.reset(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) corrupt("The data is not a keyed archive.");
    if (stringOf(plist_dict_get_item(root, "$archiver")) != "NSKeyedArchiver")
      corrupt("incomprehensible archive: $archiver is not NSKeyedArchiver");
    plist_t version = plist_dict_get_item(root, "$version");
    std::uint64_t versionValue = 0;
    if (version != nullptr && plist_get_node_type(version) == PLIST_UINT) plist_get_uint_val(version, &versionValue);
    if (versionValue != 100000) corrupt("incomprehensible archive version");
    plist_t top = plist_dict_get_item(root, "$top");
    plist_t list = plist_dict_get_item(root, "$objects");
    if (top == nullptr || plist_get_node_type(top) != PLIST_DICT || list == nullptr ||
        plist_get_node_type(list) != PLIST_ARRAY)
      corrupt("incomprehensible archive: no $top or $objects");
    objects.emplace(list);
    if (objects->size() == 0 || stringOf((*objects)[0]) != "$null")
      corrupt("incomprehensible archive: $objects does not start with $null");
    enter(top, nullptr);
    decoded.resize(objects->size());
  }

  [[nodiscard]] plist_t lookup(std::string_view key) {
    Record& record = records[depth - 1];
    if (record.keys == nullptr) return plist_dict_get_item(record.node, detail::escapedKey(key).c_str());
    key = key.substr(0, key.find('\0'));  // as far as the library reads it, a C text
    const KeySet& keys = *record.keys;
    for (std::size_t step = 0, position = record.next; step < keys.size(); ++step, ++position) {
      if (position == keys.size()) position = 0;
      if (isStoredAs(key, keys[position])) {
        record.next = position + 1;
        return record.values[position];
      }
    }
    return nullptr;
  }

  // Whether `stored` is how the archiver stores `key` (detail::escapedKey).
  static bool isStoredAs(std::string_view key, std::string_view stored) {
    if (!key.starts_with('$')) return stored == key;
    return stored.size() == key.size() + 1 && stored.front() == '$' && stored.substr(1) == key;
  }

  // Makes `node` the record that keys are read from; `classRecord` holds the key sets to match it with.
  void enter(plist_t node, ClassRecord* classRecord) {
    if (depth == records.size()) records.emplace_back();
    Record& record = records[depth++];
    record.node = node;
    record.keys = nullptr;
    record.next = 0;
    record.values.clear();
    if (classRecord == nullptr) return;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
    record.values.reserve(plist_dict_get_size(node));
    while (true) {
      plist_t value = nullptr;
      plist_dict_next_item(node, iterator, nullptr, &value);
      if (value == nullptr) break;
      record.values.push_back(value);
    }
    record.keys = keySetOf(record.values, *classRecord);
  }

  // The key set of the class that a record's values stand under, added when none is; nullptr when a
  // key repeats, for the library's search to find the first.
  static const KeySet* keySetOf(std::span<const plist_t> values, ClassRecord& classRecord) {
    auto& recent = classRecord.recent;
    const auto matches = [&](const KeySet* keys) {
      if (keys == nullptr || keys->size() != values.size()) return false;
      for (std::size_t index = 0; index < values.size(); ++index) {
        if (plist_key_val_compare(plist_dict_item_get_key(values[index]), (*keys)[index].c_str()) != 0) return false;
      }
      return true;
    };
    if (const auto found = std::find_if(recent.begin(), recent.end(), matches); found != recent.end()) {
      std::rotate(recent.begin(), found, found + 1);
      return recent.front();
    }
    auto keys = std::make_unique<KeySet>();
    keys->reserve(values.size());
    for (const plist_t value : values) {
      char* text = nullptr;
      plist_dict_get_item_key(value, &text);
      const std::unique_ptr<char, decltype(&std::free)> ownedText(text, &std::free);
      if (text == nullptr) return nullptr;
      keys->emplace_back(text);
    }
    std::vector<std::string_view> sorted(keys->begin(), keys->end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return nullptr;
    classRecord.keySets.push_back(std::move(keys));
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = classRecord.keySets.back().get();
    return recent.front();
  }

  // The UID of an object reference, checked against "$objects".
  [[nodiscard]] std::uint64_t uidAt(plist_t reference, std::string_view key) const {
    const auto uid = uidValue(reference);
    if (!uid) corrupt("value for key " + quoted(key) + " is not an object");
    if (*uid >= objects->size()) corrupt("value for key " + quoted(key) + " refers to a missing object");
    return *uid;
  }

  // The object a UID names; 0 is "$null" (nullptr).
  [[nodiscard]] plist_t objectAt(plist_t reference, std::string_view key) const {
    const std::uint64_t uid = uidAt(reference, key);
    return uid == 0 ? nullptr : (*objects)[uid];
  }

  // The class an object is decoded as: the first of its "$classname" and "$classes" that this side has,
  // as an allowed class or as one known to the process. It must be, or derive from, an allowed class;
  // a known class that is not is refused, even when an allowed name follows it in "$classes".
  struct Resolved {
    const NSCodingClass& codingClass;
    ClassRecord& classRecord;
  };
  [[nodiscard]] Resolved resolve(plist_t object, std::span<const NSCodingClass* const> allowed,
                                 std::string_view key) const {
    if (plist_get_node_type(object) != PLIST_DICT) {
      corrupt("value for key " + quoted(key) + " was of unexpected class '" + std::string(plainClassName(object)) +
              "'. Allowed classes are " + allowedNames(allowed) + ".");
    }
    plist_t reference = plist_dict_get_item(object, "$class");
    if (reference == nullptr) corrupt("value for key " + quoted(key) + " has no class");
    ClassRecord& classRecord = classOf(objectAt(reference, key), key);
    for (const auto name : classRecord.names) {
      const NSCodingClass* codingClass = allowedNamed(allowed, name);
      if (codingClass == nullptr) codingClass = knownCodingClass(name);
      if (codingClass == nullptr) continue;
      if (isAllowed(*codingClass, allowed)) return {*codingClass, classRecord};
      break;
    }
    corrupt("value for key " + quoted(key) + " was of unexpected class '" + std::string(classRecord.names.front()) +
            "'. Allowed classes are " + allowedNames(allowed) + ".");
  }

  // A class record's "$classname", then its "$classes", read once for all the objects of the class.
  [[nodiscard]] ClassRecord& classOf(plist_t classRecord, std::string_view key) const {
    if (const auto known = classes.find(classRecord); known != classes.end()) return known->second;
    const auto className = classRecord ? stringOf(plist_dict_get_item(classRecord, "$classname")) : std::nullopt;
    if (!className) corrupt("value for key " + quoted(key) + " has a damaged class record");
    std::vector<std::string_view> names{*className};
    plist_t list = plist_dict_get_item(classRecord, "$classes");
    if (list != nullptr && plist_get_node_type(list) == PLIST_ARRAY) {
      for (plist_t element : elementsOf(list)) {
        if (auto name = stringOf(element)) names.push_back(*name);
      }
    }
    return classes.emplace(classRecord, ClassRecord{std::move(names), {}, {}}).first->second;
  }

  std::shared_ptr<const NSSecureCoding> decode(NSKeyedUnarchiver& coder, std::span<const NSCodingClass* const> allowed,
                                               std::string_view key) {
    plist_t reference = lookup(key);
    if (reference == nullptr) return nullptr;
    const std::uint64_t uid = uidAt(reference, key);
    if (uid == 0) return nullptr;
    plist_t object = (*objects)[uid];
    const auto [codingClass, classRecord] = resolve(object, allowed, key);
    if (decoded[uid].codingClass == &codingClass) return decoded[uid].object;
    if (std::find(inProgress.begin(), inProgress.end(), uid) != inProgress.end())
      corrupt("value for key " + quoted(key) + " refers to an object that contains it");
    if (inProgress.size() >= maximumDepth) corrupt("the archive nests objects too deeply");

    inProgress.push_back(uid);
    struct Pop {
      Impl& impl;
      std::size_t depth;
      ~Pop() {
        impl.depth = depth;
        impl.inProgress.pop_back();
      }
    } pop{*this, depth};
    enter(object, &classRecord);
    auto result = codingClass.initWithCoder ? codingClass.initWithCoder(coder) : nullptr;
    decoded[uid] = Decoded{&codingClass, result};
    return result;
  }

  [[noreturn]] static void wrongType(std::string_view key, std::string_view expected) {
    corrupt("value for key " + quoted(key) + " is not " + std::string(expected));
  }
};

NSKeyedUnarchiver::NSKeyedUnarchiver(std::span<const std::uint8_t> data) : impl_(std::make_unique<Impl>(data)) {}

NSKeyedUnarchiver::~NSKeyedUnarchiver() = default;

std::shared_ptr<const NSSecureCoding> NSKeyedUnarchiver::unarchivedObjectOfClasses(
    std::span<const NSCodingClass* const> allowed, std::span<const std::uint8_t> data) {
  NSKeyedUnarchiver unarchiver(data);
  if (!unarchiver.containsValueForKey(NSKeyedArchiveRootObjectKey))
    throw NSCoderError(NSCoderError::Code::valueNotFound, "The archive has no root object.");
  return unarchiver.decodeObjectOfClasses(allowed, NSKeyedArchiveRootObjectKey);
}

bool NSKeyedUnarchiver::containsValueForKey(std::string_view key) const { return impl_->lookup(key) != nullptr; }

std::shared_ptr<const NSSecureCoding> NSKeyedUnarchiver::decodeObjectOfClasses(
    std::span<const NSCodingClass* const> allowed, std::string_view key) {
  return impl_->decode(*this, allowed, key);
}

std::optional<std::string> NSKeyedUnarchiver::decodeStringForKey(std::string_view key) {
  plist_t reference = impl_->lookup(key);
  if (reference == nullptr) return std::nullopt;
  plist_t object = impl_->objectAt(reference, key);
  if (object == nullptr) return std::nullopt;
  if (const auto plain = stringOf(object)) return std::string(*plain);
  // A string archived as an object of its own: {"NS.string": ..., "$class": NSString or NSMutableString}.
  if (plist_get_node_type(object) == PLIST_DICT) {
    static const NSCodingClass string{"NSString", {}, {}};
    static const NSCodingClass mutableString{"NSMutableString", {}, {}};
    const NSCodingClass* const strings[] = {&string, &mutableString};
    (void)impl_->resolve(object, strings, key);
    if (const auto text = stringOf(plist_dict_get_item(object, "NS.string"))) return std::string(*text);
  }
  Impl::wrongType(key, "a string");
}

bool NSKeyedUnarchiver::decodeBoolForKey(std::string_view key) {
  plist_t value = impl_->lookup(key);
  if (value == nullptr) return false;
  if (plist_get_node_type(value) == PLIST_BOOLEAN) {
    std::uint8_t flag = 0;
    plist_get_bool_val(value, &flag);
    return flag != 0;
  }
  return decodeInt64ForKey(key) != 0;
}

std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(std::string_view key) {
  plist_t value = impl_->lookup(key);
  if (value == nullptr) return 0;
  switch (plist_get_node_type(value)) {
    case PLIST_UINT: {
      std::uint64_t bits = 0;
      plist_get_uint_val(value, &bits);
      return static_cast<std::int64_t>(bits);
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(value, &real);
      // Only values with a 64-bit integer form; the platform truncates toward zero.
      if (!(real >= -0x1p63 && real < 0x1p63)) Impl::wrongType(key, "a 64-bit integer");
      return static_cast<std::int64_t>(real);
    }
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(value, &flag);
      return flag;
    }
    default: Impl::wrongType(key, "an integer");
  }
}

double NSKeyedUnarchiver::decodeDoubleForKey(std::string_view key) {
  plist_t value = impl_->lookup(key);
  if (value == nullptr) return 0;
  if (plist_get_node_type(value) == PLIST_REAL) {
    double real = 0;
    plist_get_real_val(value, &real);
    return real;
  }
  if (plist_get_node_type(value) == PLIST_UINT) {
    return std::visit([](auto integer) { return static_cast<double>(integer); }, detail::integerValue(value));
  }
  if (plist_get_node_type(value) == PLIST_BOOLEAN) return static_cast<double>(decodeInt64ForKey(key));
  Impl::wrongType(key, "a double");
}

std::optional<Data> NSKeyedUnarchiver::decodeBytesForKey(std::string_view key) {
  plist_t value = impl_->lookup(key);
  if (value == nullptr) return std::nullopt;
  if (plist_get_node_type(value) != PLIST_DATA) Impl::wrongType(key, "bytes");
  std::uint64_t length = 0;
  const char* bytes = plist_get_data_ptr(value, &length);
  if (bytes == nullptr) return Data{};
  return Data(bytes, bytes + length);
}

}  // namespace Foundation
