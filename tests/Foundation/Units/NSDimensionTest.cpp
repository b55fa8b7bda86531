/*
 * Tests NSDimension units. Predefined units are single shared objects, even when several threads
 * fetch one first, and their symbols use the micro sign. The tests also cover conversion between
 * predefined units, equality by symbol and converter, which units carry a formatter identifier,
 * and the class as the dimension. The archiving tests round-trip units through NSKeyedArchiver and
 * NSKeyedUnarchiver, and read an archive through hand-made class records to check the keys and
 * class names written. They also feed in forged records to sort the damage that gives no unit from
 * the damage that throws NSCoderError.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/Units/NSDimension.hpp"
#include "Platform/Foundation/Units/NSUnitAngle.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCurrent.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/Units/NSUnitEnergy.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"
#include "Platform/Foundation/Units/NSUnitPower.hpp"
#include "Platform/Foundation/Units/NSUnitPressure.hpp"
#include "Platform/Foundation/Units/NSUnitSpeed.hpp"
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

namespace {

using namespace Foundation;

// Builds the converter for a caller-made unit, where the base value is value × coefficient +
// constant.
std::shared_ptr<const NSUnitConverterLinear> linear(double coefficient, double constant = 0) {
  return std::make_shared<const NSUnitConverterLinear>(coefficient, constant);
}

TEST(NSDimensionTest, PredefinedUnitsAreSharedObjects) {
  EXPECT_EQ(NSUnitLength::meters(), NSUnitLength::meters());
  EXPECT_EQ(NSUnitLength::baseUnit(), NSUnitLength::meters());
  EXPECT_EQ(NSUnitPressure::baseUnit(), NSUnitPressure::newtonsPerMetersSquared());

  // Eight threads fetch picograms at once, so they can race on its first creation, and every
  // thread must still get the object a later fetch returns.
  std::vector<const NSUnitMass*> seen(8);
  std::vector<std::thread> readers;
  for (auto& slot : seen) {
    // Each thread writes only its own slot, and all threads are joined before the slots are read.
    readers.emplace_back([&slot] { slot = NSUnitMass::picograms().get(); });
  }
  for (auto& reader : readers) {
    reader.join();
  }
  for (const auto* unit : seen) {
    EXPECT_EQ(unit, NSUnitMass::picograms().get());
  }
}

// Units with a prefix a formatter must tell apart by their symbols' code points.
TEST(NSDimensionTest, MicroUnitsUseTheMicroSign) {
  // U+00B5 is the micro sign, not the Greek small mu U+03BC, which looks the same but is a
  // different code point.
  EXPECT_EQ(NSUnitDuration::microseconds()->symbol(), "\u00B5s");
  EXPECT_EQ(NSUnitMass::micrograms()->symbol(), "\u00B5g");
  EXPECT_EQ(NSUnitLength::micrometers()->symbol(), "\u00B5m");
  EXPECT_EQ(NSUnitElectricPotentialDifference::microvolts()->symbol(), "\u00B5V");
  // The pressure base unit's symbol uses U+00B2, superscript two, which a formatter must match by
  // code point in the same way.
  EXPECT_EQ(NSUnitPressure::newtonsPerMetersSquared()->symbol(), "N/m\u00B2");
}

TEST(NSDimensionTest, ConvertsBetweenPredefinedUnits) {
  struct Case {
    const char* name;
    double value;
    const NSDimension& from;
    const NSDimension& to;
    double expected;
  };
  // Worked cases: 1.5 hr × 3600 is 5400 s. 90000 ms is 90 s, which is 1.5 min. 1 kWh is 3.6e6 J,
  // which is 3600 kJ. 2 MV is 2e6 V, which is 2e9 mV.
  const Case cases[] = {
      {"hr -> s", 1.5, *NSUnitDuration::hours(), *NSUnitDuration::seconds(), 5400},
      {"ms -> min", 90000, *NSUnitDuration::milliseconds(), *NSUnitDuration::minutes(), 1.5},
      {"kWh -> kJ", 1, *NSUnitEnergy::kilowattHours(), *NSUnitEnergy::kilojoules(), 3600},
      {"MV -> mV", 2, *NSUnitElectricPotentialDifference::megavolts(), *NSUnitElectricPotentialDifference::millivolts(),
       2e9},
      {"µA -> mA", 250, *NSUnitElectricCurrent::microamperes(), *NSUnitElectricCurrent::milliamperes(), 0.25},
      {"ng -> mg", 5000, *NSUnitMass::nanograms(), *NSUnitMass::milligrams(), 0.005},
      {"GPa -> MPa", 1.5, *NSUnitPressure::gigapascals(), *NSUnitPressure::megapascals(), 1500},
      {"nm -> µm", 1500, *NSUnitLength::nanometers(), *NSUnitLength::micrometers(), 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ allows for rounding in the step into the base unit and the step out of it.
    EXPECT_DOUBLE_EQ(detail::convert(c.value, c.from, c.to), c.expected);
  }
}

TEST(NSDimensionTest, EqualityIsSymbolAndConverter) {
  // A caller-made unit that equals the predefined meters, though it is a separate object.
  const NSUnitLength meters("m", linear(1));
  EXPECT_TRUE(meters.isEqual(*NSUnitLength::meters()));
  // Only the constant differs, and that is enough to make the units unequal.
  EXPECT_FALSE(meters.isEqual(NSUnitLength("m", linear(1, 1))));
  // Only the symbol differs, with the same converter.
  EXPECT_FALSE(meters.isEqual(NSUnitLength("metre", linear(1))));
  // A plain unit is equal to any unit of its symbol; a dimension unit only to dimension units.
  EXPECT_TRUE(NSUnit("m").isEqual(meters));
  EXPECT_FALSE(meters.isEqual(NSUnit("m")));
}

TEST(NSDimensionTest, OnlyPredefinedUnitsCarryAFormatterIdentifier) {
  EXPECT_EQ(NSUnitSpeed::metersPerSecond()->measureUnitIdentifier(), "meter-per-second");
  EXPECT_EQ(NSUnitEnergy::kilowattHours()->measureUnitIdentifier(), "kilowatt-hour");
  EXPECT_EQ(NSUnitAngle::degrees()->measureUnitIdentifier(), "degree");
  // Not every predefined unit has an identifier: coulombs expects an empty one.
  EXPECT_EQ(NSUnitElectricCharge::coulombs()->measureUnitIdentifier(), "");
  // The same symbol and converter, made by a caller: a custom unit for the formatter.
  EXPECT_EQ(NSUnitPower("W", linear(1)).measureUnitIdentifier(), "");
}

TEST(NSDimensionTest, DimensionsAreTheirClasses) {
  // A made-up length unit with any coefficient shares the dimension of meters, because both are
  // NSUnitLength, while meters per second is another class.
  EXPECT_TRUE(NSUnitLength::meters()->isSameDimension(NSUnitLength("RJ", linear(71398000))));
  EXPECT_FALSE(NSUnitLength::meters()->isSameDimension(*NSUnitSpeed::metersPerSecond()));
}

// Archiving. A forged object writes what a test wants under the class name it claims.
class Forgery final : public NSSecureCoding {
 public:
  // The class record gives the claimed name and then NSObject as its class chain, with an empty
  // decoding function, so a forgery can be written but is never read back as itself.
  Forgery(std::string className, std::function<void(NSCoder&)> write)
      : codingClass_{className, {className, "NSObject"}, {}}, write_(std::move(write)) {}
  // The archiver takes the class name from this record, so the forgery is written as whatever
  // class it claims to be.
  const NSCodingClass& classForKeyedArchiver() const override { return codingClass_; }
  void encodeWithCoder(NSCoder& coder) const override { write_(coder); }

 private:
  // Built once in the constructor and handed to the archiver by reference.
  NSCodingClass codingClass_;
  // Writes the keys of the record; each case supplies its own.
  std::function<void(NSCoder&)> write_;
};

Data archived(const NSSecureCoding& object) { return NSKeyedArchiver::archivedDataWithRootObject(object, true); }

// Allows only NSUnitLength's class record, so a root of another class throws NSCoderError, as the
// refusal test shows.
std::shared_ptr<const NSUnitLength> unarchivedLength(const Data& data) {
  return NSKeyedUnarchiver::unarchivedObjectOfClass<NSUnitLength>(NSUnitLength::codingClass(), data);
}

TEST(NSDimensionArchivingTest, KeepsClassSymbolAndConverter) {
  const auto celsius = std::make_shared<const NSUnitTemperature>("°C", linear(1, 273.15));
  // Decoding must rebuild an NSUnitTemperature rather than a bare NSDimension, and a linear
  // converter with the same coefficient and constant.
  const auto back = NSKeyedUnarchiver::unarchivedObjectOfClass<NSUnitTemperature>(NSUnitTemperature::codingClass(),
                                                                                  archived(*celsius));
  ASSERT_NE(back, nullptr);
  const auto& object = *back;
  EXPECT_EQ(typeid(object), typeid(NSUnitTemperature));
  EXPECT_TRUE(back->isEqual(*celsius));
  // A dynamic_cast to a reference throws std::bad_cast if the converter is of another type, and
  // that would fail the test.
  const auto& converter = dynamic_cast<const NSUnitConverterLinear&>(back->converter());
  EXPECT_EQ(converter.coefficient(), 1);
  EXPECT_EQ(converter.constant(), 273.15);
  // A new object: equal, not the shared one, and a custom unit for the formatter.
  const auto meters = unarchivedLength(archived(*NSUnitLength::meters()));
  ASSERT_NE(meters, nullptr);
  EXPECT_TRUE(meters->isEqual(*NSUnitLength::meters()));
  EXPECT_NE(meters, NSUnitLength::meters());
  EXPECT_EQ(meters->measureUnitIdentifier(), "");
}

TEST(NSDimensionArchivingTest, WritesThePlatformKeysAndClassNames) {
  // Read back through a class record of our own, as another reader of the archive would.
  std::string symbol;
  double coefficient = 0;
  // Starts at -1 rather than the expected 0, so the check below fails if the probe never runs.
  double constant = -1;
  std::vector<std::string> converterClasses;
  // A probe record that takes the archived converter under the name NSUnitConverterLinear. It
  // records the two doubles and returns a new converter so that decoding can go on.
  const NSCodingClass converterProbe{
      "NSUnitConverterLinear", {}, [&](NSCoder& coder) {
        coefficient = coder.decodeDoubleForKey("NS.coefficient");
        constant = coder.decodeDoubleForKey("NS.constant");
        return std::shared_ptr<const NSSecureCoding>(std::make_shared<const NSUnitConverterLinear>(1));
      }};
  // Reads NS.symbol and decodes NS.converter allowing only the converter probe. Its return value
  // becomes the root, so the root is non-null only when the converter decoded.
  const NSCodingClass unitProbe{"NSUnitLength", {}, [&](NSCoder& coder) {
                                  symbol = coder.decodeStringForKey("NS.symbol").value_or("");
                                  return coder.decodeObjectOfClasses({&converterProbe}, "NS.converter");
                                }};
  const NSCodingClass* const allowed[] = {&unitProbe};
  // Kilometers is archived under NSUnitLength with symbol "km" and a linear converter of
  // coefficient 1000 and constant 0.
  EXPECT_NE(NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, archived(*NSUnitLength::kilometers())), nullptr);
  EXPECT_EQ(symbol, "km");
  EXPECT_EQ(coefficient, 1000);
  EXPECT_EQ(constant, 0);
  // The class chain is written with each record, most derived first and ending in NSObject.
  EXPECT_EQ(NSUnitLength::codingClass().classes,
            (std::vector<std::string>{"NSUnitLength", "NSDimension", "NSUnit", "NSObject"}));
  EXPECT_EQ(NSUnitConverterLinear::codingClass().classes,
            (std::vector<std::string>{"NSUnitConverterLinear", "NSUnitConverter", "NSObject"}));
}

TEST(NSDimensionArchivingTest, RefusesOtherClassesAndDamagedRecords) {
  // A length archive read with only NSUnitMass allowed throws, rather than giving null.
  EXPECT_THROW((void)NSKeyedUnarchiver::unarchivedObjectOfClass<NSUnitMass>(NSUnitMass::codingClass(),
                                                                            archived(*NSUnitLength::meters())),
               NSCoderError);

  const auto linearConverter = linear(1000);
  // The reciprocal forgery claims a converter class that no allowed record names, and
  // noCoefficient writes only the constant.
  const Forgery reciprocal("NSUnitConverterReciprocal", [](NSCoder& coder) { coder.encodeDouble(2, "NS.reciprocal"); });
  const Forgery noCoefficient("NSUnitConverterLinear", [](NSCoder& coder) { coder.encodeDouble(5, "NS.constant"); });
  struct Case {
    const char* name;
    Forgery record;
    bool throws;  // else: decodes to no unit
  };
  // Missing keys, a null converter or a converter without its coefficient decode to no unit. A key
  // holding the wrong type, or a converter of a class not allowed, throws.
  const Case cases[] = {
      {"no symbol",
       Forgery("NSUnitLength", [&](NSCoder& coder) { coder.encodeObject(linearConverter.get(), "NS.converter"); }),
       false},
      {"no converter", Forgery("NSUnitLength", [](NSCoder& coder) { coder.encodeString("km", "NS.symbol"); }), false},
      {"null converter",
       Forgery("NSUnitLength",
               [](NSCoder& coder) {
                 coder.encodeString("km", "NS.symbol");
                 coder.encodeObject(nullptr, "NS.converter");
               }),
       false},
      {"converter without coefficient",
       Forgery("NSUnitLength",
               [&](NSCoder& coder) {
                 coder.encodeString("km", "NS.symbol");
                 coder.encodeObject(&noCoefficient, "NS.converter");
               }),
       false},
      {"symbol not a string",
       Forgery("NSUnitLength",
               [&](NSCoder& coder) {
                 coder.encodeDouble(3, "NS.symbol");
                 coder.encodeObject(linearConverter.get(), "NS.converter");
               }),
       true},
      {"converter of a class not allowed",
       Forgery("NSUnitLength",
               [&](NSCoder& coder) {
                 coder.encodeString("km", "NS.symbol");
                 coder.encodeObject(&reciprocal, "NS.converter");
               }),
       true},
      {"coefficient not a number",
       Forgery("NSUnitLength",
               [&](NSCoder& coder) {
                 coder.encodeString("km", "NS.symbol");
                 const Forgery wrong("NSUnitConverterLinear",
                                     [](NSCoder& inner) { inner.encodeString("1000", "NS.coefficient"); });
                 coder.encodeObject(&wrong, "NS.converter");
               }),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each forged record goes through the real archiver, so the archive itself is well formed and
    // only its content is wrong.
    const Data data = archived(c.record);
    if (c.throws) {
      EXPECT_THROW((void)unarchivedLength(data), NSCoderError);
    } else {
      EXPECT_EQ(unarchivedLength(data), nullptr);
    }
  }

  Data truncated = archived(*NSUnitLength::meters());
  // Half an archive cannot be parsed, and it must throw rather than give null.
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW((void)unarchivedLength(truncated), NSCoderError);
}

}  // namespace
