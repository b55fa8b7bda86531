#pragma once
// NSKeyedArchiver: writes an object graph as a keyed archive, the binary property list the platform
// writes and reads: {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": UID},
// "$objects": ["$null", ...]}. Each object is a dictionary of its keys plus "$class", a UID of the shared
// class record {"$classname", "$classes"}; an object encoded twice is stored once.
//
// Archiving a class of one's own:
//
//   class Probe final : public Foundation::NSSecureCoding {
//    public:
//     Probe(std::string name, double gain) : name_(std::move(name)), gain_(gain) {}
//     static const Foundation::NSCodingClass& codingClass() {
//       static const Foundation::NSCodingClass probe{
//           "Probe", {"Probe", "NSObject"}, [](Foundation::NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
//             auto name = coder.decodeStringForKey("name");
//             if (!name) return nullptr;                      // refuse the record
//             return std::make_shared<const Probe>(*name, coder.decodeDoubleForKey("gain"));
//           }};
//       return probe;
//     }
//     const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
//     void encodeWithCoder(Foundation::NSCoder& coder) const override {
//       coder.encodeString(name_, "name");
//       coder.encodeDouble(gain_, "gain");
//     }
//    private:
//     std::string name_;
//     double gain_;
//   };
//
//   const Foundation::Data data = Foundation::NSKeyedArchiver::archivedDataWithRootObject(Probe("x", 2), true);
//   auto back = Foundation::NSKeyedUnarchiver::unarchivedObjectOfClass<Probe>(Probe::codingClass(), data);

#include <memory>
#include <string_view>

#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

class NSKeyedArchiver final : public NSCoder {
 public:
  // initRequiringSecureCoding:
  explicit NSKeyedArchiver(bool requiresSecureCoding = true);
  ~NSKeyedArchiver() override;

  // The archive of `root` under "root" (archivedDataWithRootObject:requiringSecureCoding:error:).
  // Throws NSCoderError when an object cannot be archived.
  [[nodiscard]] static Data archivedDataWithRootObject(const NSSecureCoding& root, bool requiringSecureCoding);

  [[nodiscard]] bool requiresSecureCoding() const noexcept override { return requiresSecureCoding_; }

  void encodeObject(const NSSecureCoding* object, std::string_view key) override;
  void encodeString(std::string_view string, std::string_view key) override;
  void encodeBool(bool value, std::string_view key) override;
  void encodeInt64(std::int64_t value, std::string_view key) override;
  void encodeDouble(double value, std::string_view key) override;
  void encodeBytes(std::span<const std::uint8_t> bytes, std::string_view key) override;

  // Ends the archive; later encoding throws std::logic_error.
  void finishEncoding();
  // The archive's bytes, finishing it first.
  [[nodiscard]] Data encodedData();

 private:
  struct Impl;
  bool requiresSecureCoding_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Foundation
