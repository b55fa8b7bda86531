/*
 * Builds TimeZone values from an IANA identifier, a known abbreviation, an offset in seconds or
 * the host's setting. Each factory checks its input before it calls the private constructor, so a
 * TimeZone only holds a name that passed a check. fromIdentifier asks ICU whether the zone exists,
 * and current() reuses it to fall back to UTC when the host zone is unreadable or unknown.
 */
#include "Platform/Foundation/Time/TimeZone.hpp"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace Foundation {
namespace {

struct Abbreviation {
  std::string_view abbreviation;
  std::string_view identifier;
};

// The abbreviations the platform maps without asking the zone database.
constexpr auto abbreviations = std::to_array<Abbreviation>({{"UTC", "UTC"}, {"GMT", "GMT"}});

// ±18 hours in seconds, 64800; fromSecondsFromGMT refuses anything outside this range.
constexpr int maximumOffsetSeconds = 18 * 3600;

std::string toUTF8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::optional<TimeZone> TimeZone::fromIdentifier(std::string_view identifier) {
  if (identifier.empty()) {
    return std::nullopt;
  }
  const auto name = icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())));
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(name));
  // ICU answers an unknown name with its unknown zone rather than with null, so both outcomes are
  // refused.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    return std::nullopt;
  }
  return TimeZone(std::string(identifier));
}

std::optional<TimeZone> TimeZone::fromAbbreviation(std::string_view abbreviation) {
  for (const auto& entry : abbreviations) {
    if (entry.abbreviation == abbreviation) {
      return TimeZone(std::string(entry.identifier));
    }
  }
  return std::nullopt;
}

std::optional<TimeZone> TimeZone::fromSecondsFromGMT(int seconds) {
  if (seconds < -maximumOffsetSeconds || seconds > maximumOffsetSeconds) {
    return std::nullopt;
  }
  // Leftover seconds are dropped: -5430 gives 90 minutes, written "GMT-0130"; the longest name,
  // "GMT+1800", fits the buffer.
  const int minutes = std::abs(seconds) / 60;
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "GMT%c%02d%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return TimeZone(name.data());
}

TimeZone TimeZone::current() {
  const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString identifier;
  if (host) {
    host->getID(identifier);
  }
  std::string name = toUTF8(identifier);
  // A missing host ID, or one that ICU cannot build again, reads as UTC, so current() always
  // yields a zone.
  if (name.empty() || !fromIdentifier(name)) {
    name = "UTC";
  }
  return TimeZone(std::move(name));
}

}  // namespace Foundation
