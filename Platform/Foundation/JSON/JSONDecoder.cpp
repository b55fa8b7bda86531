#include "Platform/Foundation/JSON/JSONDecoder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONSyntaxError.hpp"
#include "Platform/Foundation/Text/StringEncoding.hpp"

namespace Foundation {

void detail::throwNotJSON(std::string reason) {
  throw DecodingError::dataCorrupted(
      {{}, "The given data was not valid JSON.", std::make_shared<std::runtime_error>(std::move(reason))});
}

namespace {

using detail::throwNotJSON;

constexpr const char* tooDeep = "Too many nested arrays or dictionaries.";

// The one place where the reader's error codes become our errors. A parser that cannot have its memory
// says nothing of the text: that is the process's limit, as for any other allocation.
void check(simdjson::error_code error) {
  if (error == simdjson::MEMALLOC) throw std::bad_alloc();
  if (error != simdjson::SUCCESS) throwNotJSON(simdjson::error_message(error));
}

// The same for the reader's verdict on a whole text, which says where a text that is no JSON breaks, as
// the platform does.
void check(simdjson::error_code error, std::string_view text) {
  if (error == simdjson::SUCCESS) return;
  if (error == simdjson::DEPTH_ERROR) throwNotJSON(tooDeep);
  if (const auto fault = detail::jsonSyntaxError(text)) throwNotJSON(fault->description());
  check(error);
}

bool startsWith(std::span<const std::uint8_t> data, std::initializer_list<std::uint8_t> mark) {
  return data.size() >= mark.size() && std::equal(mark.begin(), mark.end(), data.begin());
}

// The encoding of a text without a byte-order mark, as its zero bytes show it: a JSON text begins with
// two characters that ASCII holds (RFC 4627, section 3), so its first four bytes hold zeros where UTF-16
// or UTF-32 puts them. UTF-8 where there are none.
std::optional<NSStringEncoding> unmarkedEncoding(std::span<const std::uint8_t> data) {
  if (data.size() >= 4) {
    const bool zero[] = {data[0] == 0, data[1] == 0, data[2] == 0, data[3] == 0};
    // UTF-32 first: its zeros take in UTF-16's.
    if (zero[0] && zero[1] && zero[2]) return StringEncoding::utf32BigEndian;
    if (zero[1] && zero[2] && zero[3]) return StringEncoding::utf32LittleEndian;
    if (zero[0] && zero[2]) return StringEncoding::utf16BigEndian;
    if (zero[1] && zero[3]) return StringEncoding::utf16LittleEndian;
  } else if (data.size() >= 2) {  // a text of one character
    if (data[0] == 0) return StringEncoding::utf16BigEndian;
    if (data[1] == 0) return StringEncoding::utf16LittleEndian;
  }
  return std::nullopt;
}

// The text as UTF-8, which is all the parser reads. UTF-16 and UTF-32 are known by their byte-order
// marks, or without one by their zero bytes, and converted; their invalid sequences make the data not
// JSON. A UTF-8 mark is skipped. `converted` holds the text when it had to be converted; the span then
// refers to it.
std::span<const std::uint8_t> utf8Text(std::span<const std::uint8_t> data, std::string& converted) {
  struct Mark {
    std::initializer_list<std::uint8_t> bytes;
    NSStringEncoding encoding;
  };
  // UTF-32LE before UTF-16LE: its mark begins with the other's.
  static const Mark marks[] = {{{0x00, 0x00, 0xFE, 0xFF}, StringEncoding::utf32BigEndian},
                               {{0xFF, 0xFE, 0x00, 0x00}, StringEncoding::utf32LittleEndian},
                               {{0xFE, 0xFF}, StringEncoding::utf16BigEndian},
                               {{0xFF, 0xFE}, StringEncoding::utf16LittleEndian}};
  const auto convert = [&converted](std::span<const std::uint8_t> bytes, NSStringEncoding encoding, const char* fault) {
    auto text = stringFromBytes(bytes, encoding);
    if (!text) throwNotJSON(fault);
    converted = std::move(*text);
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(converted.data()), converted.size());
  };
  if (startsWith(data, {0xEF, 0xBB, 0xBF})) return data.subspan(3);
  for (const auto& mark : marks) {
    if (startsWith(data, mark.bytes)) {
      return convert(data.subspan(mark.bytes.size()), mark.encoding,
                     "The data is not valid in the encoding its byte-order mark names.");
    }
  }
  if (const auto encoding = unmarkedEncoding(data)) {
    return convert(data, *encoding, "The data is not valid in the encoding its zero bytes show.");
  }
  return data;
}

bool isNumberError(simdjson::error_code error) {
  return error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE;
}

// The text with every number in it written 0, so that numbers beyond what the parser holds (which are
// JSON all the same) do not stop it from checking the rest.
std::string withNumbersZeroed(std::string_view text) {
  std::string zeroed(text);
  bool inString = false;
  for (std::size_t at = 0; at < zeroed.size(); ++at) {
    const char c = zeroed[at];
    if (inString) {
      if (c == '\\') ++at;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    std::size_t end = at;
    while (end < zeroed.size() && std::string_view("0123456789+-.eE").find(zeroed[end]) != std::string_view::npos) ++end;
    if (detail::isJSONNumber(std::string_view(zeroed).substr(at, end - at))) {
      zeroed.replace(at, end - at, std::string(end - at, ' '));
      zeroed[at] = '0';
    }
    at = end - 1;
  }
  return zeroed;
}

// How many '[' and '{' a text holds, eight bytes at a time: the two differ in one bit alone, so each
// byte is compared once, and the comparison is exact byte for byte. The hits are summed in the bytes
// of a word, 255 words at most, and then across them.
std::size_t openingsIn(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101U;
  constexpr std::uint64_t lows = ones * 0x7F;
  constexpr std::uint64_t pairs = 0x00FF00FF00FF00FFU;
  std::size_t count = 0;
  std::size_t at = 0;
  while (at + 8 <= text.size()) {
    std::uint64_t sums = 0;  // a byte's hits in each byte
    for (int words = 0; words < 255 && at + 8 <= text.size(); ++words, at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, sizeof word);
      const std::uint64_t matched = (word | ones * 0x20) ^ (ones * '{');  // zero where either stands
      sums += (~(((matched & lows) + lows) | matched) >> 7) & ones;
    }
    const std::uint64_t halves = (sums & pairs) + ((sums >> 8) & pairs);
    count += static_cast<std::size_t>((halves * 0x0001000100010001U) >> 48);
  }
  for (; at < text.size(); ++at) count += (text[at] | 0x20) == '{' ? 1 : 0;
  return count;
}

// Whether a text known to be JSON nests its arrays and objects deeper than `limit`. The parser's own
// limit cannot say it alone: it counts a value inside the innermost container as a level too, so that
// an empty innermost container would pass where one holding a value would not.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
  // A text with no more openings than the limit cannot pass it: the usual case, counted quickly.
  if (openingsIn(text) <= limit) return false;
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') ++at;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

// The parsers and their buffers, kept between decodes: allocating them anew costs more than the parse.
class JSONDecoder::Reader {
 public:
  CodingValue tree(std::span<const std::uint8_t> data) {
    std::string converted;
    const auto text = utf8Text(data, converted);
    const std::lock_guard lock(treeMutex_);
    return treeOf(text);
  }

