/*
 * Tests Color's property-list form: asData writes a dictionary with one entry under the case name
 * as a binary list. convert reads any property list, binary or XML, back into a colour, or gives
 * none. The helpers build trees that PropertyListEncoder writes directly, so rows can hold shapes
 * Color itself never writes. Readable data must give back its one case with its alpha, and every
 * other shape, or no data at all, must give none.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Support/Color.hpp"
#include "tests/Foundation/PropertyList/PropertyListTestSupport.hpp"

namespace {

using Foundation::CodingValue;
using Support::Color;
using Case = Color::Case;
using PropertyListTestSupport::hex;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Writes a tree as a property list without going through Color.
Foundation::Data list(const CodingValue& tree) { return Foundation::PropertyListEncoder::write(tree); }

// A dictionary of one entry; alpha(v) builds the inner alpha entry that a named colour holds.
CodingValue entry(std::string key, CodingValue value) { return CodingValue::dictionary({{std::move(key), std::move(value)}}); }
CodingValue alpha(double value) { return entry("alpha", CodingValue::real(value)); }

// Equal as stored values: any two NaNs match, and zeros match only with the same sign, so -0.0 and
// 0.0 differ.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b)); }

TEST(ColorPropertyListTest, WritesTheKeyedFormAsABinaryList) {
  // The exact bytes are compared, so any change to key order or number encoding in the written
  // list fails here.
  EXPECT_EQ(hex(Color::acidGreen(0.5).asData()),
            "62706c6973743030d101025961636964477265656ed1030455616c706861233fe0000000000000080b15181e000000000000010100"
            "00000000000005000000000000000000000000000000" "27");
  EXPECT_EQ(hex(Color::custom(1, 0, 0, 1).asData()),
            "62706c6973743030d1010256637573746f6dd403040506070808075372656455677265656e54626c756555616c706861233ff000"
            "0000000000230000000000000000080b121b1f252a3039000000000000010100000000000000090000000000000000000000000000"
            "0042");
  // The accented names are written precomposed, as UTF-16.
  const auto tree = Foundation::PropertyListDecoder::read(Color::halayàúbe(1).asData());
  EXPECT_NE(tree.find("halay\xC3\xA0\xC3\xBA" "be"), nullptr);
}

TEST(ColorPropertyListTest, EveryColourComesBackFromItsData) {
  // Starts at 1 to leave out custom at position 0, whose components are checked below.
  for (std::size_t position = 1; position < Color::caseCount; ++position) {
    const auto colorCase = static_cast<Case>(position);
    // A seventh is not a short binary fraction, so the exact comparison needs every bit of the
    // double to come back.
    const double value = static_cast<double>(position) / 7;
    const auto back = Color::convert(Color::fromCase(colorCase, value)->asData());
    ASSERT_TRUE(back) << position;
    ASSERT_EQ(back->caseValue(), colorCase);
    ASSERT_EQ(back->alphaValue(), value);
  }
  const std::vector<std::vector<double>> customs = {
      {0.1, 0.2, 0.3, 0.4}, {-1.5, 2.0, 0, 1}, {kInfinity, -kInfinity, std::nan(""), -0.0}, {0.0, -0.0, 0.0, -0.0}};
  for (const auto& components : customs) {
    const auto back = Color::convert(Color::custom(components[0], components[1], components[2], components[3]).asData());
    ASSERT_TRUE(back);
    const auto read = back->components();
    ASSERT_TRUE(read);
    const std::vector<double> got = {read->red, read->green, read->blue, read->alpha};
    for (std::size_t index = 0; index < 4; ++index) EXPECT_TRUE(same(got[index], components[index])) << index;
  }
  // A system colour keeps the alpha it was given.
  const auto label = Color::convert(Color::macOsLabelColor(0.75).asData());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->caseValue(), Case::macOsLabelColor);
  EXPECT_EQ(label->alphaValue(), 0.75);
}

TEST(ColorPropertyListTest, ReadsAnyListHoldingOneColour) {
  struct Row {
    const char* name;
    Foundation::Data data;
    Color::Case colorCase;
    double alpha;
  };
  // Keys that name no case are ignored, "Zomp" included, so the one real case is found. Decomposed
  // keys match their case, integers are taken as alpha, and XML character references are resolved
  // before matching.
  const Row cases[] = {
      {"further keys naming no colour",
       list(CodingValue::dictionary({{"version", CodingValue::integer(2)}, {"zomp", alpha(0.25)}, {"Zomp", alpha(1)}})),
       Case::zomp, 0.25},
      {"decomposed key", list(entry("halaya\xCC\x80u\xCC\x81" "be", alpha(0.5))), Case::halayàúbe, 0.5},
      {"further components", list(entry("acidGreen", CodingValue::dictionary({{"red", CodingValue::real(1)},
                                                                              {"alpha", CodingValue::real(0.5)}}))),
       Case::acidGreen, 0.5},
      {"an integer alpha", list(entry("acidGreen", entry("alpha", CodingValue::integer(1)))), Case::acidGreen, 1},
      {"XML", Foundation::dataFromString(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>caf&#xe9;Noir</key><dict><key>alpha</key><real>0.5</real></dict></dict></plist>)"),
       Case::caféNoir, 0.5},
  };
  for (const Row& test : cases) {
    SCOPED_TRACE(test.name);
    const auto color = Color::convert(test.data);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->caseValue(), test.colorCase);
    EXPECT_EQ(color->alphaValue(), test.alpha);
  }
}

TEST(ColorPropertyListTest, AnythingElseGivesNone) {
  // Builds a custom entry holding exactly the given components.
  const auto custom = [](std::vector<std::pair<std::string, CodingValue>> components) {
    return list(entry("custom", CodingValue::dictionary(std::move(components))));
  };
  struct Row {
    const char* name;
    Foundation::Data data;
  };
  // Each row fails at a different step: the data is no readable list, the top level is no
  // dictionary, the dictionary does not hold exactly one case, or a needed component is missing or
  // of the wrong type.
  const Row cases[] = {
      {"empty data", {}},
      {"not a property list", Foundation::dataFromString("acidGreen 0.5")},
      {"truncated", [] {
         auto data = Color::acidGreen(0.5).asData();
         // Cutting the written bytes must give none rather than a partial read.
         data.resize(60);
         return data;
       }()},
      {"top-level array", list(CodingValue::array({alpha(1)}))},
      {"top-level text", list(CodingValue::string("acidGreen"))},
      {"top-level number", list(CodingValue::real(0.5))},
      {"empty dictionary", list(CodingValue::dictionary())},
      {"two colours", list(CodingValue::dictionary({{"acidGreen", alpha(0.5)}, {"zomp", alpha(1)}}))},
      {"letter case differs", list(entry("AcidGreen", alpha(0.5)))},
      {"colour holding a number", list(entry("acidGreen", CodingValue::real(0.5)))},
      {"no alpha", list(entry("acidGreen", CodingValue::dictionary()))},
      {"alpha a text", list(entry("acidGreen", entry("alpha", CodingValue::string("0.5"))))},
      {"custom without blue", custom({{"red", CodingValue::real(1)}, {"green", CodingValue::real(1)},
                                      {"alpha", CodingValue::real(1)}})},
      {"custom without alpha", custom({{"red", CodingValue::real(1)}, {"green", CodingValue::real(1)},
                                       {"blue", CodingValue::real(1)}})},
  };
  // Copied into a vector so the generated XML rows can be appended.
  std::vector<Row> rows(std::begin(cases), std::end(cases));
  // XML whose number texts are no numbers is no property list, whatever prefix of them looks like one.
  for (const char* number : {"<real>abc</real>", "<real></real>", "<real>0,5</real>", "<real>0.5abc</real>",
                             "<integer>12abc</integer>", "<integer>abc</integer>"}) {
    rows.push_back({number, Foundation::dataFromString(
                                std::string("<plist><dict><key>acidGreen</key><dict><key>alpha</key>") + number +
                                "</dict></dict></plist>")});
  }
  for (const Row& test : rows) {
    SCOPED_TRACE(test.name);
    // convert reports every failure the same way, as none, with no error to inspect.
    EXPECT_EQ(Color::convert(test.data), std::nullopt);
  }
  // Absent data gives none as well.
  EXPECT_EQ(Color::convert(std::nullopt), std::nullopt);
}

}  // namespace
