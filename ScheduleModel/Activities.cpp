/*
 * Holds a schedule of activities with four optional distance series, a creation date and a
 * version. It reads them from a keyed decoder and writes them back under the same keys. Decoding
 * goes through read, which fetches every field into a local and then calls the full constructor.
 */
#include "ScheduleModel/Activities.hpp"

#include <utility>

namespace TeskActivities {

Activities::Activities(std::vector<Activity> activities, std::optional<Distance> distanceToSun,
                       std::optional<Distance> distanceToEarth, std::optional<Distance> distanceToMars,
                       std::optional<Distance> distanceToJupiter, Foundation::Date created, std::int64_t version)
    : created_(created), version_(version), activities_(std::move(activities)),
      distanceToSun_(std::move(distanceToSun)), distanceToEarth_(std::move(distanceToEarth)),
      distanceToMars_(std::move(distanceToMars)), distanceToJupiter_(std::move(distanceToJupiter)) {}

// This delegates to the copy that read returns, because a member initializer list cannot hold the
// sequence of reads.
Activities::Activities(const Foundation::Decoder& decoder) : Activities(read(decoder.container<CodingKeys>())) {}

// The order of the reads is the order in which faults are found and reported.
Activities Activities::read(const Foundation::KeyedDecodingContainer<CodingKeys>& keys) {
  // The activities, created and version fields use decode. Each distance uses decodeIfPresent, so
  // a missing series becomes an empty optional instead of a fault.
  auto activities = keys.decode<std::vector<Activity>>(CodingKeys::activities);
  auto toSun = keys.decodeIfPresent<Distance>(CodingKeys::distanceToSun);
  auto toEarth = keys.decodeIfPresent<Distance>(CodingKeys::distanceToEarth);
  auto toMars = keys.decodeIfPresent<Distance>(CodingKeys::distanceToMars);
  auto toJupiter = keys.decodeIfPresent<Distance>(CodingKeys::distanceToJupiter);
  const auto created = keys.decode<Foundation::Date>(CodingKeys::created);
  const auto version = keys.decode<std::int64_t>(CodingKeys::version);
  return Activities(std::move(activities), std::move(toSun), std::move(toEarth), std::move(toMars),
                    std::move(toJupiter), created, version);
}

// The keys are written in the same order that read decodes them, and the empty distance series are
// written along with the rest.
void Activities::encode(Foundation::Encoder& encoder) const {
  auto keys = encoder.container<CodingKeys>();
  keys.encode(activities_, CodingKeys::activities);
  keys.encode(distanceToSun_, CodingKeys::distanceToSun);  // an absent series is written as null
  keys.encode(distanceToEarth_, CodingKeys::distanceToEarth);
  keys.encode(distanceToMars_, CodingKeys::distanceToMars);
  keys.encode(distanceToJupiter_, CodingKeys::distanceToJupiter);
  keys.encode(created_, CodingKeys::created);
  keys.encode(version_, CodingKeys::version);
}

}  // namespace TeskActivities
