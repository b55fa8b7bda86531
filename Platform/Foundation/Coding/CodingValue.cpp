#include "Platform/Foundation/Coding/CodingValue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Foundation {
namespace {

// An empty container of the kind of the container `source`, with room for all its children: those
// added then never move, so the copy may point at them while it fills them.
CodingValue emptyLike(const CodingValue& source) {
  if (const auto* elements = source.get<CodingValue::Array>()) {
    CodingValue::Array room;
    room.reserve(elements->size());
    return CodingValue::array(std::move(room));
  }
  CodingValue::Dictionary room;
  room.reserve(source.get<CodingValue::Dictionary>()->size());
  return CodingValue::dictionary(std::move(room));
}

}  // namespace

void CodingValue::releaseNested() noexcept {
  // The containers right below a node go to a list before the node is freed; each is then freed the
  // same way, so every node freed has no container below it left, and nothing recurses. A cell that a
  // container still writes into stays whole: it is that container's to free.
  std::vector<CodingValue> pending;
  const auto takeChildren = [&pending](CodingValue& node) {
    const auto take = [&pending](CodingValue& child) {
      if (child.isContainer()) pending.push_back(std::exchange(child, CodingValue()));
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

void CodingValue::copyTree(const CodingValue& source) {
  // Each container is made empty, with room for its children, and filled from a list of those still to
  // fill: the children that are not containers are copied as they are met, the containers made empty
  // and listed. The copy is built in a node of its own, so that when a copy throws, what was built is
  // freed the usual way, without recursion.
  CodingValue copy = emptyLike(source);
  std::vector<std::pair<const CodingValue*, CodingValue*>> pending{{&source, &copy}};
  while (!pending.empty()) {
    const auto [from, into] = pending.back();
    pending.pop_back();
    if (const auto* elements = from->get<Array>()) {
      Array& made = *into->get<Array>();
      for (const CodingValue& element : *elements) {
        if (!element.isContainer()) {
          made.push_back(element);
        } else {
          made.push_back(emptyLike(element));
          pending.emplace_back(&element, &made.back());
        }
      }
    } else {
      Dictionary& made = *into->get<Dictionary>();
      for (const auto& [key, value] : *from->get<Dictionary>()) {
        if (!value.isContainer()) {
          made.emplace_back(key, value);
        } else {
          made.emplace_back(key, emptyLike(value));
          pending.emplace_back(&value, &made.back().second);
        }
      }
    }
  }
  storage_.swap(copy.storage_);
}

bool CodingValue::sameTrees(const CodingValue& left, const CodingValue& right) {
  // Pairs of containers of one kind still to compare; everything else is compared as it is met.
  std::vector<std::pair<const CodingValue*, const CodingValue*>> pending{{&left, &right}};
  const auto same = [&pending](const CodingValue& one, const CodingValue& other) {
    if (one.storage_.index() != other.storage_.index()) return false;
    if (!one.isContainer()) return one.storage_ == other.storage_;
    pending.emplace_back(&one, &other);
    return true;
  };
  while (!pending.empty()) {
    const auto [one, other] = pending.back();
    pending.pop_back();
    if (const auto* elements = one->get<Array>()) {
      const Array& others = *other->get<Array>();
      if (elements->size() != others.size()) return false;
      for (std::size_t index = 0; index < others.size(); ++index) {
        if (!same((*elements)[index], others[index])) return false;
      }
    } else {
      const Dictionary& entries = *one->get<Dictionary>();
      const Dictionary& others = *other->get<Dictionary>();
      if (entries.size() != others.size()) return false;
      for (std::size_t index = 0; index < others.size(); ++index) {
        if (entries[index].first != others[index].first || !same(entries[index].second, others[index].second)) {
          return false;
        }
      }
    }
  }
  return true;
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
