/*
 * Compares units by identity first, else by symbol alone.
 */
#include "Platform/Foundation/NSUnit.hpp"

namespace Foundation {

bool NSUnit::isEqual(const NSUnit& other) const { return this == &other || symbol_ == other.symbol_; }

}  // namespace Foundation
