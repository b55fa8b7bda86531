/*
 * Keeps the process-wide table of archivable classes by name, and gives every NSCoder method a
 * body that throws std::logic_error, so a concrete coder overrides only the half it implements.
 * Registrations lock the table exclusively and lookups share the lock, so both may run from
 * several threads.
 */
#include "Platform/Foundation/Archiving/NSCoder.hpp"

#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace Foundation {
namespace {

[[noreturn]] void notThisHalf(std::string_view operation) {
  throw std::logic_error(std::string(operation) + " is not available on this coder");
}

// The transparent comparator lets a lookup by string_view find a name without building a
// std::string.
struct KnownClasses {
  std::shared_mutex mutex;
  std::map<std::string, const NSCodingClass*, std::less<>> byName;
};

// Made on first use, so that registrations may run in any order while the process loads.
KnownClasses& knownClasses() {
  static KnownClasses known;
  return known;
}

}  // namespace

NSCodingClassRegistration::NSCodingClassRegistration(const NSCodingClass& codingClass) {
  KnownClasses& known = knownClasses();
  const std::unique_lock lock(known.mutex);
  // try_emplace keeps the first class registered under a name and ignores later ones. Only the
  // pointer is stored, so a registered class must outlive every lookup.
  known.byName.try_emplace(codingClass.className, &codingClass);
}

// Gives nullptr for a name never registered.
const NSCodingClass* knownCodingClass(std::string_view className) {
  KnownClasses& known = knownClasses();
  const std::shared_lock lock(known.mutex);
  const auto found = known.byName.find(className);
  return found == known.byName.end() ? nullptr : found->second;
}

void NSCoder::encodeObject(const NSSecureCoding*, std::string_view) { notThisHalf("encodeObject"); }
void NSCoder::encodeString(std::string_view, std::string_view) { notThisHalf("encodeString"); }
void NSCoder::encodeBool(bool, std::string_view) { notThisHalf("encodeBool"); }
void NSCoder::encodeInt64(std::int64_t, std::string_view) { notThisHalf("encodeInt64"); }
void NSCoder::encodeDouble(double, std::string_view) { notThisHalf("encodeDouble"); }
void NSCoder::encodeBytes(std::span<const std::uint8_t>, std::string_view) { notThisHalf("encodeBytes"); }

// notThisHalf never returns, so these bodies need no return statement.
bool NSCoder::containsValueForKey(std::string_view) const { notThisHalf("containsValueForKey"); }
std::shared_ptr<const NSSecureCoding> NSCoder::decodeObjectOfClasses(std::span<const NSCodingClass* const>,
                                                                     std::string_view) {
  notThisHalf("decodeObjectOfClasses");
}
std::optional<std::string> NSCoder::decodeStringForKey(std::string_view) { notThisHalf("decodeStringForKey"); }
bool NSCoder::decodeBoolForKey(std::string_view) { notThisHalf("decodeBoolForKey"); }
std::int64_t NSCoder::decodeInt64ForKey(std::string_view) { notThisHalf("decodeInt64ForKey"); }
double NSCoder::decodeDoubleForKey(std::string_view) { notThisHalf("decodeDoubleForKey"); }
std::optional<Data> NSCoder::decodeBytesForKey(std::string_view) { notThisHalf("decodeBytesForKey"); }

}  // namespace Foundation
