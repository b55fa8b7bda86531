// Decodes a schedule from arbitrary bytes. Anything may fail with a DecodingError, but nothing may
// crash, and whatever decodes must come back unchanged through the encoder. Reading straight from the
// text and reading from its value tree must agree, in the value or in the error. Any JSON at all, read
// into a value tree and written out, must settle after one more round: the first round may change a
// number's form (1.5e8 is read as a double and written 150000000, which reads back as an integer),
// later rounds must change nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "ScheduleModel/Activities.hpp"

namespace {

void roundTripSchedule(std::span<const std::uint8_t> bytes) {
  try {
    const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(bytes);
    const auto again = Foundation::JSONDecoder().decode<TeskActivities::Activities>(Foundation::JSONEncoder().encode(schedule));
    if (!(again == schedule)) std::abort();
  } catch (const Foundation::DecodingError&) {
  }
}

std::string outcome(std::span<const std::uint8_t> bytes, bool fromTree) {
  try {
    const auto schedule = fromTree ? Foundation::Decoder::decode<TeskActivities::Activities>(
                                         Foundation::JSONDecoder::read(bytes), Foundation::CodingFormat::json())
                                   : Foundation::JSONDecoder().decode<TeskActivities::Activities>(bytes);
    return std::string(Foundation::stringView(Foundation::JSONEncoder().encode(schedule)));
  } catch (const Foundation::DecodingError& error) {
    return error.description();
  }
}

void compareReadings(std::span<const std::uint8_t> bytes) {
  if (outcome(bytes, true) != outcome(bytes, false)) std::abort();
}

void roundTripTree(std::span<const std::uint8_t> bytes) {
  try {
    const auto round = [](std::span<const std::uint8_t> text) {
      return Foundation::JSONEncoder::write(Foundation::JSONDecoder::read(text));
    };
    const auto settled = round(round(bytes));
    if (round(settled) != settled) std::abort();
  } catch (const Foundation::DecodingError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  roundTripSchedule(bytes);
  compareReadings(bytes);
  roundTripTree(bytes);
  return 0;
}