  void decode(std::span<const std::uint8_t> data, std::size_t room, detail::JSONReading::Visit fromText,
              void (*fromTree)(void*, const CodingValue&), void* result) {
    std::string converted;
    const auto text = utf8Text(data, converted);
    if (!converted.empty()) room = 0;
    // Another thread, or a decode inside this one, reads with a reading of its own.
    std::unique_lock lock(readingMutex_, std::try_to_lock);
    std::optional<detail::JSONReading> own;
    detail::JSONReading& reading = lock.owns_lock() ? reading_ : own.emplace();
    try {
      reading.read(text, room, fromText, result);
      if (reading.needsValidation) validate(text);
    } catch (const detail::JSONFallback&) {
      CodingValue tree;
      {
        const std::lock_guard treeLock(treeMutex_);
        tree = treeOf(text);
      }
      fromTree(result, tree);
    } catch (const DecodingError&) {
      // Text that is not JSON is reported as such, with where it breaks, before what the type or the
      // reading found wrong in it.
      validate(text);
      throw;
    }
  }

 private:
  // The parser's limit lets the deepest text allowed hold a value in its innermost container; what it
  // lets through beyond that (one more level, empty) nestsDeeperThan refuses.
  static constexpr std::size_t parserDepth = maximumDepth + 1;

