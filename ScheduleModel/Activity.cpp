/*
 * Builds an Activity from its four values or from a decoder, and writes it back under the same
 * four keys. Decoding opens the keyed container once and reads date, duration, name and type in
 * that order, so the first missing or mistyped key is the error that propagates.
 */
#include "ScheduleModel/Activity.hpp"

#include <utility>

namespace TeskActivities {

Activity::Activity(Foundation::Date when, double length, std::string title, ActivityType kind)
    : date(when), duration(length), name(std::move(title)), type(kind) {}

// Delegates so the member initializers of the private constructor can each read from the one
// opened container.
Activity::Activity(const Foundation::Decoder& decoder) : Activity(decoder.container<CodingKeys>()) {}

// The members are made in declaration order, which is the decoding order.
Activity::Activity(const Foundation::KeyedDecodingContainer<CodingKeys>& keys)
    : date(keys.decode<Foundation::Date>(CodingKeys::date)),
      duration(keys.decode<double>(CodingKeys::duration)),
      name(keys.decode<std::string>(CodingKeys::name)),
      type(keys.decode<ActivityType>(CodingKeys::type)) {}

void Activity::encode(Foundation::Encoder& encoder) const {
  auto keys = encoder.container<CodingKeys>();
  keys.encode(date, CodingKeys::date);
  keys.encode(duration, CodingKeys::duration);
  keys.encode(name, CodingKeys::name);
  keys.encode(type, CodingKeys::type);
}

}  // namespace TeskActivities
