#include "CountdownWidget/WidgetData.hpp"

#include <iostream>
#include <new>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Files/FileManager.hpp"
#include "Platform/Foundation/Files/UTType.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"

namespace TESKWidgetExtension {

std::string appGroupIdentifier(const Foundation::Bundle& bundle) {
  const auto value = bundle.object("TeskAppGroup");
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

const std::string& appGroupIdentifier() {
  static const std::string identifier = appGroupIdentifier(Foundation::Bundle::main());
  return identifier;
}

const std::optional<Foundation::URL>& appGroupContainerURL() {
  static const std::optional<Foundation::URL> url =
      Foundation::FileManager::defaultManager().containerURL(appGroupIdentifier());
  return url;
}

const std::optional<Foundation::URL>& widgetDataDirectoryURL() {
  static const std::optional<Foundation::URL> url =
      appGroupContainerURL() ? std::optional(appGroupContainerURL()->appendingPathComponent("WidgetData")) : std::nullopt;
  return url;
}

const std::optional<Foundation::URL>& widgetDataFileURL() {
  static const std::optional<Foundation::URL> url =
      widgetDataDirectoryURL()
          ? std::optional(widgetDataDirectoryURL()->appendingPathComponent("widgetData.json", Foundation::UTType::json()))
          : std::nullopt;
  return url;
}

namespace {

std::nullopt_t noLocalData() {
  std::cout << "no local data" << std::endl;
  return std::nullopt;
}

}  // namespace

std::optional<TeskActivities::Activities> loadWidgetData(const std::optional<Foundation::URL>& fileURL) {
  const auto& files = Foundation::FileManager::defaultManager();
  auto data = fileURL && files.fileExists(fileURL->path()) ? files.contents(fileURL->path(), maximumScheduleSize)
                                                            : std::nullopt;
  if (!data) {
    return noLocalData();
  }
  try {
    // The bytes are handed over, so that the decoder parses them where they lie, in the room the read left.
    static_assert(Foundation::FileManager::spareRoom >= Foundation::detail::jsonPadding);
    // One decoder for the life of the extension: the timeline is asked for again and again, and making
    // the parser's buffers anew for a large schedule costs more than its walk.
    static const Foundation::JSONDecoder decoder;
    return decoder.decode<TeskActivities::Activities>(std::move(*data));
  } catch (const Foundation::DecodingError& error) {
    throw WidgetError::decodingError(error);
  } catch (const std::bad_alloc&) {
    // The document needs more memory than the process may take: it cannot be held, as if it could not be read.
    return noLocalData();
  }
}

std::optional<TeskActivities::Activities> loadWidgetData() { return loadWidgetData(widgetDataFileURL()); }

}  // namespace TESKWidgetExtension
