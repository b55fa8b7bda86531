// The whole-process floors of a timeline request: a program that uses simdjson alone, run afresh on the
// schedule file, as a user would write it.
//
//   simdjson_schedule parse FILE     reads the file and parses it
//   simdjson_schedule structs FILE   the same, and copies the schedule out into plain structs
//
// It writes the number of activities, so that the work cannot be left out.

#include <simdjson.h>

#include <cstdio>
#include <string_view>

#include "bench/PlainSchedule.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[1]) != "parse" && std::string_view(argv[1]) != "structs")) {
    std::fprintf(stderr, "usage: simdjson_schedule parse|structs FILE\n");
    return 2;
  }
  simdjson::padded_string json;
  if (const auto error = simdjson::padded_string::load(argv[2]).get(json)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], simdjson::error_message(error));
    return 1;
  }
  simdjson::dom::parser parser;
  simdjson::dom::object top;
  if (const auto error = parser.parse(json).get_object().get(top)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], simdjson::error_message(error));
    return 1;
  }
  const std::size_t activities = std::string_view(argv[1]) == "structs" ? Bench::copyOut(top).activities.size()
                                                                         : top["activities"].get_array().size();
  std::printf("%zu\n", activities);
  return 0;
}
