#pragma once
// NSCoder: the keyed coder that archivable classes write to and read from. NSKeyedArchiver implements
// the encoding half, NSKeyedUnarchiver the decoding half; calling the other half throws std::logic_error.
//
// Objects (strings included) are stored once and referenced; numbers, booleans and bytes are stored in
// the object's own record. Decoding a missing key gives the type's empty value (nullptr, nullopt, 0,
// false); a damaged archive or an object of a class the caller did not allow throws NSCoderError.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Foundation/Archiving/NSSecureCoding.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"  // archives hold only texts that are UTF-8

namespace Foundation {

// The key of the root object in a keyed archive's "$top".
inline constexpr std::string_view NSKeyedArchiveRootObjectKey = "root";

// A failure of archiving or unarchiving, with the platform's Cocoa error code.
class NSCoderError : public std::runtime_error {
 public:
  enum class Code {
    readCorrupt = 4864,    // NSCoderReadCorruptError: damaged data or a refused class
    valueNotFound = 4865,  // NSCoderValueNotFoundError: no root object
    invalidValue = 4866,   // NSCoderInvalidValueError: a value that cannot be archived
  };
  NSCoderError(Code code, const std::string& description) : std::runtime_error(description), code_(code) {}
  [[nodiscard]] Code code() const noexcept { return code_; }

 private:
  Code code_;
};

class NSCoder {
 public:
  virtual ~NSCoder() = default;
  NSCoder(const NSCoder&) = delete;
  NSCoder& operator=(const NSCoder&) = delete;

  // Both coders of this system require secure coding.
  [[nodiscard]] virtual bool requiresSecureCoding() const noexcept { return true; }

  // Encoding. A null object is stored as a reference to "$null".
  virtual void encodeObject(const NSSecureCoding* object, std::string_view key);
  virtual void encodeString(std::string_view string, std::string_view key);  // an NSString object
  virtual void encodeBool(bool value, std::string_view key);
  virtual void encodeInt64(std::int64_t value, std::string_view key);
  virtual void encodeDouble(double value, std::string_view key);
  virtual void encodeBytes(std::span<const std::uint8_t> bytes, std::string_view key);

  // Decoding.
  [[nodiscard]] virtual bool containsValueForKey(std::string_view key) const;
  // The object under `key` as one of the allowed classes (decodeObjectOfClasses:forKey:).
  [[nodiscard]] virtual std::shared_ptr<const NSSecureCoding> decodeObjectOfClasses(
      std::span<const NSCodingClass* const> allowed, std::string_view key);
  [[nodiscard]] std::shared_ptr<const NSSecureCoding> decodeObjectOfClasses(
      std::initializer_list<const NSCodingClass*> allowed, std::string_view key) {
    return decodeObjectOfClasses(std::span(allowed.begin(), allowed.size()), key);
  }
  // decodeObjectOfClass:forKey:, typed: nullptr too when the class made an object of another type.
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> decodeObjectOfClass(const NSCodingClass& allowed, std::string_view key) {
    return std::dynamic_pointer_cast<const T>(decodeObjectOfClasses({&allowed}, key));
  }
  [[nodiscard]] virtual std::optional<std::string> decodeStringForKey(std::string_view key);
  [[nodiscard]] virtual bool decodeBoolForKey(std::string_view key);
  [[nodiscard]] virtual std::int64_t decodeInt64ForKey(std::string_view key);
  [[nodiscard]] virtual double decodeDoubleForKey(std::string_view key);
  [[nodiscard]] virtual std::optional<Data> decodeBytesForKey(std::string_view key);

  // Called by a class's initWithCoder when a record is unusable: unarchiving stops with this error.
  [[noreturn]] static void failWithError(const std::string& description) {
    throw NSCoderError(NSCoderError::Code::readCorrupt, description);
  }

 protected:
  NSCoder() = default;
};

namespace detail {

// Whether an archive can hold a text as a string: well-formed UTF-8 without a NUL, which would end it.
// A class that archives texts of its own refuses, where they are made, those that fail this.
[[nodiscard]] inline bool isArchivableString(std::string_view text) noexcept {
  return text.find('\0') == std::string_view::npos && isValidUTF8(text);
}

// Keys of a keyed archive's own records start with "$"; an object's key that does is stored with one more.
[[nodiscard]] inline std::string escapedKey(std::string_view key) {
  std::string escaped = key.starts_with('$') ? "$" : "";
  escaped += key;
  return escaped;
}

}  // namespace detail
}  // namespace Foundation
