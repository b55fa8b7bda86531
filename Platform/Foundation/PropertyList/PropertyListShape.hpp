#pragma once
// PropertyListShape: bounds checked on a property list's bytes before the library reads them. The
// reader follows nesting by recursion and copies an object once for every reference to it, so a deep,
// cyclic or heavily shared list would exhaust the stack, loop or fill the memory; these checks refuse
// such a list first, cheaply and without recursion. It also tells what the library's tree leaves
// unsaid or cuts short: whether an integer was unsigned, a binary date's seconds in full, and a text
// that holds NUL, which the library cuts at its first one. Internal
// to the property-list decoder, the bundle and the keyed unarchiver.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Foundation::detail {

struct PropertyListLimits {
  std::size_t maximumDepth;       // arrays and dictionaries inside one another
  std::uint64_t maximumWeight;    // the objects the tree expands to, each counted as 64 bytes plus its contents
  // Texts holding NUL are let through, for a reader that takes them from the bytes (BinaryLayout::text)
  // rather than from the library; else they are refused.
  bool textsMayHoldNul = false;
};

// The objects of a binary property list by their numbers: where each starts, and which objects a
// container refers to. Every method throws std::runtime_error with the reason for what lies outside the
// data. Refers to the data, which must outlive it.
class BinaryLayout {
 public:
  // Reads the trailer.
  explicit BinaryLayout(std::span<const std::uint8_t> data);

  [[nodiscard]] std::uint64_t count() const noexcept { return count_; }
  [[nodiscard]] std::uint64_t top() const noexcept { return top_; }

  struct Object {
    std::uint64_t weight;    // its bytes in the tree, without what it refers to
    std::uint64_t firstRef;  // where the references start; zero for a scalar
    std::uint64_t refCount;  // how many there are: a dictionary's keys, then as many values
    bool holdsNul = false;   // a text with NUL in it
  };
  [[nodiscard]] Object object(std::uint64_t index) const;
  // The object that reference `position` of `container` names.
  [[nodiscard]] std::uint64_t ref(const Object& container, std::uint64_t position) const;
  // The seconds since 2001 that date object `index` stores, all 8 bytes of its double: the library's
  // tree holds them in 32-bit seconds and microseconds.
  [[nodiscard]] double date(std::uint64_t index) const;
  // Text object `index` in UTF-8, whole: the library's tree holds it up to its first NUL.
  [[nodiscard]] std::string text(std::uint64_t index) const;

 private:
  static constexpr std::uint64_t objectOverhead = 64;

  [[nodiscard]] std::uint64_t offsetOf(std::uint64_t index) const;
  // The length in the low nibble, or in the integer object that follows when the nibble is 0xF.
  std::uint64_t countAt(std::uint8_t marker, std::uint64_t& position) const;
  struct Units {
    std::uint64_t position;  // of the first unit
    std::uint64_t length;    // in units
    std::uint64_t unitSize;  // 1 for ASCII, 2 for UTF-16
  };
  // The units of text object `index`.
  [[nodiscard]] Units units(std::uint64_t index) const;
  // The library reads texts up to their first NUL and stops the process when a text runs on past one.
  [[nodiscard]] bool holdsNul(std::uint64_t position, std::uint64_t length, std::uint64_t unitSize) const;

  std::span<const std::uint8_t> data_;
  std::uint8_t offsetSize_ = 0;
  std::uint8_t refSize_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t top_ = 0;
  std::uint64_t tableOffset_ = 0;
};

// ObjectTable: a table of one entry per object of a property list, for readers that keep one. A table
// of a megabyte or more gets pages of its own, straight from the system: glibc's malloc first merges
// every small block freed since its last large request (malloc_consolidate), and a process that has just
// freed a library tree of millions of nodes would pay here for merging them, blocks that the library's
// next tree takes back as they are. Smaller tables come from the heap.
void* allocateTable(std::size_t bytes);
void freeTable(void* table, std::size_t bytes) noexcept;

template <class T>
struct ObjectTableAllocator {
  using value_type = T;
  ObjectTableAllocator() = default;
  template <class U>
  ObjectTableAllocator(const ObjectTableAllocator<U>&) noexcept {}
  [[nodiscard]] T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocateTable(count * sizeof(T)));
  }
  void deallocate(T* table, std::size_t count) noexcept { freeTable(table, count * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectTableAllocator<U>&) const noexcept { return true; }
};
template <class T>
using ObjectTable = std::vector<T, ObjectTableAllocator<T>>;

// Throws std::runtime_error with the reason when the binary property list cannot be laid out (trailer,
// offset table or references out of range), holds a cycle, exceeds the limits, or holds a text with NUL
// where the limits do not let one through. Gives the text objects holding NUL that the top reaches,
// in ascending order.
std::vector<std::uint64_t> checkBinaryShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits);

// Throws std::runtime_error when the XML property list nests its elements deeper than the limit allows
// containers, with the <plist> element around them and a value's element inside: a bound for the
// reader's recursion, which itself refuses the first container too deep.
void checkXMLShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits);

// The integer a library integer node (a plist_t of type PLIST_UINT) holds: unsigned from 2^63 to 2^64-1
// when it was stored so, as a 16-byte integer or an XML integer above 2^63-1, signed otherwise. The
// library keeps that difference only for its own XML writer, so the writer is asked.
[[nodiscard]] std::variant<std::int64_t, std::uint64_t> integerValue(void* node);

}  // namespace Foundation::detail
