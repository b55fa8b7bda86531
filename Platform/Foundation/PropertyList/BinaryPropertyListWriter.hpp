#pragma once
// BinaryPropertyListWriter: the objects of a binary property list ("bplist00") and the list they make, in
// the platform's layout: equal scalars stored once, object references and offsets in the fewest bytes
// that hold them, object 0 at the top. Objects are numbered as they are made, and a container may take
// its number before the objects inside it. Internal to the property-list encoder, which numbers a value
// tree depth first (a container, then its keys, then its values), and the keyed archiver, which numbers
// each record once it is finished.
//
//   Foundation::detail::BinaryPropertyListWriter writer;
//   const auto top = writer.reserve();  // object 0
//   const std::uint64_t keys[] = {*writer.string("alpha")};
//   const std::uint64_t values[] = {writer.real(0.5)};
//   writer.dictionary(top, keys, values);
//   const Foundation::Data list = writer.write();

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation::detail {

class BinaryPropertyListWriter {
 public:
  using Ref = std::uint64_t;  // an object's number

  // Scalars, each the number of the one object that stores its bytes. Scalars count as equal only when
  // their stored bytes are, so 0.0 and -0.0 stay two objects and a negative zero reads back as one.
  [[nodiscard]] Ref boolean(bool value);
  // An integer's bit pattern, in 1, 2, 4 or 8 bytes: taken as unsigned, so a negative one needs 8.
  [[nodiscard]] Ref integer(std::uint64_t pattern);
  // An integer above the signed range: 16 bytes, the upper half zero.
  [[nodiscard]] Ref unsignedInteger(std::uint64_t value);
  [[nodiscard]] Ref real(double value);
  [[nodiscard]] Ref date(double secondsSinceReferenceDate);
  // ASCII, or else UTF-16. Nothing for a text that is not UTF-8: each caller refuses it in its own words.
  [[nodiscard]] std::optional<Ref> string(std::string_view text);
  [[nodiscard]] Ref data(std::span<const std::uint8_t> bytes);
  // A keyed archive's reference to one of its "$objects".
  [[nodiscard]] Ref uid(std::uint64_t value);

  // The number of a container whose contents are given later, once, by array() or dictionary().
  [[nodiscard]] Ref reserve();
  void array(Ref container, std::span<const Ref> elements);
  // The references to the keys, then as many to the values, in that order.
  void dictionary(Ref container, std::span<const Ref> keys, std::span<const Ref> values);

  // The list of every object made so far. Throws std::logic_error while a reserved container is empty.
  [[nodiscard]] Data write() const;

 private:
  struct Object {
    std::size_t at = 0;        // where its bytes start in bytes_: a scalar whole, a container's marker and count
    std::size_t size = 0;      // 0 while a reserved container is still empty
    std::size_t firstRef = 0;  // a container's references, in refs_: its elements, or its keys then values
    std::size_t refCount = 0;
  };
  // A place in the table that finds equal scalars, open addressed: the scalar's hash and number.
  struct Slot {
    std::size_t hash = 0;
    Ref object = noObject;
  };
  static constexpr Ref noObject = ~Ref{0};

  [[nodiscard]] std::string_view bytesOf(const Object& object) const { return {bytes_.data() + object.at, object.size}; }
  // The object of the scalar in scratch_, stored once.
  Ref unique();
  void grow();
  void fill(Ref container, std::uint8_t marker, std::uint64_t count, std::span<const Ref> first,
            std::span<const Ref> second);

  // Every object's bytes in one buffer and every reference in another, rather than a buffer an object:
  // a list of millions of objects is written without as many allocations.
  std::string bytes_;
  std::vector<Object> objects_;
  std::vector<Ref> refs_;
  std::vector<Slot> slots_;  // at most half full
  std::size_t scalars_ = 0;
  std::string scratch_;  // the bytes of the scalar being made
  std::size_t emptyContainers_ = 0;
};

}  // namespace Foundation::detail
