/*
 * Tests the JSON coding of Color, a value of one case from a fixed list: custom with red, green,
 * blue and alpha, or a named colour with alpha alone. A colour is written as an object with one
 * entry under its case name, and that entry holds the components under their own keys. Case keys
 * match by Unicode canonical equivalence and nothing looser, and each named case keys its alpha
 * with a key set of its own. Decoding needs exactly one entry that names a case, and the decoder's
 * errors are passed on with their coding paths.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Support/Color.hpp"
#include "tests/Foundation/Coding/CodingTestSupport.hpp"

namespace {

using Support::Color;
using Case = Color::Case;
using CodingKeys = Color::CodingKeys;
using CustomCodingKeys = Color::CustomCodingKeys;
using Foundation::DecodingError;

// A quiet NaN, which the JSON encoder refuses to write.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns a text into its CodingKeys value and returns that value's number. The rows expect this
// number to be the case's position, e.g. "custom" gives 0.
std::optional<std::size_t> keyIndex(std::string_view text) {
  const auto key = Foundation::makeCodingKey<CodingKeys>(text);
  return key ? std::optional<std::size_t>(static_cast<std::size_t>(*key)) : std::nullopt;
}

// Returns the JSON encoder's output as text, so the rows compare exact bytes, key order included.
std::string json(const Color& color) { return CodingFixtures::text(Foundation::JSONEncoder().encode(color)); }

TEST(ColorCodingKeysTest, TextsNameCaseKeysByCanonicalEquivalence) {
  struct Row {
    const char* name;
    std::string text;
    std::optional<std::size_t> key;
  };
  // Positions follow the declared case order: custom first, then the system colours from 1 to 14,
  // then the palette from 15 up to zomp at 1513. The composed and decomposed spellings of an
  // accent, and the Kelvin sign that canonically decomposes to K, find the same case. A text that
  // differs in letters, letter case, blanks or encoding finds nothing.
  const Row cases[] = {
      {"first", "custom", 0},
      {"first system colour", "macOsBlack", 1},
      {"last system colour", "macOsLabelColor", 14},
      {"first palette colour", "acidGreen", 15},
      {"case order, not alphabetical", "atomicTangerineCrayola", 72},
      {"the shorter name after it", "atomicTangerine", 73},
      {"bdazzledBlue before babyBlue", "bdazzledBlue", 82},
      {"babyBlue", "babyBlue", 83},
      {"last", "zomp", 1513},
      {"precomposed", "caf\u00e9AuLait", 224},
      {"decomposed", "cafe\u0301AuLait", 224},
      {"decomposed, two letters", "halaya\u0300u\u0301be", 634},
      {"decomposed at the end", "tenne\u0301", 1359},
      {"Kelvin sign for K", "dark\u212Ahaki", 368},
      {"plain e for é", "cafeAuLait", std::nullopt},
      {"capital first letter", "AcidGreen", std::nullopt},
      {"lower case", "acidgreen", std::nullopt},
      {"upper case", "ACIDGREEN", std::nullopt},
      {"leading blank", " acidGreen", std::nullopt},
      {"trailing blank", "acidGreen ", std::nullopt},
      {"empty", "", std::nullopt},
      {"a component, not a case", "red", std::nullopt},
      {"alpha", "alpha", std::nullopt},
      {"ill-formed UTF-8", "acidGreen\xFF", std::nullopt},
  };
  for (const Row& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(keyIndex(test.text), test.key);
  }
}

// Checks both directions for each position: the key's string is the case name at that position,
// and that name leads back to the same key. These keys carry no integer, so lookup by number finds
// nothing.
TEST(ColorCodingKeysTest, EveryKeyIsItsCaseNameAndFindsItselfAgain) {
  const auto names = Color::caseNames();
  for (std::size_t index = 0; index < Color::caseCount; ++index) {
    const auto key = static_cast<CodingKeys>(index);
    ASSERT_EQ(Foundation::codingKeyStringValue(key), names[index]);
    ASSERT_EQ(Foundation::makeCodingKey<CodingKeys>(names[index]), key) << names[index];
    ASSERT_EQ(Foundation::codingKeyIntValue(key), std::nullopt);
    ASSERT_EQ(Foundation::makeCodingKey<CodingKeys>(static_cast<int>(index)), std::nullopt);
  }
  EXPECT_EQ(Foundation::codingKeyStringValue(CodingKeys::caféAuLait), "caf\xC3\xA9" "AuLait");  // 11 bytes, NFC
}

// The custom components have a key set of their own, matched exactly and by string only. A case
// name such as "custom" is not one of them.
TEST(ColorCodingKeysTest, CustomComponentsAndCaseAlphaKeys) {
  struct Row {
    const char* text;
    std::optional<CustomCodingKeys> key;
  };
  const Row cases[] = {{"red", CustomCodingKeys::red},     {"green", CustomCodingKeys::green},
                        {"blue", CustomCodingKeys::blue},   {"alpha", CustomCodingKeys::alpha},
                        {"Red", std::nullopt},              {"custom", std::nullopt},
                        {"", std::nullopt},                 {"alpha ", std::nullopt}};
  for (const Row& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(Foundation::makeCodingKey<CustomCodingKeys>(test.text), test.key);
  }
  // No integer from 0 to 3 selects a component, so numbers cannot stand in for the names.
  for (int value = 0; value < 4; ++value) EXPECT_EQ(Foundation::makeCodingKey<CustomCodingKeys>(value), std::nullopt);
  EXPECT_EQ(Foundation::codingKeyStringValue(CustomCodingKeys::blue), "blue");

  // Every other case keys its alpha by a key set of its own, named after the case.
  const std::pair<Color::Case, std::string> keySets[] = {
      {Case::macOsBlack, "MacOsBlackCodingKeys"}, {Case::acidGreen, "AcidGreenCodingKeys"},
      {Case::cGBlue, "CGBlueCodingKeys"},         {Case::caféAuLait, "CaféAuLaitCodingKeys"},
      {Case::halayàúbe, "HalayàúbeCodingKeys"},   {Case::zomp, "ZompCodingKeys"}};
  // Each key set holds only "alpha". Its description opens with the set's name, which is the case
  // name with the first letter raised and accents kept, e.g. cGBlue gives CGBlueCodingKeys.
  for (const auto& [colorCase, name] : keySets) {
    SCOPED_TRACE(name);
    const auto key = Color::caseCodingKey(colorCase);
    EXPECT_EQ(key.stringValue(), "alpha");
    EXPECT_EQ(key.intValue(), std::nullopt);
    EXPECT_EQ(key.description(), name + R"((stringValue: "alpha", intValue: nil))");
    // Looking up "alpha" gives the same key. Any other letter case, a trailing blank or empty text
    // gives none.
    EXPECT_EQ(Color::caseCodingKey(colorCase, "alpha"), key);
    for (const char* other : {"Alpha", "ALPHA", "alpha ", ""}) EXPECT_EQ(Color::caseCodingKey(colorCase, other), std::nullopt);
  }
}

TEST(ColorCodingKeysTest, AValueThatNamesNoCaseHasNoKeySet) {
  // Both the first value past the cases and a far larger one must throw out_of_range, with or
  // without a text, rather than return a key set.
  for (const auto value : {Color::caseCount, std::size_t{0xFFFF}}) {
    SCOPED_TRACE(value);
    const auto colorCase = static_cast<Case>(value);
    EXPECT_THROW((void)Color::caseCodingKey(colorCase), std::out_of_range);
    for (const char* text : {"alpha", "beta"}) EXPECT_THROW((void)Color::caseCodingKey(colorCase, text), std::out_of_range);
  }
}

// Each output is compared byte for byte: one entry under the case name in UTF-8. Named colours
// carry alpha alone, and custom carries red, green, blue and alpha in that order.
TEST(ColorEncodingTest, WritesOneEntryUnderTheCaseName) {
  struct Row {
    const char* name;
    Color color;
    const char* json;
  };
  // Values are written as given, with no clamping: -0.0 comes out as -0, and an alpha of 7 stays
  // 7.
  const Row cases[] = {
      {"palette", Color::acidGreen(0.5), R"({"acidGreen":{"alpha":0.5}})"},
      {"first system colour", Color::macOsBlack(1), R"({"macOsBlack":{"alpha":1}})"},
      {"last system colour keeps its alpha", Color::macOsLabelColor(0.3), R"({"macOsLabelColor":{"alpha":0.3}})"},
      {"last palette colour", Color::zomp(0.25), R"({"zomp":{"alpha":0.25}})"},
      {"custom, components in order", Color::custom(1, 0.5, 0.25, 1),
       R"({"custom":{"red":1,"green":0.5,"blue":0.25,"alpha":1}})"},
      {"unchecked values", Color::custom(-0.5, -0.0, 2.5, 7), R"({"custom":{"red":-0.5,"green":-0,"blue":2.5,"alpha":7}})"},
      {"accented name", Color::caféNoir(1), "{\"caf\xC3\xA9Noir\":{\"alpha\":1}}"},
      {"two accents", Color::halayàúbe(0.5), "{\"halay\xC3\xA0\xC3\xBA" "be\":{\"alpha\":0.5}}"},
      {"accent at the end", Color::tenné(1), "{\"tenn\xC3\xA9\":{\"alpha\":1}}"},
  };
  for (const Row& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(json(test.color), test.json);
  }
}

TEST(ColorEncodingTest, PassesARefusedComponentOnAndLeavesNothingOfTheColourBehind) {
  // JSON refuses NaN: the write of green fails, and the colour is stored nowhere, not even in a list
  // that catches its error and goes on.
  struct List {
    std::vector<Color> colors;
    // Mutable so that the const encode can record each error it catches.
    mutable std::vector<Foundation::EncodingError> errors;
    void encode(Foundation::Encoder& encoder) const {
      auto items = encoder.unkeyedContainer();
      for (const Color& color : colors) {
        // The error from one element is caught here, so the list goes on with the next element.
        try {
          items.encode(color);
        } catch (const Foundation::EncodingError& error) {
          errors.push_back(error);
        }
      }
    }
  };
  const List list{{Color::custom(0.1, kNaN, 0.3, 0.4), Color::acidGreen(0.5)}, {}};
  EXPECT_EQ(Foundation::stringView(Foundation::JSONEncoder().encode(list)), R"([{"acidGreen":{"alpha":0.5}}])");
  ASSERT_EQ(list.errors.size(), 1U);
  EXPECT_EQ(list.errors[0].context().debugDescription, "Unable to encode Double.nan directly in JSON.");
  // The path runs from the list position through the case key to the component that failed, so
  // green is reported below custom and Index 0.
  EXPECT_EQ(Foundation::description(list.errors[0].context().codingPath),
            R"([_CodingKey(stringValue: "Index 0", intValue: 0), CodingKeys(stringValue: "custom", intValue: nil), )"
            R"(CustomCodingKeys(stringValue: "green", intValue: nil)])");

  // A named colour fails the same way on an infinite alpha, and the message spells the value as
  // -inf.
  try {
    (void)Foundation::JSONEncoder().encode(Color::acidGreen(-std::numeric_limits<double>::infinity()));
    FAIL() << "encoding succeeded";
  } catch (const Foundation::EncodingError& error) {
    EXPECT_EQ(error.context().debugDescription, "Unable to encode Double.-inf directly in JSON.");
  }
}

// Every decoded colour is checked by its case; custom also by its four components, named colours
// by alphaValue alone.
TEST(ColorDecodingTest, ReadsTheOneCaseKeyAndItsComponents) {
  struct Row {
    const char* name;
    std::string json;
    Color::Case colorCase;
    std::vector<double> components;  // alpha alone, or red, green, blue and alpha
  };
  // Keys that name no case are skipped wherever they stand, so "Zomp" beside acidGreen is neither
  // a second case nor a failure. Extra component keys inside a case are ignored as well.
  const Row cases[] = {
      {"palette", R"({"acidGreen":{"alpha":0.5}})", Case::acidGreen, {0.5}},
      {"texts naming no case are ignored", R"({"Zomp":{"alpha":1},"acidGreen":{"alpha":0.5},"note":3})",
       Case::acidGreen, {0.5}},
      {"further components are ignored", R"({"acidGreen":{"alpha":0.5,"red":1}})", Case::acidGreen, {0.5}},
      {"custom, unchecked", R"({"custom":{"red":2,"green":-1,"blue":0.5,"alpha":7}})", Case::custom, {2, -1, 0.5, 7}},
      {"a system colour keeps the stored alpha", R"({"macOsBlack":{"alpha":0.25}})", Case::macOsBlack, {0.25}},
      {"last", R"({"zomp":{"alpha":1}})", Case::zomp, {1}},
      {"an integer alpha", R"({"zomp":{"alpha":1}})", Case::zomp, {1.0}},
      {"accented key", "{\"caf\xC3\xA9" "AuLait\":{\"alpha\":1}}", Case::caféAuLait, {1}},
      {"decomposed key", "{\"cafe\xCC\x81" "AuLait\":{\"alpha\":0.75}}", Case::caféAuLait, {0.75}},
  };
  for (const Row& test : cases) {
    SCOPED_TRACE(test.name);
    const auto color = CodingFixtures::jsonDecoded<Color>(test.json);
    EXPECT_EQ(color.caseValue(), test.colorCase);
    // Four numbers mark a custom row; a single number is the alpha of a named colour.
    if (test.components.size() == 4) {
      const auto components = color.components();
      ASSERT_TRUE(components);
      EXPECT_EQ(std::vector<double>({components->red, components->green, components->blue, components->alpha}),
                test.components);
    } else {
      EXPECT_EQ(color.alphaValue(), test.components[0]);
    }
  }
}

TEST(ColorDecodingTest, RefusesAnythingButOneCaseAndPassesTheDecodersErrorsOn) {
  // The message for an object that does not hold exactly one case key, whether it has none, two,
  // or only keys that name no case.
  constexpr const char* kInvalidKeys = "Invalid number of keys found, expected one.";
  struct Row {
    const char* name;
    std::string json;
    DecodingError::Case error;
    std::string description;
    // Defaults to the empty path, the place where the colour itself stands.
    std::string path = "[]";
  };
  // A wrong shape for the whole colour is reported at the empty path, and a wrong shape inside a
  // case is reported at that case's key. For custom, the first missing component in the order red,
  // green, blue is reported before alpha is looked at. So a missing blue wins over an alpha given
  // as text, and a missing red wins over green and blue given as text.
  const Row cases[] = {
      {"no entry", "{}", DecodingError::Case::typeMismatch, kInvalidKeys},
      {"two cases", R"({"acidGreen":{"alpha":0.5},"zomp":{"alpha":1}})", DecodingError::Case::typeMismatch, kInvalidKeys},
      {"component names only", R"({"red":1,"alpha":1})", DecodingError::Case::typeMismatch, kInvalidKeys},
      {"letter case differs", R"({"AcidGreen":{"alpha":0.5}})", DecodingError::Case::typeMismatch, kInvalidKeys},
      {"not an object", "5", DecodingError::Case::typeMismatch,
       "Expected to decode Dictionary<String, Any> but found number instead."},
      {"case holding a number", R"({"acidGreen":1})", DecodingError::Case::typeMismatch,
       "Expected to decode Dictionary<String, Any> but found number instead.",
       R"([CodingKeys(stringValue: "acidGreen", intValue: nil)])"},
      {"case holding a list", R"({"acidGreen":[]})", DecodingError::Case::typeMismatch,
       "Expected to decode Dictionary<String, Any> but found an array instead.",
       R"([CodingKeys(stringValue: "acidGreen", intValue: nil)])"},
      {"no alpha", R"({"acidGreen":{}})", DecodingError::Case::keyNotFound,
       R"(No value associated with key AcidGreenCodingKeys(stringValue: "alpha", intValue: nil) ("alpha").)",
       R"([CodingKeys(stringValue: "acidGreen", intValue: nil)])"},
      {"alpha not a number", R"({"acidGreen":{"alpha":"x"}})", DecodingError::Case::typeMismatch,
       "Expected to decode Double but found a string instead.",
       R"([CodingKeys(stringValue: "acidGreen", intValue: nil), _CodingKey(stringValue: "alpha", intValue: nil)])"},
      {"custom without blue: alpha is not read", R"({"custom":{"red":1,"green":1,"alpha":"x"}})",
       DecodingError::Case::keyNotFound,
       R"(No value associated with key CustomCodingKeys(stringValue: "blue", intValue: nil) ("blue").)",
       R"([CodingKeys(stringValue: "custom", intValue: nil)])"},
      {"custom without red: the error for red alone", R"({"custom":{"green":"x","blue":"y","alpha":null}})",
       DecodingError::Case::keyNotFound,
       R"(No value associated with key CustomCodingKeys(stringValue: "red", intValue: nil) ("red").)",
       R"([CodingKeys(stringValue: "custom", intValue: nil)])"},
  };
  for (const Row& test : cases) {
    SCOPED_TRACE(test.name);
    const DecodingError error = CodingFixtures::jsonDecodingFailure<Color>(test.json);
    EXPECT_EQ(error.caseValue(), test.error);
    EXPECT_EQ(error.context().debugDescription, test.description);
    // For the key-count error the test also requires the colour's type name and no underlying
    // error.
    if (test.description == kInvalidKeys) {
      EXPECT_EQ(error.type(), Color::codingTypeName());
      EXPECT_EQ(error.context().underlyingError, nullptr);
    }
    EXPECT_EQ(Foundation::description(error.context().codingPath), test.path);
  }
  // The path is where the colour stands, without a key of the colour.
  const auto nested = CodingFixtures::jsonDecodingFailure<std::vector<Color>>(R"([{"zomp":{"alpha":1}},{}])");
  EXPECT_EQ(nested.context().debugDescription, kInvalidKeys);
  EXPECT_EQ(Foundation::description(nested.context().codingPath), R"([_CodingKey(stringValue: "Index 1", intValue: 1)])");
}

TEST(ColorDecodingTest, EveryCaseReadsBackWhatItWrites) {
  for (std::size_t position = 0; position < Color::caseCount; ++position) {
    // Dividing by 1024 gives exact binary fractions, e.g. 3 / 1024 = 0.0029296875, so the exact
    // comparison tests only the round trip through the written text.
    const double alpha = static_cast<double>(position) / 1024;
    const auto colorCase = static_cast<Case>(position);
    // Custom needs components and is built directly. For every other position, fromCase's result
    // is dereferenced because a colour is expected there.
    const Color color = colorCase == Case::custom ? Color::custom(0.1, -2, 3, alpha) : *Color::fromCase(colorCase, alpha);
    const auto back = CodingFixtures::jsonDecoded<Color>(json(color));
    ASSERT_EQ(back.caseValue(), colorCase) << position;
    ASSERT_EQ(back.alphaValue(), alpha) << position;
  }
  // Components outside zero to one, such as -2 and 3, must come back unchanged.
  const auto custom = CodingFixtures::jsonDecoded<Color>(json(Color::custom(0.1, -2, 3, 0.5))).components();
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->red, 0.1);
  EXPECT_EQ(custom->green, -2);
  EXPECT_EQ(custom->blue, 3);
  EXPECT_EQ(custom->alpha, 0.5);
}

}  // namespace
