#include "CountdownWidget/WidgetData.hpp"

#include <iostream>
#include <new>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Files/FileManager.hpp"
#include "Platform/Foundation/Files/UTType.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"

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

using ReadFailure = Foundation::FileManager::ReadFailure;

std::string reasonText(const ReadFailure& failure) {
  switch (failure.reason) {
    case ReadFailure::Reason::noSuchFile: return "there is no such file";
    case ReadFailure::Reason::notARegularFile: return "it is not a regular file";
    case ReadFailure::Reason::unreadable: return "it cannot be read (" + std::generic_category().message(failure.error) + ")";
    case ReadFailure::Reason::tooLarge: return "it is larger than " + std::to_string(maximumScheduleSize >> 20) + " MiB";
    case ReadFailure::Reason::folderNotEntered: return "permission denied on the folder " + failure.place;
    case ReadFailure::Reason::danglingLink: return "it is a link to " + failure.place + ", where there is nothing";
    case ReadFailure::Reason::linkLoop: return "the links on the way to it form a loop";
    case ReadFailure::Reason::outOfMemory: break;
  }
  return "it does not fit in the memory the process may take";
}

// The widget's own line, and for whoever runs the host, where it looked and why it found nothing there.
std::nullopt_t noLocalData(const std::string& placeAndReason) {
  std::cout << "no local data" << std::endl;
  WidgetKit::reportDiagnostic(std::runtime_error("no local data" + placeAndReason));
  return std::nullopt;
}

std::nullopt_t noLocalData(const Foundation::URL& fileURL, const ReadFailure& failure) {
  return noLocalData(" at " + fileURL.path() + ": " + reasonText(failure));
}

// Why the group has no container, as the main bundle's information dictionary says.
std::string noContainerReason() {
  const auto& bundle = Foundation::Bundle::main();
  const auto plist = bundle.bundleURL().appendingPathComponent("Info.plist").path();
  if (!bundle.infoDictionary()) {
    return Foundation::FileManager::defaultManager().fileExists(plist)
               ? "the bundle's Info.plist at " + plist + " cannot be read as an information dictionary"
               : "the bundle's Info.plist was not found at " + plist;
  }
  const auto value = bundle.object("TeskAppGroup");
  if (!value) {
    return "the bundle's Info.plist at " + plist + " holds no \"TeskAppGroup\"";
  }
  if (!std::holds_alternative<std::string>(*value)) {
    return "the bundle's Info.plist at " + plist + " holds a \"TeskAppGroup\" that is not a text";
  }
  return "the application group \"" + appGroupIdentifier() + "\" has no container";
}

}  // namespace

std::optional<TeskActivities::Activities> loadWidgetData(const std::optional<Foundation::URL>& fileURL) {
  if (!fileURL) {
    return noLocalData(": " + noContainerReason());
  }
  const auto& files = Foundation::FileManager::defaultManager();
  auto content = files.fileExists(fileURL->path()) ? files.read(fileURL->path(), maximumScheduleSize)
                                                   : files.whyMissing(fileURL->path());
  if (const auto* failure = std::get_if<ReadFailure>(&content)) {
    return noLocalData(*fileURL, *failure);
  }
  try {
    // The bytes are handed over, so that the decoder parses them where they lie, in the room the read left.
    static_assert(Foundation::FileManager::spareRoom >= Foundation::detail::jsonPadding);
    // One decoder for the life of the extension: the timeline is asked for again and again, and making
    // the parser's buffers anew for a large schedule costs more than its walk.
    static const Foundation::JSONDecoder decoder;
    return decoder.decode<TeskActivities::Activities>(std::get<Foundation::Data>(std::move(content)));
  } catch (const Foundation::DecodingError& error) {
    throw WidgetError::decodingError(error);
  } catch (const std::bad_alloc&) {
    // The document needs more memory than the process may take: it cannot be held, as if it could not be read.
    return noLocalData(*fileURL, ReadFailure{ReadFailure::Reason::outOfMemory});
  }
}

std::optional<TeskActivities::Activities> loadWidgetData() { return loadWidgetData(widgetDataFileURL()); }

}  // namespace TESKWidgetExtension