  // `text` is followed by the parser's padding.
  simdjson::error_code parse(std::string_view text, simdjson::dom::element& root) {
    if (text.size() > parser_.capacity() || parser_.max_depth() != parserDepth) {
      check(parser_.allocate(text.size(), parserDepth));
    }
    return parser_.parse(text.data(), text.size(), false).get(root);
  }

  // The text followed by the parsers' padding, in a buffer kept between texts: the check and the
  // tree's reading both read it there.
  std::span<const std::uint8_t> padded(std::span<const std::uint8_t> text) {
    padded_.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), padded_.begin());
    std::fill(padded_.begin() + static_cast<std::ptrdiff_t>(text.size()), padded_.end(), std::uint8_t{0});
    return std::span<const std::uint8_t>(padded_).first(text.size());
  }

  // The tree is read with the reading's own parser, which keeps every number as the text has it; the
  // check before it says whether the text is JSON, as a reading from the text would learn it.
  CodingValue treeOf(std::span<const std::uint8_t> text) {
    const auto copy = padded(text);
    checkText(copy);
    return treeReading_.tree(copy, simdjson::SIMDJSON_PADDING);
  }

  // Throws the not-valid-JSON error unless the whole text is JSON.
  void validate(std::span<const std::uint8_t> text) {
    const std::lock_guard lock(treeMutex_);
    checkText(padded(text));
  }

  // `text` is followed by the parser's padding.
  void checkText(std::span<const std::uint8_t> text) {
    simdjson::dom::element root;
    std::string zeroed;
    auto error = parse(view(text), root);
    if (isNumberError(error)) {
      zeroed = withNumbersZeroed(view(text));
      const std::size_t size = zeroed.size();
      zeroed.append(simdjson::SIMDJSON_PADDING, '\0');
      error = parse(std::string_view(zeroed).substr(0, size), root);
      zeroed.resize(size);
    }
    check(error, zeroed.empty() ? view(text) : std::string_view(zeroed));
    if (nestsDeeperThan(view(text), maximumDepth)) throwNotJSON(tooDeep);
  }

  static std::string_view view(std::span<const std::uint8_t> text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }

  std::mutex readingMutex_;
  detail::JSONReading reading_;
  std::mutex treeMutex_;  // for the three below
  std::vector<std::uint8_t> padded_;
  simdjson::dom::parser parser_;
  detail::JSONReading treeReading_;
};

JSONDecoder::JSONDecoder() : reader_(std::make_shared<Reader>()) {}

CodingValue JSONDecoder::tree(std::span<const std::uint8_t> data) const { return reader_->tree(data); }

void JSONDecoder::read(std::span<const std::uint8_t> data, std::size_t room, detail::JSONReading::Visit fromText,
                       void (*fromTree)(void*, const CodingValue&), void* result) const {
  reader_->decode(data, room, fromText, fromTree, result);
}

void JSONDecoder::dropBuffers() { reader_ = std::make_shared<Reader>(); }

}  // namespace Foundation
