#include "Platform/Foundation/Coding/CodingValue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Foundation {
namespace {

bool isContainer(const CodingValue& value) noexcept {
  return value.kind() == CodingValue::Kind::array || value.kind() == CodingValue::Kind::dictionary;
}

}  // namespace

void CodingValue::releaseNested() noexcept {
  // The containers right below a node go to a list before the node is freed; each is then freed the
  // same way, so every node freed has no container below it left, and nothing recurses. A cell that a
  // container still writes into stays whole: it is that container's to free.
  std::vector<CodingValue> pending;
  const auto takeChildren = [&pending](CodingValue& node) {
    const auto take = [&pending](CodingValue& child) {
      if (isContainer(child)) pending.push_back(std::exchange(child, CodingValue()));
    };
    if (auto* box = std::get_if<Boxed<Array>>(&node.storage_); box && box->unique()) {
      for (CodingValue& element : **box) take(element);
    } else if (auto* entries = std::get_if<Boxed<Dictionary>>(&node.storage_); entries && entries->unique()) {
      for (auto& entry : **entries) take(entry.second);
    }
  };
  try {
    takeChildren(*this);
    while (!pending.empty()) {
      CodingValue last = std::move(pending.back());
      pending.pop_back();
      takeChildren(last);
    }
  } catch (...) {
    // Out of memory for the list: what is left is freed the usual way.
  }
}

const CodingValue* CodingValue::find(std::string_view key) const noexcept {
  const auto* entries = get<Dictionary>();
  return entries ? Foundation::find(*entries, key) : nullptr;
}

const CodingValue* find(const CodingValue::Dictionary& dictionary, std::string_view key) noexcept {
  for (const auto& [name, value] : dictionary) {
    if (name == key) return &value;
  }
  return nullptr;
}

CodingValue& insertOrAssign(CodingValue::Dictionary& dictionary, std::string_view key, CodingValue value) {
  for (auto& [name, existing] : dictionary) {
    if (name == key) return existing = std::move(value);
  }
  return dictionary.emplace_back(std::string(key), std::move(value)).second;
}

void appendNumberText(std::string& text, double value) {
  char buffer[64];
  char* end = buffer;
  if (std::isnan(value)) {
    text += "nan";
    return;
  }
  if (std::isinf(value)) {
    text += value < 0 ? "-inf" : "inf";
    return;
  }
  // The shortest digits that read back, laid out plainly from 1e-4 up to 2^53 (an integral value
  // without a fraction), with an exponent of a sign and at least two digits outside that range; both
  // are what std::to_chars writes when told the layout.
  constexpr double twoToThe53 = 9007199254740992.0;
  const double magnitude = std::fabs(value);
  if (value == 0) {
    end = std::signbit(value) ? std::copy_n("-0", 2, buffer) : std::copy_n("0", 1, buffer);
  } else if (magnitude >= 1e-4 && magnitude <= twoToThe53) {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  }
  text.append(buffer, end);
}

std::string numberText(double value) {
  std::string text;
  appendNumberText(text, value);
  return text;
}

}  // namespace Foundation
