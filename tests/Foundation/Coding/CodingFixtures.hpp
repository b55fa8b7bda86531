/*
 * Three codable fixtures cover the shapes a coder must handle: Pass is a flat keyed record,
 * Station nests a keyed and an unkeyed container, and Level is one value in a single-value
 * container. Each type decodes in a constructor that takes a Decoder and encodes through
 * encode(Encoder&), visiting its keys in the same order both ways. Each CodingKeys enum pairs with
 * a codingKeyTable that gives its keys' strings. Defaulted equality lets round-trip tests compare
 * a decoded value with the one encoded.
 */
#pragma once
// Codable types shared by the coder tests of every format.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace CodingFixtures {

// A flat record with every primitive, an optional and a list.
struct Pass {
  std::string name;
  Foundation::Date start;
  std::int64_t orbit = 0;
  bool downlink = false;
  std::optional<double> durationSeconds;
  std::vector<double> elevations;

  enum class CodingKeys { name, start, orbit, downlink, durationSeconds, elevations };
  // The strings line up with the enumerators in order, so durationSeconds is stored under
  // "duration_s" rather than under its field name.
  friend constexpr auto codingKeyTable(CodingKeys) {
    return std::to_array<std::string_view>({"name", "start", "orbit", "downlink", "duration_s", "elevations"});
  }

  Pass() = default;
  Pass(std::string name_, Foundation::Date start_, std::int64_t orbit_, bool downlink_,
       std::optional<double> duration, std::vector<double> elevations_)
      : name(std::move(name_)), start(start_), orbit(orbit_), downlink(downlink_), durationSeconds(duration),
        elevations(std::move(elevations_)) {}
  // Every field except durationSeconds is read with plain decode, so the other five keys must be
  // present.
  explicit Pass(const Foundation::Decoder& decoder) {
    const auto keys = decoder.container<CodingKeys>();
    name = keys.decode<std::string>(CodingKeys::name);
    start = keys.decode<Foundation::Date>(CodingKeys::start);
    orbit = keys.decode<std::int64_t>(CodingKeys::orbit);
    downlink = keys.decode<bool>(CodingKeys::downlink);
    // Only durationSeconds uses the IfPresent forms, to match its std::optional type.
    durationSeconds = keys.decodeIfPresent<double>(CodingKeys::durationSeconds);
    elevations = keys.decode<std::vector<double>>(CodingKeys::elevations);
  }
  void encode(Foundation::Encoder& encoder) const {
    auto keys = encoder.container<CodingKeys>();
    keys.encode(name, CodingKeys::name);
    keys.encode(start, CodingKeys::start);
    keys.encode(orbit, CodingKeys::orbit);
    keys.encode(downlink, CodingKeys::downlink);
    keys.encodeIfPresent(durationSeconds, CodingKeys::durationSeconds);
    keys.encode(elevations, CodingKeys::elevations);
  }
  friend bool operator==(const Pass&, const Pass&) = default;
};

// A value kept in nested containers: {"station": {"name": ..., "position": [lat, lon]}, "passes": [...]}.
struct Station {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  std::vector<Pass> passes;

  enum class CodingKeys { station, passes };
  friend constexpr auto codingKeyTable(CodingKeys) { return std::to_array<std::string_view>({"station", "passes"}); }
  enum class StationKeys { name, position };
  friend constexpr auto codingKeyTable(StationKeys) { return std::to_array<std::string_view>({"name", "position"}); }

  Station() = default;
  Station(std::string name_, double latitude_, double longitude_, std::vector<Pass> passes_)
      : name(std::move(name_)), latitude(latitude_), longitude(longitude_), passes(std::move(passes_)) {}
  explicit Station(const Foundation::Decoder& decoder) {
    const auto keys = decoder.container<CodingKeys>();
    // "station" holds a nested keyed container with "name" and "position", as the comment above
    // the struct shows.
    const auto station = keys.nestedContainer<StationKeys>(CodingKeys::station);
    name = station.decode<std::string>(StationKeys::name);
    // The unkeyed "position" is read in position order, latitude then longitude, so it must match
    // the order encode writes them.
    auto position = station.nestedUnkeyedContainer(StationKeys::position);
    latitude = position.decode<double>();
    longitude = position.decode<double>();
    passes = keys.decode<std::vector<Pass>>(CodingKeys::passes);
  }
  void encode(Foundation::Encoder& encoder) const {
    auto keys = encoder.container<CodingKeys>();
    auto station = keys.nestedContainer<StationKeys>(CodingKeys::station);
    station.encode(name, StationKeys::name);
    auto position = station.nestedUnkeyedContainer(StationKeys::position);
    position.encode(latitude);
    position.encode(longitude);
    // "passes" is encoded after the nested station container, at the outer level, using Pass's own
    // encode for each element.
    keys.encode(passes, CodingKeys::passes);
  }
  friend bool operator==(const Station&, const Station&) = default;
};

// A value stored as one integer through a single-value container.
struct Level {
  // Stored as int8, so the single value must fit in -128 to 127 when it is decoded.
  std::int8_t rawValue = 0;

  Level() = default;
  explicit Level(std::int8_t raw) : rawValue(raw) {}
  // The whole value is one integer with no container keys, unlike the keyed fixtures.
  explicit Level(const Foundation::Decoder& decoder) : rawValue(decoder.singleValueContainer().decode<std::int8_t>()) {}
  void encode(Foundation::Encoder& encoder) const {
    auto value = encoder.singleValueContainer();
    value.encode(rawValue);
  }
  friend bool operator==(const Level&, const Level&) = default;
};

// The date has a fractional part, the duration is set, and the elevations include 12, which is
// written as an integer literal and stored as a double.
inline Pass samplePass() { return Pass("AOS-1", Foundation::Date(86400.5), 12, true, 90.25, {0.5, 12, 45.125}); }

}  // namespace CodingFixtures
