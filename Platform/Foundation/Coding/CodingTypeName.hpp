#pragma once
// CodingTypeName: how coding errors name a type. Messages use the short name ("Expected to decode
// Int but found a string instead."); descriptions print the qualified one ("Swift.Int"). The coders
// know the names of the types they read themselves; a type that throws an error of its own names
// itself, e.g. {"ActivityType", "TeskActivities.ActivityType"}.

#include <string>

namespace Foundation {

struct CodingTypeName {
  std::string name;
  std::string qualifiedName;

  friend bool operator==(const CodingTypeName&, const CodingTypeName&) = default;
};

}  // namespace Foundation
