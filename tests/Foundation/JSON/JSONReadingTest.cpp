// The ways of reading that a decoder allows beyond the one forward pass: each must give what the
// value tree gives, and nothing may read out of place (these run under the sanitizers too). Every
// row here once went wrong one way or another: a crash, wrong data, or a reading that depended on the
// order a type reads in.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::Decoder;
using Foundation::DecodingError;

AnyCodingKey key(std::string_view text) { return AnyCodingKey(std::string(text)); }
std::string bits(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }

// Each type below writes what it read into `seen`; a reading that fails gives its error's description.
template <class T>
std::string outcome(std::string_view json, bool fromTree) {
  const auto data = Foundation::dataFromString(json);
  try {
    if (fromTree) return Decoder::decode<T>(Foundation::JSONDecoder::read(data), Foundation::CodingFormat::json()).seen;
    return Foundation::JSONDecoder().decode<T>(data).seen;
  } catch (const DecodingError& error) {
    return error.context().debugDescription + " at " + Foundation::description(error.context().codingPath);
  }
}

struct Row {
  std::string (*read)(std::string_view, bool);
  std::string json;
  std::string expected;
};

void expectBothReadings(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json.substr(0, 60));
    EXPECT_EQ(row.read(row.json, false), row.expected);
    EXPECT_EQ(row.read(row.json, true), row.expected);
  }
}

const std::string notJSON = "The given data was not valid JSON. at []";
const std::string longText(4000, 'x');

// Reads "s" twice as a String.
struct FieldTwice {
  std::string seen;
  explicit FieldTwice(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    seen = std::to_string(keys.decode<std::string>(key("s")).size());
    seen += "," + std::to_string(keys.decode<std::string>(key("s")).size());
  }
};
struct TopTwice {
  std::string seen;
  explicit TopTwice(const Decoder& decoder) {
    const auto value = decoder.singleValueContainer();
    seen = std::to_string(value.decode<std::string>().size()) + "," + std::to_string(value.decode<std::string>().size());
  }
};
// The list, another field, then the list again.
struct ListAgain {
  std::string seen;
  explicit ListAgain(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    seen = std::to_string(keys.decode<std::vector<std::string>>(key("list")).size());
    seen += "," + std::to_string(keys.decode<int>(key("a")));
    seen += "," + std::to_string(keys.decode<std::vector<std::string>>(key("list")).back().size());
  }
};

TEST(JSONReadingTest, ATextReadTwiceIsTheSameText) {
  std::string strings;
  for (int index = 0; index < 40; ++index) strings += (index ? ",\"" : "\"") + std::string(100, 'y') + "\"";
  expectBothReadings({
      {&outcome<FieldTwice>, R"({"s":")" + longText + "\"}", "4000,4000"},
      {&outcome<TopTwice>, "\"" + longText + "\"", "4000,4000"},
      {&outcome<ListAgain>, R"({"list":[)" + strings + R"(],"a":1})", "40,1,100"},
  });
}

// Opens "o", leaves it unread, then reads "s", which came before it.
struct LeavesNested {
  std::string seen;
  explicit LeavesNested(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    (void)keys.nestedContainer<AnyCodingKey>(key("o"));
    seen = keys.decode<std::string>(key("s"));
  }
};

TEST(JSONReadingTest, AFaultInWhatWasLeftUnreadIsNotJSONWhateverIsReadAfter) {
  expectBothReadings({
      {&outcome<LeavesNested>, R"({"s":"x","o":{"a" 1}})", notJSON},
      {&outcome<LeavesNested>, R"({"s":"x","o":{"a":1,}})", notJSON},
  });
}

struct Counted {
  std::int64_t x;
  explicit Counted(const Decoder& decoder) : x(decoder.container<AnyCodingKey>().decode<std::int64_t>(key("x"))) {}
};
struct Named {
  std::string x;
  explicit Named(const Decoder& decoder) : x(decoder.container<AnyCodingKey>().decode<std::string>(key("x"))) {}
};
// A value of one of two shapes, tried as the first and, when that fails, as the second.
struct EitherShape {
  std::string seen;
  explicit EitherShape(const Decoder& decoder) {
    const auto value = decoder.singleValueContainer();
    try {
      seen = "counted " + std::to_string(value.decode<Counted>().x);
    } catch (const DecodingError&) {
      seen = "named " + value.decode<Named>().x;
    }
  }
};
struct EitherList {
  std::string seen;
  explicit EitherList(const Decoder& decoder) {
    try {
      seen = std::to_string(decoder.singleValueContainer().decode<std::vector<int>>().size()) + " numbers";
    } catch (const DecodingError&) {
      seen = std::to_string(decoder.singleValueContainer().decode<std::vector<std::string>>().size()) + " texts";
    }
  }
};

TEST(JSONReadingTest, AValueTriedAsOneShapeThenAnotherReadsAsTheSecond) {
  expectBothReadings({
      {&outcome<EitherShape>, R"({"x":"seven"})", "named seven"},
      {&outcome<EitherShape>, R"({"y":1})", "No value associated with key _CodingKey(stringValue: \"x\", intValue: nil) "
                                            "(\"x\"). at []"},
      {&outcome<EitherList>, R"([1,"b"])",
       "Expected to decode String but found number instead. at [_CodingKey(stringValue: \"Index 0\", intValue: 0)]"},
  });
}

