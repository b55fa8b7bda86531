/*
 * Builds a Distance from two lists or from a decoder, and encodes it back. Decoding reads times
 * and then distances, so a missing times key is reported first; the two lengths are never
 * compared.
 */
#include "ScheduleModel/Distance.hpp"

#include <utility>

namespace TeskActivities {

Distance::Distance(std::vector<Foundation::Date> times, std::vector<double> distances)
    : times_(std::move(times)), distances_(std::move(distances)) {}

Distance::Distance(const Foundation::Decoder& decoder) : Distance(decoder.container<CodingKeys>()) {}

Distance::Distance(const Foundation::KeyedDecodingContainer<CodingKeys>& keys)
    : times_(keys.decode<std::vector<Foundation::Date>>(CodingKeys::times)),
      distances_(keys.decode<std::vector<double>>(CodingKeys::distances)) {}

void Distance::encode(Foundation::Encoder& encoder) const {
  auto keys = encoder.container<CodingKeys>();
  keys.encode(times_, CodingKeys::times);
  keys.encode(distances_, CodingKeys::distances);
}

}  // namespace TeskActivities
