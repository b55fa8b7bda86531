#pragma once
// TimelineReloadPolicy: when the host asks the provider for the next timeline: once the last entry has
// been shown (atEnd), or from a given date on (after).

#include <optional>

#include "Platform/Foundation/Time/Date.hpp"

namespace WidgetKit {

class TimelineReloadPolicy {
 public:
  [[nodiscard]] static constexpr TimelineReloadPolicy atEnd() noexcept { return TimelineReloadPolicy(std::nullopt); }
  [[nodiscard]] static constexpr TimelineReloadPolicy after(Foundation::Date date) noexcept {
    return TimelineReloadPolicy(date);
  }

  [[nodiscard]] constexpr bool isAtEnd() const noexcept { return !date_.has_value(); }
  // The date of an after policy; none for atEnd.
  [[nodiscard]] constexpr std::optional<Foundation::Date> date() const noexcept { return date_; }

  friend constexpr bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) noexcept = default;

 private:
  constexpr explicit TimelineReloadPolicy(std::optional<Foundation::Date> date) noexcept : date_(date) {}
  std::optional<Foundation::Date> date_;
};

}  // namespace WidgetKit
