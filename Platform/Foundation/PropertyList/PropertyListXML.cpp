/*
 * Reads an XML property list into a CodingValue tree by hand, throwing a std::runtime_error whose
 * message names the fault. Reader walks the text with one cursor, position_, that every member
 * advances. read() skips the prolog, unwraps an optional <plist> and calls value(), which
 * dispatches on the element name. Containers recurse through array() and dictionary() with the
 * depth raised by one. Scalars gather their character data with characters() and hand it to
 * integerValue, realValue, dateValue or dataValue. Depth is checked before a container is entered,
 * so container recursion stays bounded by maximumDepth.
 */
#include "Platform/Foundation/PropertyList/PropertyListXML.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include <locale.h>

#include "Platform/Foundation/Coding/KeyIndex.hpp"
#include "Platform/Foundation/Time/CalendarDays.hpp"

namespace Foundation::detail {
namespace {

// Marked noreturn so that value() may end in a refusal without a return statement; every error of
// this reader goes through here.
[[noreturn]] void refuse(const std::string& reason) { throw std::runtime_error(reason); }

// The four whitespace characters XML allows between tokens; other control characters count as
// content.
bool isBlank(char character) { return character == ' ' || character == '\t' || character == '\r' || character == '\n'; }

// Returns a narrower view into the same bytes, with nothing copied; an all-blank text becomes
// empty.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Starts at base so that a character matching no range fails the final test. For example, 'g' in
// base 16, or 'a' in base 10 (value 10), gives -1. Upper- and lower-case hex letters both count.
int digitValue(char character, int base) {
  int value = base;
  if (character >= '0' && character <= '9') value = character - '0';
  if (character >= 'a' && character <= 'f') value = character - 'a' + 10;
  if (character >= 'A' && character <= 'F') value = character - 'A' + 10;
  return value < base ? value : -1;
}

// Encodes one code point as 1 to 4 UTF-8 bytes; callers pass only scalar values up to 0x10FFFF.
// U+00E9 becomes 0xC3 0xA9, from 0xC0 | (0xE9 >> 6) and 0x80 | (0xE9 & 0x3F).
void appendUTF8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The sign is taken before the "0x" prefix, so "-0x10" reads as -16. "0x" alone stays base 10 and
// fails on 'x'. Blanks between the sign and the digits are refused as non-digits.
CodingValue integerValue(std::string_view text) {
  text = trimmed(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) refuse("An <integer> holds no number.");
  std::uint64_t magnitude = 0;
  for (const char character : text) {
    const int digit = digitValue(character, base);
    if (digit < 0) refuse("An <integer> holds a character that is not a digit.");
    // Exact overflow test: magnitude * base + digit fits in 64 bits only when magnitude is at most
    // (max - digit) / base, and this is checked before multiplying.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(digit)) / static_cast<unsigned>(base))
      refuse("An <integer> is too large to represent.");
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  constexpr std::uint64_t largestSigned = std::numeric_limits<std::int64_t>::max();
  if (negative) {
    if (magnitude > largestSigned + 1) refuse("An <integer> is too small to represent.");
    // Two's-complement negation in unsigned arithmetic: magnitude 2^63 becomes the bit pattern of
    // INT64_MIN without a signed overflow.
    return CodingValue::integer(static_cast<std::int64_t>(~magnitude + 1));
  }
  // Values from 2^63 to 2^64-1, such as 18446744073709551615, are kept as unsigned; anything
  // smaller stays a signed integer.
  if (magnitude > largestSigned) return CodingValue::unsignedInteger(magnitude);
  return CodingValue::integer(static_cast<std::int64_t>(magnitude));
}

// The whole trimmed text must be consumed, so "12abc" is refused rather than read as 12. A failed
// newlocale also ends in a refusal.
CodingValue realValue(std::string_view text) {
  // The C locale's decimal point whatever the process's locale; made once, never freed.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string number(trimmed(text));
  if (number.empty() || cLocale == nullptr) refuse("A <real> holds no number.");
  char* end = nullptr;
  const double value = strtod_l(number.c_str(), &end, cLocale);
  if (end != number.c_str() + number.size()) refuse("A <real> holds text that is not a number.");
  return CodingValue::real(value);
}

// Whole seconds and the digits of a fraction of a second as one decimal text, so that the date is the
// double nearest to it, as a binary list stores it: adding the fraction to the seconds would round twice.
std::string decimalText(std::int64_t seconds, std::string fraction) {
  const std::size_t last = fraction.find_last_not_of('0');
  // For example, 12 seconds with fraction "5" give "12.50", and a negative count with an empty or
  // all-zero fraction gives e.g. "-5.0". The appended "0" keeps a digit after the point.
  if (seconds >= 0 || last == std::string::npos) return std::to_string(seconds) + "." + fraction + "0";
  // Before 2001 the fraction counts the other way: -s + 0.d is -((s - 1) + (1 - 0.d)), and the n digits
  // of 1 - 0.d are those of 10^n - d: nines' complements, but for the last digit that is not 0.
  for (std::size_t index = 0; index < last; ++index) fraction[index] = static_cast<char>('9' - (fraction[index] - '0'));
  fraction[last] = static_cast<char>('0' + 10 - (fraction[last] - '0'));
  // For example, -5 seconds with fraction "25" turn the fraction into "75" (9-2, then 10-5) and
  // give "-4.75", which is -5 + 0.25.
  return "-" + std::to_string(-(seconds + 1)) + "." + fraction;
}

// Each field is read by `number` with a digit count and a range, and `expect` enforces each
// separator, so a one-digit month or an hour of 24 is refused. Seconds may be 60.
CodingValue dateValue(std::string_view text) {
  text = trimmed(text);
  std::size_t position = 0;
  const auto number = [&](std::size_t minimumDigits, std::size_t maximumDigits, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (position < text.size() && digits < maximumDigits && digitValue(text[position], 10) >= 0) {
      value = value * 10 + digitValue(text[position++], 10);
      ++digits;
    }
    if (digits < minimumDigits || value < low || value > high) refuse("A <date> is not of the form yyyy-mm-ddThh:mm:ssZ.");
    return value;
  };
  const auto expect = [&](char separator) {
    if (position >= text.size() || text[position] != separator) refuse("A <date> is not of the form yyyy-mm-ddThh:mm:ssZ.");
    ++position;
  };
  // A leading '-' makes the year negative; the magnitude itself is read as 1 to 9 digits.
  const bool beforeYearZero = position < text.size() && text[position] == '-';
  if (beforeYearZero) ++position;
  const std::int64_t magnitude = number(1, 9, 0, 999'999'999);
  const std::int64_t year = beforeYearZero ? -magnitude : magnitude;
  expect('-');
  const std::int64_t month = number(2, 2, 1, 12);
  expect('-');
  const std::int64_t day = number(2, 2, 1, 31);
  expect('T');
  const std::int64_t hour = number(2, 2, 0, 23);
  expect(':');
  const std::int64_t minute = number(2, 2, 0, 59);
  expect(':');
  const std::int64_t second = number(2, 2, 0, 60);
  std::string fraction;
  if (position < text.size() && text[position] == '.') {
    ++position;
    for (; position < text.size() && digitValue(text[position], 10) >= 0; ++position) fraction += text[position];
    if (fraction.empty()) refuse("A <date> is not of the form yyyy-mm-ddThh:mm:ssZ.");
  }
  // Only the UTC designator Z is accepted; an offset such as +01:00 fails here.
  expect('Z');
  if (position != text.size()) refuse("A <date> is not of the form yyyy-mm-ddThh:mm:ssZ.");
  constexpr std::int64_t unixSecondsAt2001 = 978'307'200;
  // seconds counts from 1970, and subtracting unixSecondsAt2001 below turns it into seconds since
  // 2001. At that epoch itself the difference is 0, so fraction "5" gives the date 0.5.
  const std::int64_t seconds = (daysToMonthStart(year, month - 1, true) + day - 1) * 86'400 + hour * 3600 + minute * 60 + second;
  const std::string decimal = decimalText(seconds - unixSecondsAt2001, std::move(fraction));
  double value = 0;
  // decimal holds only an optional '-', digits and one point, which from_chars reads as the
  // nearest double.
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  return CodingValue::date(Date(value));
}

// Each base64 digit adds 6 bits to group, and a byte is emitted whenever 8 are held. Older bits
// shift out of the 32-bit group harmlessly, since only the low bits are read. For example, "QQ"
// gives 12 bits: one byte 0x41 with 4 bits left over.
CodingValue dataValue(std::string_view text) {
  Data bytes;
  std::uint32_t group = 0;
  int bits = 0;
  bool padded = false;
  for (const char character : text) {
    if (isBlank(character)) continue;
    if (character == '=') {
      padded = true;
      continue;
    }
    const int value = base64Digit(character);
    // Once an '=' has been seen, no further digit is allowed, wherever it appears.
    if (value < 0 || padded) refuse("A <data> holds text that is not base64.");
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  // Leftover bits are 0, 2, 4 or 6. Six means a lone digit in its last group, which cannot make a
  // byte, as in the five digits "QUJDR".
  if (bits >= 6) refuse("A <data> ends in the middle of a byte.");
  return CodingValue::data(std::move(bytes));
}

// Recursive-descent reader over a view of the text; the text must outlive the Reader, while the
// strings it produces are built by characters().
class Reader {
 public:
  Reader(std::string_view text, std::size_t maximumDepth) : text_(text), maximumDepth_(maximumDepth) {}

  CodingValue read() {
    skipMarkup();
    // isNameEnd(6) keeps "<plistx" from counting as the wrapper. Without the wrapper, the first
    // value itself is the root, and "<plist/>" is refused as holding no value.
    if (rest().starts_with("<plist") && isNameEnd(6)) {
      if (openTag().empty) refuse("The <plist> element holds no value.");
      CodingValue root = value(0);
      skipMarkup();
      closeTag("plist");
      finish();
      return root;
    }
    CodingValue root = value(0);
    finish();
    return root;
  }

 private:
  struct Tag {
    std::string_view name;
    bool empty;  // <name/>
  };

  [[nodiscard]] std::string_view rest() const { return text_.substr(position_); }
  [[nodiscard]] bool isNameEnd(std::size_t offset) const {
    return position_ + offset >= text_.size() || isBlank(text_[position_ + offset]) ||
           text_[position_ + offset] == '>' || text_[position_ + offset] == '/';
  }

  // Leaves position_ just after the terminator; a missing terminator is a refusal naming what was
  // left open.
  void skipPast(std::string_view terminator, const char* what) {
    const std::size_t end = text_.find(terminator, position_);
    if (end == std::string_view::npos) refuse(std::string("The XML ends inside ") + what + ".");
    position_ = end + terminator.size();
  }

  // Blanks, comments, processing instructions and the document type between elements.
  void skipMarkup() {
    while (true) {
      while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
      const std::string_view ahead = rest();
      if (ahead.starts_with("<!--")) {
        skipPast("-->", "a comment");
      } else if (ahead.starts_with("<?")) {
        skipPast("?>", "a processing instruction");
      } else if (ahead.starts_with("<!DOCTYPE")) {
        // An internal subset in brackets may hold '>', so when '[' comes before the first '>' the
        // cursor first skips to ']' and then to the closing '>'.
        const std::size_t subset = text_.find('[', position_);
        if (subset != std::string_view::npos && subset < text_.find('>', position_)) skipPast("]", "a document type");
        skipPast(">", "a document type");
      } else {
        return;
      }
    }
  }

  void finish() {
    skipMarkup();
    if (position_ != text_.size()) refuse("The XML holds content after the property list.");
  }

  // The name runs to the first blank, '>' or '/', and the returned name views text_ itself. A
  // closing tag here means an expected value is missing.
  Tag openTag() {
    if (!rest().starts_with('<') || rest().starts_with("</")) refuse("A value is missing.");
    const std::size_t start = ++position_;
    while (!isNameEnd(0)) ++position_;
    const std::string_view name = text_.substr(start, position_ - start);
    // Attributes are skipped; a quoted one may hold '>'.
    char quote = 0;
    for (; position_ < text_.size(); ++position_) {
      const char character = text_[position_];
      if (quote != 0) {
        if (character == quote) quote = 0;
      } else if (character == '"' || character == '\'') {
        quote = character;
      } else if (character == '>') {
        break;
      }
    }
    if (position_ >= text_.size()) refuse("The XML ends inside a tag.");
    // "<true/>" is empty because the character before '>' is '/'; attributes are read past but not
    // kept.
    const bool empty = text_[position_ - 1] == '/';
    ++position_;
    return {name, empty};
  }

  // Blanks are allowed before '>', as in "</dict >". "</dictionary>" fails for "dict" because 'i'
  // is neither blank nor '>'.
  void closeTag(std::string_view name) {
    if (!rest().starts_with("</") || rest().substr(2, name.size()) != name) {
      refuse("The element <" + std::string(name) + "> is not closed.");
    }
    position_ += 2 + name.size();
    while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
    if (position_ >= text_.size() || text_[position_] != '>') refuse("The element <" + std::string(name) + "> is not closed.");
    ++position_;
  }

  // The character data of an element up to its closing tag, with references and CDATA resolved.
  std::string characters(const Tag& tag) {
    std::string result;
    if (tag.empty) return result;
    while (true) {
      const std::size_t special = text_.find_first_of("<&", position_);
      if (special == std::string_view::npos) refuse("The XML ends inside <" + std::string(tag.name) + ">.");
      result.append(text_.substr(position_, special - position_));
      position_ = special;
      const std::string_view ahead = rest();
      if (ahead.starts_with("&")) {
        reference(result);
      } else if (ahead.starts_with("<![CDATA[")) {
        // 9 is the length of "<![CDATA[". After skipPast, the content ends 3 bytes ("]]>") before
        // position_ and is appended without resolving references.
        const std::size_t start = position_ + 9;
        skipPast("]]>", "a CDATA section");
        result.append(text_.substr(start, position_ - 3 - start));
      } else if (ahead.starts_with("<!--")) {
        skipPast("-->", "a comment");
      } else if (ahead.starts_with("</")) {
        // The closing tag must name the opening one, so "<string>a</key>" is refused.
        closeTag(tag.name);
        return result;
      } else {
        // Any other '<', such as a nested element or a processing instruction, ends the read with
        // a refusal.
        refuse("The element <" + std::string(tag.name) + "> holds an element.");
      }
    }
  }

  void reference(std::string& result) {
    const std::size_t end = text_.find(';', position_);
    // The ';' must lie within 12 bytes of the '&', which bounds the entity name and the digits of
    // a character reference.
    if (end == std::string_view::npos || end - position_ > 12) refuse("An entity reference is not closed.");
    const std::string_view name = text_.substr(position_ + 1, end - position_ - 1);
    position_ = end + 1;
    if (name == "lt") return result.push_back('<');
    if (name == "gt") return result.push_back('>');
    if (name == "amp") return result.push_back('&');
    if (name == "quot") return result.push_back('"');
    if (name == "apos") return result.push_back('\'');
    if (!name.starts_with('#') || name.size() < 2) refuse("An entity reference names no entity.");
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    for (const char character : digits) {
      const int digit = digitValue(character, hex ? 16 : 10);
      // Testing code before each multiply keeps it at most 0x10FFFF going in, so code * 16 + 15
      // stays far below 2^32 and cannot wrap.
      if (digit < 0 || code > 0x10FFFF) refuse("A character reference names no character.");
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // Refuses "&#;" and "&#x;" with no digits, "&#0;", values beyond U+10FFFF, and the surrogates
    // U+D800 to U+DFFF, which UTF-8 cannot carry. For example, "&#233;" appends U+00E9.
    if (digits.empty() || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      refuse("A character reference names no character.");
    appendUTF8(result, code);
  }

  // Content of a <true/> or <false/> written with a closing tag: nothing but blanks and comments.
  void noContent(const Tag& tag) {
    if (!trimmed(characters(tag)).empty()) refuse("The element <" + std::string(tag.name) + "> holds text.");
  }

  CodingValue value(std::size_t depth) {
    skipMarkup();
    const Tag tag = openTag();
    const std::string_view name = tag.name;
    if (name == "dict" || name == "array") {
      // So maximumDepth 1 allows the top container but no container inside it, and 0 allows only a
      // scalar root.
      if (depth >= maximumDepth_) refuse("Too many nested arrays or dictionaries.");  // the top one at 0
      return name == "dict" ? dictionary(tag, depth) : array(tag, depth);
    }
    if (name == "string" || name == "key") {
      std::string text = characters(tag);
      // Only the exact text "$null", with no blanks around it, becomes a null; <key> is accepted
      // as a value element too.
      return text == "$null" ? CodingValue::null() : CodingValue::string(std::move(text));
    }
    if (name == "integer") return integerValue(characters(tag));
    if (name == "real") return realValue(characters(tag));
    if (name == "date") return dateValue(characters(tag));
    if (name == "data") return dataValue(characters(tag));
    if (name == "true" || name == "false") {
      noContent(tag);
      return CodingValue::boolean(name == "true");
    }
    refuse("The element <" + std::string(name) + "> is no property-list element.");
  }

  CodingValue array(const Tag& tag, std::size_t depth) {
    CodingValue::Array elements;
    if (!tag.empty) {
      while (skipMarkup(), !rest().starts_with("</")) elements.push_back(value(depth + 1));
      closeTag(tag.name);
    }
    return CodingValue::array(std::move(elements));
  }

  CodingValue dictionary(const Tag& tag, std::size_t depth) {
    CodingValue::Dictionary entries;
    if (tag.empty) return CodingValue::dictionary(std::move(entries));
    while (skipMarkup(), !rest().starts_with("</")) {
      const Tag keyTag = openTag();
      // Every entry must start with <key>; a value without one is refused, as is a key followed
      // directly by the closing tag.
      if (keyTag.name != "key") refuse("A dictionary holds a value without a key.");
      std::string key = characters(keyTag);
      skipMarkup();
      if (rest().starts_with("</")) refuse("A dictionary holds a key without a value.");
      CodingValue element = value(depth + 1);
      entries.emplace_back(std::move(key), std::move(element));
    }
    closeTag(tag.name);
    // Entries are gathered in document order, so keepFirstOfEachKey sees each key's earliest
    // occurrence first.
    keepFirstOfEachKey(entries);
    return CodingValue::dictionary(std::move(entries));
  }

  std::string_view text_;
  std::size_t maximumDepth_;
  // The one cursor all members share; each method leaves it just past what it consumed.
  std::size_t position_ = 0;
};

}  // namespace

CodingValue readXMLPropertyList(std::string_view text, std::size_t maximumDepth) {
  // A fresh Reader per call, so position_ starts at 0 and no state carries over between calls.
  return Reader(text, maximumDepth).read();
}

}  // namespace Foundation::detail