// Containers nested in containers that are gone before them.
struct ListOfTemporary {
  std::string seen;
  explicit ListOfTemporary(const Decoder& decoder) {
    auto list = decoder.container<AnyCodingKey>().nestedUnkeyedContainer(key("list"));
    seen = std::to_string(list.count().value_or(-1)) + ":";
    while (!list.isAtEnd()) seen += std::to_string(list.decode<int>()) + ",";
  }
};
struct ObjectOfTemporary {
  std::string seen;
  explicit ObjectOfTemporary(const Decoder& decoder) {
    const auto object = decoder.container<AnyCodingKey>().nestedContainer<AnyCodingKey>(key("o"));
    seen = std::to_string(object.decode<int>(key("x")));
  }
};
// Two temporaries deep, with its path asked for last.
struct PathAfterTemporaries {
  std::string seen;
  explicit PathAfterTemporaries(const Decoder& decoder) {
    auto list = decoder.unkeyedContainer().nestedContainer<AnyCodingKey>().nestedUnkeyedContainer(key("list"));
    seen = std::to_string(list.decode<int>()) + " " + Foundation::description(list.codingPath());
  }
};

TEST(JSONReadingTest, AContainerNestedInATemporaryReadsItsOwnValue) {
  expectBothReadings({
      {&outcome<ListOfTemporary>, R"({"list":[1,2,3]})", "3:1,2,3,"},
      {&outcome<ObjectOfTemporary>, R"({"o":{"x":1}})", "1"},
      {&outcome<PathAfterTemporaries>, R"([{"list":[5]}])",
       "5 [_CodingKey(stringValue: \"Index 0\", intValue: 0), _CodingKey(stringValue: \"list\", intValue: nil)]"},
  });
}

struct Nothing {
  explicit Nothing(const Decoder&) {}
};
// Takes every element and reads none of it, or asks only whether it is null.
struct TakesElements {
  std::string seen;
  explicit TakesElements(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    while (!items.isAtEnd()) (void)items.decode<Nothing>();
    seen = "read";
  }
};
struct AsksForNull {
  std::string seen;
  explicit AsksForNull(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    while (!items.isAtEnd()) {
      if (!items.decodeNil()) (void)items.decode<Nothing>();
    }
    seen = "read";
  }
};

TEST(JSONReadingTest, ElementsTakenButNotReadAreStillCheckedAsJSON) {
  expectBothReadings({
      {&outcome<TakesElements>, "[null,tru]", notJSON},
      {&outcome<TakesElements>, R"([null,{"a" 1}])", notJSON},
      {&outcome<TakesElements>, "[null,01]", notJSON},
      {&outcome<AsksForNull>, "[null,tru]", notJSON},
  });
}

// Reads the first element, asks whether it was the last, then how many there are, and reads on.
struct CountsLate {
  std::string seen;
  explicit CountsLate(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    seen = std::to_string(items.decode<int>());
    const bool last = items.isAtEnd();
    seen += " of " + std::to_string(items.count().value_or(-1));
    seen += last || items.isAtEnd() ? ", at the end" : ", then " + std::to_string(items.decode<int>());
  }
};

TEST(JSONReadingTest, ACountAskedAfterTheFirstElementsCountsThemAll) {
  expectBothReadings({
      {&outcome<CountsLate>, "[1,2]", "1 of 2, then 2"},
      {&outcome<CountsLate>, "[1]", "1 of 1, at the end"},
  });
}

// Reads "s" twice, which the text cannot give in one pass, then "a" as a Double and as a Date.
struct StartsOver {
  std::string seen;
  explicit StartsOver(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    seen = keys.decode<std::string>(key("s")) + keys.decode<std::string>(key("s"));
    if (keys.contains(key("a"))) {
      seen += " " + bits(keys.decode<double>(key("a")));
      seen += " " + bits(keys.decode<Foundation::Date>(key("a")).timeIntervalSinceReferenceDate());
    }
  }
};
// Reads "a" in one pass.
struct InOrder {
  std::string seen;
  explicit InOrder(const Decoder& decoder) {
    const auto value = decoder.container<AnyCodingKey>().decode<double>(key("a"));
    seen = bits(value);
  }
};

TEST(JSONReadingTest, StartingOverFromTheTreeReadsEveryNumberAsReadingInOrderDoes) {
  const std::string negativeZero = bits(-0.0);
  expectBothReadings({
      {&outcome<StartsOver>, R"({"s":"x","b":123456789012345678901234567890})", "xx"},
      {&outcome<StartsOver>, R"({"s":"x","b":-1e400})", "xx"},
      {&outcome<StartsOver>, R"({"s":"x","a":1e400})",
       "Parsed JSON number <1e400> does not fit in Double. at [_CodingKey(stringValue: \"a\", intValue: nil)]"},
      {&outcome<StartsOver>, R"({"s":"x","a":18446744073709551616})",
       "xx " + bits(18446744073709551616.0) + " " + bits(18446744073709551616.0)},
      {&outcome<StartsOver>, R"({"s":"x","a":-0})", "xx " + negativeZero + " " + negativeZero},
      {&outcome<InOrder>, R"({"a":-0})", negativeZero},
  });
  // The tree itself holds such numbers as written, and writes them back so.
  const auto tree = Foundation::JSONDecoder::read(Foundation::dataFromString("[123456789012345678901234567890,1e400,-0]"));
  const auto& elements = *tree.get<Foundation::CodingValue::Array>();
  EXPECT_EQ(elements[0].get<Foundation::CodingValue::BigNumber>()->text, "123456789012345678901234567890");
  EXPECT_EQ(elements[1].get<Foundation::CodingValue::BigNumber>()->value, std::nullopt);
  EXPECT_EQ(bits(*elements[2].get<double>()), negativeZero);
}

}  // namespace
