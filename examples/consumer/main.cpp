// Reads a schedule, names a palette colour and writes a mass, through the installed libraries; prints
// each result and exits non-zero when one is not what the libraries are known to give.

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "CustomUnits/Formatters/MassMeasurementFormatter.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "ScheduleModel/Activities.hpp"
#include "Support/Color.hpp"

namespace {

bool check(std::string_view what, const std::string& got, std::string_view expected) {
  std::cout << what << ": " << got << '\n';
  if (got == expected) return true;
  std::cerr << "consumer: " << what << " is \"" << got << "\", expected \"" << expected << "\"\n";
  return false;
}

}  // namespace

int main() {
  constexpr std::string_view schedule =
      R"({"created":0,"version":1,"activities":[{"date":9000,"duration":60,"name":"Orbit insertion",)"
      R"("type":{"missionMilestone":{}}}]})";
  const auto activities = Foundation::JSONDecoder().decode<TeskActivities::Activities>(
      Foundation::dataFromString(schedule));

  CustomUnits::MassMeasurementFormatter formatter;
  const auto mass = formatter.string(
      Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms()));

  bool good = check("next activity", activities.activities().at(0).name, "Orbit insertion");
  good &= check("colour", std::string(Support::Color::acidGreen(1).description()), "acidGreen");
  good &= check("mass", mass, "500g");
  return good ? EXIT_SUCCESS : EXIT_FAILURE;
}
