#pragma once
// Where the widget finds its schedule, and the loader that reads it. The companion application writes the
// schedule to WidgetData/widgetData.json in the container of the application group that it shares with the
// widget; the group's identifier is in the extension's information dictionary under "TeskAppGroup".
//
// The four locations are worked out once per process, on first use, safely when several threads ask at
// once; the file itself is read afresh on every call of loadWidgetData().
//
//   try {
//     if (auto schedule = TESKWidgetExtension::loadWidgetData()) { ... }  // none: "no local data" printed
//   } catch (const TESKWidgetExtension::WidgetError& error) { ... }       // the file did not decode

#include <cstddef>
#include <optional>
#include <string>

#include "CountdownWidget/WidgetError.hpp"
#include "Platform/Foundation/Files/Bundle.hpp"
#include "Platform/Foundation/Files/URL.hpp"
#include "ScheduleModel/Activities.hpp"

namespace TESKWidgetExtension {

// The group identifier of the main bundle; empty when the key is absent or its value is not a text.
[[nodiscard]] const std::string& appGroupIdentifier();
// The group's container; none when the identifier names none (empty, or not one plain path component).
[[nodiscard]] const std::optional<Foundation::URL>& appGroupContainerURL();
[[nodiscard]] const std::optional<Foundation::URL>& widgetDataDirectoryURL();
[[nodiscard]] const std::optional<Foundation::URL>& widgetDataFileURL();

// The identifier as a bundle's information dictionary gives it.
[[nodiscard]] std::string appGroupIdentifier(const Foundation::Bundle& bundle);

// The largest schedule the loader reads: well above the largest schedules in use (under 200 MB), well
// below what would take the machine's memory.
inline constexpr std::size_t maximumScheduleSize = std::size_t{512} << 20;

// Reads and decodes the schedule at widgetDataFileURL(). Without a readable file (or without a
// container), and for a file larger than maximumScheduleSize or one that does not fit in memory, it
// prints "no local data" and gives none, and reports where it looked and why it found nothing there as a
// diagnostic for the host ("no local data at /…/widgetData.json: there is no such file"); a file that
// does not decode throws WidgetError::decodingError.
[[nodiscard]] std::optional<TeskActivities::Activities> loadWidgetData();
// The same for the file at the given place; none is the group's missing container.
[[nodiscard]] std::optional<TeskActivities::Activities> loadWidgetData(const std::optional<Foundation::URL>& fileURL);

}  // namespace TESKWidgetExtension
