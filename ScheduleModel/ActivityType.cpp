/*
 * Gives ActivityType its display names and its stored form, an object holding one case key.
 * Decoding requires exactly one known key. It then opens that key's empty nested container, so a
 * non-object value fails, and only after that takes the key's position as the case. Encoding opens
 * the same nested container under the current case's key, which leaves an empty object there.
 */
#include "ScheduleModel/ActivityType.hpp"

#include "Platform/Foundation/Coding/DecodingError.hpp"

namespace TeskActivities {

// Opens, under the key of a case, the nested container over that case's own key set.
template <class... CaseKeys>
struct ActivityType::CaseKeySets {
  static void write(Foundation::KeyedEncodingContainer<CodingKeys>& keys, CodingKeys key) {
    // Each pack member compares its position with the key's, and the post-increment starts at 0.
    // Only the match opens its container, so CaseKeys must follow the case order for key k to
    // reach case k.
    std::size_t position = 0;
    ((position++ == static_cast<std::size_t>(key) ? (void)keys.template nestedContainer<CaseKeys>(key) : void()), ...);
  }
  static void read(const Foundation::KeyedDecodingContainer<CodingKeys>& keys, CodingKeys key) {
    std::size_t position = 0;
    ((position++ == static_cast<std::size_t>(key) ? (void)keys.template nestedContainer<CaseKeys>(key) : void()), ...);
  }
};

namespace {
constexpr std::string_view descriptions[] = {"Milestone", "Flyby", "Survey", "Calibration", "Operation", "Other"};
// Ties the table's length to the case count, so a case added without a name fails to compile.
static_assert(std::size(descriptions) == ActivityType::allCases().size());
}  // namespace

std::string_view ActivityType::description() const noexcept { return descriptions[index()]; }

// case_ gets a value only so the member is initialized; every failing path below throws before the
// object exists.
ActivityType::ActivityType(const Foundation::Decoder& decoder) : case_(Case::other) {
  const auto keys = decoder.container<CodingKeys>();
  const auto key = keys.singleKey();
  if (!key) {
    throw Foundation::DecodingError::typeMismatch(
        {"ActivityType", "TeskActivities.ActivityType"},
        {keys.codingPath(), "Invalid number of keys found, expected one.", nullptr});
  }
  AllCaseKeys::read(keys, *key);  // its contents are not read, but it must be an object
  // Valid because CodingKeys and Case list the cases in the same order.
  case_ = static_cast<Case>(*key);
}

void ActivityType::encode(Foundation::Encoder& encoder) const {
  auto keys = encoder.container<CodingKeys>();
  AllCaseKeys::write(keys, static_cast<CodingKeys>(case_));
}

}  // namespace TeskActivities
