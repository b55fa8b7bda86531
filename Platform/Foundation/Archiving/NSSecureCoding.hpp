#pragma once
// NSSecureCoding: what a class implements to go through the keyed archiver, and NSCodingClass, the
// class record an archive names it by. See NSKeyedArchiver.hpp for a worked example.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class NSCoder;
class NSSecureCoding;

// The class of an archivable object. The archiver writes `className` as "$classname" and `classes` as
// "$classes" (the class itself first, "NSObject" last). Decoding hands the coder, positioned on the
// object's record, to `initWithCoder`; a null result means the class refused the record. Decoding only
// ever runs the initWithCoder of a class the caller allowed or of one derived from it.
struct NSCodingClass {
  std::string className;
  std::vector<std::string> classes;
  std::function<std::shared_ptr<const NSSecureCoding>(NSCoder&)> initWithCoder;
};

// Classes known to the process by their archived name, as the platform knows every class it has loaded:
// the unarchiver decodes an object as its own archived class when that class is known and is, or
// derives from, a class the caller allows. A module makes its archivable classes known as it is
// loaded, with one registration at namespace scope in the file that defines each class:
//
//   const Foundation::NSCodingClassRegistration registration(UnitDensity::codingClass());
//
// A class is known by its `className`; of two classes of one name, the first registered stands.
struct NSCodingClassRegistration {
  explicit NSCodingClassRegistration(const NSCodingClass& codingClass);
};
// The known class archived as `className`, else nullptr. Safe to call from several threads at once.
[[nodiscard]] const NSCodingClass* knownCodingClass(std::string_view className);

// An object that archives itself under keys. Every class of this system that archives supports secure
// coding: it decodes its children only as the classes it expects.
class NSSecureCoding {
 public:
  virtual ~NSSecureCoding() = default;

  // The class record written for this object (classForKeyedArchiver).
  [[nodiscard]] virtual const NSCodingClass& classForKeyedArchiver() const = 0;
  // Writes the object's values under its keys (encodeWithCoder:).
  virtual void encodeWithCoder(NSCoder& coder) const = 0;

 protected:
  NSSecureCoding() = default;
  NSSecureCoding(const NSSecureCoding&) = default;
  NSSecureCoding& operator=(const NSSecureCoding&) = default;
};

}  // namespace Foundation
