#pragma once
// PropertyListShape: bounds checked on a property list's bytes before the library reads them. The
// reader follows nesting by recursion and copies an object once for every reference to it, so a deep,
// cyclic or heavily shared list would exhaust the stack, loop or fill the memory; these checks refuse
// such a list first, cheaply and without recursion. Internal to the property-list decoder.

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

}  // namespace Foundation::detail
