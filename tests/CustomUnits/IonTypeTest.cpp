// IonType and Polarity: one family of raw-value enumerations.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <unordered_set>

#include "CustomUnits/IonType.hpp"
#include "CustomUnits/Polarity.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"

namespace {

using CustomUnits::IonType;
using CustomUnits::Polarity;

// Raw values run 0, 1, 2 for cation, anion and undefined, and fromRawValue gives back each case
// from its raw value. Integers outside the cases give std::nullopt.
TEST(IonTypeTest, RawValuesAndDescriptions) {
  struct Case {
    IonType ion;
    std::int64_t raw;
    std::string_view description;
  };
  for (const auto& c : {Case{IonType::cation, 0, "Cation"}, Case{IonType::anion, 1, "Anion"},
                        Case{IonType::undefined, 2, "Undefined"}}) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(c.ion.rawValue(), c.raw);
    EXPECT_EQ(c.ion.description(), c.description);
    EXPECT_EQ(IonType::fromRawValue(c.raw), c.ion);
  }
  EXPECT_EQ(IonType::fromRawValue(3), std::nullopt);
  EXPECT_EQ(IonType::fromRawValue(-1), std::nullopt);

  EXPECT_EQ(Polarity(Polarity::negative).description(), "Negative Polarity");
  EXPECT_EQ(Polarity(Polarity::positive).description(), "Positive Polarity");
  EXPECT_EQ(Polarity(Polarity::dual).description(), "Dual Polarity");
  // Of Polarity's raw values only dual's, 2, is pinned here; -1 and 7 lie outside its cases.
  EXPECT_EQ(Polarity::fromRawValue(2), Polarity::dual);
  EXPECT_EQ(Polarity::fromRawValue(-1), std::nullopt);
  EXPECT_EQ(Polarity::fromRawValue(7), std::nullopt);
}

// A case made by casting some other integer names nothing: it has no description, and keeps its raw value.
TEST(IonTypeTest, AValueThatIsNoCaseHasNoDescription) {
  // 2^40 comes back unchanged from rawValue, so the case's underlying integer holds it. The
  // description is empty for all three values in both enumerations.
  for (const std::int64_t raw : {std::int64_t{3}, std::int64_t{-1}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(raw);
    const IonType ion(static_cast<IonType::Case>(raw));
    EXPECT_EQ(ion.description(), "");
    EXPECT_EQ(ion.rawValue(), raw);
    EXPECT_EQ(Polarity(static_cast<Polarity::Case>(raw)).description(), "");
  }
}

TEST(IonTypeTest, OrderingsDifferFromRawValueOrder) {
  // allCases lists anion before cation although cation has the lower raw value, while orderedCases
  // puts cation first. For Polarity the two lists are equal.
  EXPECT_EQ(IonType::allCases(), (IonType::CaseList{IonType::anion, IonType::cation, IonType::undefined}));
  EXPECT_EQ(IonType::orderedCases(), (IonType::CaseList{IonType::cation, IonType::anion, IonType::undefined}));
  EXPECT_EQ(Polarity::allCases(), (Polarity::CaseList{Polarity::positive, Polarity::negative, Polarity::dual}));
  EXPECT_EQ(Polarity::orderedCases(), Polarity::allCases());
  // One list made once and shared, not a new list per call.
  static_assert(std::is_same_v<decltype(IonType::orderedCases()), const IonType::CaseList&>);
  static_assert(std::is_same_v<decltype(Polarity::orderedCases()), const Polarity::CaseList&>);
}

TEST(IonTypeTest, IdentityEqualityAndHashing) {
  const IonType anion = IonType::anion;
  // id() gives back a value equal to the case itself, and a case rebuilt from its raw value hashes
  // the same as the original.
  EXPECT_EQ(anion.id(), anion);
  EXPECT_NE(anion, IonType(IonType::cation));
  EXPECT_EQ(std::hash<IonType>()(anion), std::hash<IonType>()(*IonType::fromRawValue(1)));
  // Three entries from Polarity's three cases means no two cases compare equal.
  const std::unordered_set<Polarity> seen(Polarity::allCases().begin(), Polarity::allCases().end());
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.contains(Polarity::dual));
  // The two enumerations do not compare with one another.
  static_assert(!std::equality_comparable_with<IonType, Polarity>);
}

using Foundation::DecodingError;

// Turns the JSON text into bytes and decodes a T; a DecodingError thrown by the decoder passes
// through to the caller.
template <class T>
T decoded(std::string_view json) {
  return Foundation::JSONDecoder().decode<T>(Foundation::dataFromString(json));
}

TEST(IonTypeTest, StoredAsTheRawValue) {
  // Each case is written as its bare raw value, and a vector as an array of them in order.
  EXPECT_EQ(Foundation::stringView(Foundation::JSONEncoder().encode(Polarity(Polarity::dual))), "2");
  EXPECT_EQ(
      Foundation::stringView(Foundation::JSONEncoder().encode(std::vector<IonType>{IonType::anion, IonType::cation})),
      "[1,0]");
  EXPECT_EQ(decoded<Polarity>("2"), Polarity::dual);
  EXPECT_EQ(decoded<IonType>("0"), IonType::cation);
  EXPECT_EQ(decoded<std::vector<IonType>>("[2,1]"), (std::vector<IonType>{IonType::undefined, IonType::anion}));
}

TEST(IonTypeTest, RefusesStoredValuesThatAreNoCase) {
  struct Case {
    std::string_view json;
    DecodingError::Case expected;
    std::string_view description;  // empty: the coder's own text
  };
  // Out-of-range integers give dataCorrupted with a message naming the type and the value. A
  // fractional number also gives dataCorrupted. Strings, booleans and objects give typeMismatch,
  // and null gives valueNotFound.
  const Case cases[] = {
      {"7", DecodingError::Case::dataCorrupted, "Cannot initialize Polarity from invalid Int value 7"},
      {"-1", DecodingError::Case::dataCorrupted, "Cannot initialize Polarity from invalid Int value -1"},
      {"\"dual\"", DecodingError::Case::typeMismatch, ""},
      {"1.5", DecodingError::Case::dataCorrupted, ""},
      {"true", DecodingError::Case::typeMismatch, ""},
      {"{\"rawValue\": 2}", DecodingError::Case::typeMismatch, ""},
      {"null", DecodingError::Case::valueNotFound, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Reaching ADD_FAILURE means the text decoded. Any exception other than DecodingError escapes
    // the loop and fails the test.
    try {
      (void)decoded<Polarity>(c.json);
      ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.caseValue(), c.expected);
      if (!c.description.empty()) {
        EXPECT_EQ(error.context().debugDescription, c.description);
      }
    }
  }
  // The path leads to the refused element.
  try {
    (void)decoded<std::vector<IonType>>("[0,3]");
    ADD_FAILURE() << "decoded";
  } catch (const DecodingError& error) {
    // Only the second element, 3, is refused after the first decodes, and the coding path holds
    // the one entry for that element.
    EXPECT_EQ(error.caseValue(), DecodingError::Case::dataCorrupted);
    ASSERT_EQ(error.context().codingPath.size(), 1u);
    EXPECT_EQ(error.context().debugDescription, "Cannot initialize IonType from invalid Int value 3");
  }
}

}  // namespace
