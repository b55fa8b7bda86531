#pragma once
// The project's palette data (Support/palette.csv), read the plain way, so that tests can hold the
// compiled table and the constructors against the file they were generated from.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace PaletteData {

struct Row {
  std::string index;  // empty for the rows that only the NSColor constructors use
  std::string name;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

inline std::filesystem::path path() {
  return std::filesystem::path(TESK_TEST_DATA).parent_path().parent_path() / "Support" / "palette.csv";
}

inline std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) {
    fields.push_back(field);
  }
  return fields;
}

// rows: every row after the header, in file order.
inline std::vector<Row> rows() {
  std::ifstream file(path());
  if (!file) {
    throw std::runtime_error("cannot open " + path().string());
  }
  std::vector<Row> result;
  std::string line;
  std::getline(file, line);  // the header
  while (std::getline(file, line)) {
    const auto fields = split(line);
    if (fields.size() != 6) {
      throw std::runtime_error("malformed palette row: " + line);
    }
    const auto byte = [](const std::string& text) { return static_cast<std::uint8_t>(std::stoi(text)); };
    result.push_back({fields[0], fields[1], byte(fields[3]), byte(fields[4]), byte(fields[5])});
  }
  return result;
}

}  // namespace PaletteData
