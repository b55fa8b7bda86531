#pragma once
// PropertyListShape: bounds checked on a property list's bytes before the library reads them. The
// reader follows nesting by recursion and copies an object once for every reference to it, so a deep,
// cyclic or heavily shared list would exhaust the stack, loop or fill the memory; these checks refuse
// such a list first, cheaply and without recursion. It also tells what the library's tree leaves
// unsaid: whether an integer was unsigned. Internal to the property-list decoder and the keyed unarchiver.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace Foundation::detail {

struct PropertyListLimits {
  std::size_t maximumDepth;       // arrays and dictionaries inside one another
  std::uint64_t maximumWeight;    // the objects the tree expands to, each counted as 64 bytes plus its contents
};

// Throws std::runtime_error with the reason when the binary property list cannot be laid out (trailer,
// offset table or references out of range), holds a cycle, or exceeds the limits.
void checkBinaryShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits);

// Throws std::runtime_error when the XML property list nests its elements deeper than the limit.
void checkXMLShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits);

// Whether a library integer node (a plist_t of type PLIST_UINT) whose 64 bits have the top bit set
// was stored unsigned, as a 16-byte integer or an XML integer above 2^63-1, rather than as a negative
// number. The library keeps that only for its own XML writer, so the writer is asked.
[[nodiscard]] bool isUnsignedBeyondInt64(void* node);

}  // namespace Foundation::detail
