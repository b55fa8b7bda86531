/*
 * Builds an Encoder's output and carries out the shared steps its containers call. Each Encoder's
 * storage starts empty and becomes keyed, unkeyed or a single value; claim and checkSingleValue
 * refuse the changes the platform forbids with EncodingError::invalidValue at the encoder's path.
 * Nested containers under a key reuse the dictionary or array already stored there, or append a
 * new entry, once the key has passed the UTF-8 and depth checks. The box functions turn primitives
 * into CodingValue by the CodingFormat's flags: dates as numbers, data as base64, and whether
 * non-finite doubles are allowed.
 */
#include "Platform/Foundation/Coding/Encoder.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Platform/Foundation/Text/UTF8.hpp"

namespace Foundation {
namespace {

// Every refusal in this file comes through here: `value` is the name shown as the refused value,
// and the underlying error is always null.
[[noreturn]] void refuse(std::string value, const CodingPath& path, std::string description) {
  throw EncodingError::invalidValue(std::move(value), {path, std::move(description), nullptr});
}

// Text for error messages about what the storage already holds; empty, and any value outside the
// enum, fall through to "nothing".
const char* stateName(detail::EncoderStorage::State state) {
  switch (state) {
    case detail::EncoderStorage::State::keyed: return "a keyed container";
    case detail::EncoderStorage::State::unkeyed: return "an unkeyed container";
    case detail::EncoderStorage::State::single: return "a single value";
    case detail::EncoderStorage::State::empty: break;
  }
  return "nothing";
}

// Shared by nestedDictionary and nestedArray. The key is checked before the depth, so a non-UTF-8
// key is reported first. An absent key gets a new empty container appended. An entry of the wanted
// kind is shared, so writes add to it. Any other entry is refused: a keyed container asked under a
// key holding an array fails with "non-keyed container already encoded for this key".
template <class Container>
detail::Shared<Container> nested(const detail::Shared<CodingValue::Dictionary>& entries, const detail::EncodingStep& step,
                                 const char* containerName, const char* otherwise) {
  const std::string_view key = detail::checkedKey(step);
  detail::checkDepth(step, true);
  const std::size_t at = entries.position(key);
  if (at == detail::KeyIndex::none) {
    CodingValue made;
    if constexpr (std::is_same_v<Container, CodingValue::Dictionary>) {
      made = CodingValue::dictionary();
    } else {
      made = CodingValue::array();
    }
    return entries->emplace_back(std::string(key), std::move(made)).second.template share<Container>();
  }
  CodingValue* entry = &(*entries)[at].second;
  // get yields null when the entry holds a plain value or the other kind of container.
  if (entry->template get<Container>() == nullptr) {
    refuse(std::string(key), step.owned().path(),
           std::string("Attempt to re-encode into nested ") + containerName + " for key \"" + std::string(key) +
               "\" is invalid: " + otherwise + " already encoded for this key");
  }
  return entry->template share<Container>();
}

}  // namespace

UnkeyedEncodingContainer Encoder::unkeyedContainer() {
  return {claim<CodingValue::Array>(detail::EncoderStorage::State::unkeyed, "UnkeyedEncodingContainer", "unkeyed"),
          format_, path()};
}

detail::Shared<CodingValue::Dictionary> Encoder::keyedStorage() {
  return claim<CodingValue::Dictionary>(detail::EncoderStorage::State::keyed, "KeyedEncodingContainer", "keyed");
}

// The storage as a container of `kind`: made at the first ask, taken over from a single value of that kind,
// asked again; refused (where the platform stops the process) after anything else.
template <class Container>
detail::Shared<Container> Encoder::claim(detail::EncoderStorage::State kind, const char* containerName,
                                         const char* kindName) {
  // On the first ask the depth is checked as a container, and empty storage of the wanted kind is
  // made. Asking again for the same kind skips every branch and shares the same storage. A single
  // value of the same kind (an encoded vector, say) is adopted, so new entries add to it.
  auto& held = storage();
  if (held.state == detail::EncoderStorage::State::empty) {
    detail::checkDepth(step_, true);
    if constexpr (std::is_same_v<Container, CodingValue::Array>) {
      held.value = CodingValue::array();
    } else {
      held.value = CodingValue::dictionary();
    }
    held.state = kind;
  } else if (held.state == detail::EncoderStorage::State::single && held.value.get<Container>()) {
    held.state = kind;  // a container written as a single value, added to
  } else if (held.state != kind) {
    refuse(containerName, step_.path(),
           std::string("Attempt to push new ") + kindName +
               " encoding container when already previously encoded at this path (as " + stateName(held.state) + ").");
  }
  return held.value.share<Container>();
}

// The first call moves local_, and whatever it holds, into shared storage, so the container can
// outlive this encoder and still write where take() reads; later calls share that same storage.
SingleValueEncodingContainer Encoder::singleValueContainer() {
  if (!shared_) shared_ = std::make_shared<detail::EncoderStorage>(std::move(local_));
  return {shared_, format_, path()};
}

// Built from the step on first use and cached, so every container of this encoder is given the
// same path.
const detail::EncodingPath& Encoder::path() {
  if (!path_) path_ = step_.owned();
  return *path_;
}

// Moves the value out, so call it once. Nothing written still counts as a container for the depth
// check, so an empty value at the innermost level fails like any other container there.
CodingValue Encoder::take() {
  auto& held = storage();
  if (held.state == detail::EncoderStorage::State::empty) {
    detail::checkDepth(step_, true);  // an empty dictionary is a container too
    return CodingValue::dictionary();
  }
  return std::move(held.value);
}

// Only the top of Encoder::encode calls this, so the path is empty.
CodingValue Encoder::takeTopLevel(const std::string& typeName) {
  if (storage().state == detail::EncoderStorage::State::empty) {
    refuse(typeName, {}, "Top-level " + typeName + " did not encode any values.");
  }
  return take();
}

namespace detail {

// __cxa_demangle allocates its result with malloc, hence std::free; if demangling fails, the
// mangled name is used as it is.
std::string encodedTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  // The name itself: no namespaces or enclosing classes, whatever template arguments name.
  const std::size_t arguments = name.find('<');
  // Searching back from the first '<' leaves namespaces inside template arguments alone:
  // "App::Model::Pass<int>" has '<' at 16 and "::" at 10, which leaves "Pass<int>". With no '<'
  // the whole name is searched.
  const std::size_t scope = name.rfind("::", arguments);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

void checkDepth(const EncodingStep& step, bool container) {
  // With maximumDepth 512, a container at depth 511 passes and one at 512 fails, while a plain
  // value at 512 still passes (512 < 513).
  if (step.depth() < Encoder::maximumDepth + (container ? 0 : 1)) [[likely]] return;
  refuse("container", step.path(),
         "Unable to encode a value nested more than " + std::to_string(Encoder::maximumDepth) + " levels deep.");
}

std::string_view checkedKey(const EncodingStep& step) {
  if (!isValidUTF8(step.text)) [[unlikely]] {
    refuse("key", step.path(), "Unable to encode a key that is not UTF-8.");
  }
  // The view points into the step's text and lasts only as long as the step.
  return step.text;
}

// A key written again keeps its first position, so no dictionary ever holds a key twice.
void assignEntry(const Shared<CodingValue::Dictionary>& entries, std::string_view key, CodingValue value) {
  const std::size_t at = entries.position(key);
  if (at == KeyIndex::none) {
    entries->emplace_back(std::string(key), std::move(value));
  } else {
    (*entries)[at].second = std::move(value);
  }
}

Shared<CodingValue::Dictionary> nestedDictionary(const Shared<CodingValue::Dictionary>& entries,
                                                 const EncodingStep& step) {
  // The c_str of this local name stays valid through the nested call, which uses it only in the
  // error message.
  const std::string name = "KeyedEncodingContainer<" + std::string(step.typeName) + ">";
  return nested<CodingValue::Dictionary>(entries, step, name.c_str(), "non-keyed container");
}

Shared<CodingValue::Array> nestedArray(const Shared<CodingValue::Dictionary>& entries, const EncodingStep& step) {
  return nested<CodingValue::Array>(entries, step, "UnkeyedEncodingContainer", "keyed container/value");
}

Shared<CodingValue::Dictionary> appendedDictionary(CodingValue::Array& elements, const EncodingStep& step) {
  // Depth is checked before appending, so a refused container leaves the array unchanged.
  checkDepth(step, true);
  return elements.emplace_back(CodingValue::dictionary()).share<CodingValue::Dictionary>();
}

Shared<CodingValue::Array> appendedArray(CodingValue::Array& elements, const EncodingStep& step) {
  checkDepth(step, true);
  return elements.emplace_back(CodingValue::array()).share<CodingValue::Array>();
}

void checkSingleValue(const EncoderStorage& storage, const EncodingPath& path) {
  // Empty and single are both allowed, which is why a single value written again keeps the last.
  if (storage.state == EncoderStorage::State::empty || storage.state == EncoderStorage::State::single) return;
  refuse("SingleValueEncodingContainer", path.path(),
         std::string("Attempt to encode value through single value container when previously value already encoded "
                     "(as ") +
             stateName(storage.state) + ").");
}

void storeSingleValue(EncoderStorage& storage, CodingValue value, const EncodingPath& path) {
  checkSingleValue(storage, path);  // again: the value's own encoding may have asked for a container
  storage.value = std::move(value);
  storage.state = EncoderStorage::State::single;
}

void refuseNonFinite(double value, const CodingFormat& format, const EncodingStep& step) {
  // numberText gives the platform's spelling ("nan", "inf"), used both as the refused value and in
  // "Unable to encode Double.nan directly in JSON.".
  const std::string text = numberText(value);
  refuse(text, step.path(), "Unable to encode Double." + text + " directly in " + std::string(format.formatName) + ".");
}

CodingValue boxDate(Date value, const CodingFormat& format, const EncodingStep& step) {
  // Seconds since the reference date go through boxDouble, so a non-finite interval meets the same
  // check as any double.
  if (format.datesAsNumbers) return boxDouble(value.timeIntervalSinceReferenceDate(), format, step);
  return CodingValue::date(value);
}

CodingValue boxString(const std::string& value, const EncodingStep& step) {
  if (!isValidUTF8(value)) [[unlikely]] {
    refuse("string", step.path(), "Unable to encode a string that is not UTF-8.");
  }
  return CodingValue::string(value);
}

CodingValue boxData(const Data& value, const CodingFormat& format) {
  if (!format.dataAsBase64) return CodingValue::data(value);
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four characters for each started group of three bytes: 4 bytes reserve (6/3)*4 = 8.
  text.reserve((value.size() + 2) / 3 * 4);
  std::size_t index = 0;
  for (; index + 3 <= value.size(); index += 3) {
    // Three bytes packed into 24 bits and cut into four 6-bit alphabet indices.
    const std::uint32_t group = (std::uint32_t{value[index]} << 16) | (std::uint32_t{value[index + 1]} << 8) | value[index + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += alphabet[(group >> shift) & 0x3F];
  }
  // The remainder is 1 or 2 bytes. One byte 0xFF gives group 0xFF0000 and indices 63 and 48, so
  // "/w==". Two bytes give three characters and one '='.
  if (const std::size_t left = value.size() - index; left > 0) {
    const std::uint32_t group = (std::uint32_t{value[index]} << 16) | (left == 2 ? std::uint32_t{value[index + 1]} << 8 : 0);
    text += alphabet[(group >> 18) & 0x3F];
    text += alphabet[(group >> 12) & 0x3F];
    text += left == 2 ? alphabet[(group >> 6) & 0x3F] : '=';
    text += '=';
  }
  return CodingValue::string(std::move(text));
}

}  // namespace detail
}  // namespace Foundation
