#pragma once
// PropertyListBinary: the reader of binary property lists behind PropertyListDecoder. The general-purpose
// library makes a node for every object and a copy of every key, and frees them all again, which is
// most of the time a large list takes; so the tree is made here straight from the bytes, reading what
// the library reads and refusing what it refuses:
//
// - false and true; no other marker of the first kind (null, fill);
// - integers of 1, 2, 4, 8 and 16 bytes: those of 8 bytes signed, those of 16 by their lower 8 bytes,
//   unsigned from 2^63 on;
// - reals of 4 and 8 bytes, dates of 8, data;
// - ASCII texts byte for byte; UTF-16 texts of one unit or more, converted as the library converts
//   them (see below); the text "$null" stands for a null;
// - arrays, sets (read as arrays) and dictionaries keyed by texts, the first of repeated keys kept;
// - UIDs of 1 to 16 bytes up to 2^32-1, as the XML form writes them: {"CF$UID": n};
// - nothing else: no object of markers 0x7, 0x9, 0xB, 0xE or 0xF, no version but "00".
//
// A lead surrogate pairs with the next trail surrogate, whatever units stand between them; a lead met
// while another waits drops both, and any other surrogate left unpaired is dropped. Texts holding NUL,
// which the library cuts short, are read whole by BinaryLayout::text instead (an unpaired surrogate
// there becomes U+FFFD).
//
// Internal to the property-list decoder.

#include <cstddef>
#include <cstdint>
#include <span>

#include "Platform/Foundation/Coding/CodingValue.hpp"

namespace Foundation::detail {

// The value tree of the binary property list `data`. Throws std::runtime_error with the reason when
// checkBinaryShape refuses the list (with these limits, texts holding NUL let through), else "The binary
// property list cannot be read." when the library would not read it.
[[nodiscard]] CodingValue readBinaryPropertyList(std::span<const std::uint8_t> data, std::size_t maximumDepth,
                                                 std::uint64_t maximumWeight);

}  // namespace Foundation::detail
