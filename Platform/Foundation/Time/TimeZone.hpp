#pragma once
// TimeZone: a region's rules for turning absolute dates into wall-clock times, named by an IANA
// identifier ("Europe/Zurich") or a fixed offset ("GMT+0200").
//
//   auto utc = Foundation::TimeZone::fromAbbreviation("UTC");      // std::nullopt for an unknown one
//   auto plusTwo = Foundation::TimeZone::fromSecondsFromGMT(7200);
//   Foundation::TimeZone::current();                               // the machine's zone (TZ, /etc/localtime)

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class TimeZone {
 public:
  [[nodiscard]] static std::optional<TimeZone> fromIdentifier(std::string_view identifier);
  [[nodiscard]] static std::optional<TimeZone> fromAbbreviation(std::string_view abbreviation);
  // A zone with a fixed offset; offsets beyond ±18 hours give none.
  [[nodiscard]] static std::optional<TimeZone> fromSecondsFromGMT(int seconds);
  [[nodiscard]] static TimeZone current();

  [[nodiscard]] const std::string& identifier() const noexcept { return identifier_; }

  friend bool operator==(const TimeZone&, const TimeZone&) = default;

 private:
  explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
  std::string identifier_;
};

}  // namespace Foundation
