// The shared decoder's containers at their limits and at scale, read every way a decode may go: from a
// JSON text as the parser goes, from the text's value tree, and from the same tree written as a binary
// and as an XML property list. Each way must give the same outcome.

#include "Platform/Foundation/Coding/Decoder.hpp"

#include <cstdlib>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

#include "Helpers/CPUTime.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::CodingValue;
using Foundation::Data;
using Foundation::Decoder;
using Foundation::DecodingError;

enum class Reading { jsonText, jsonTree, binaryList, xmlList };
constexpr Reading everyReading[] = {Reading::jsonText, Reading::jsonTree, Reading::binaryList, Reading::xmlList};
const char* name(Reading reading) {
  switch (reading) {
    case Reading::jsonText: return "JSON text";
    case Reading::jsonTree: return "JSON tree";
    case Reading::binaryList: return "binary list";
    case Reading::xmlList: break;
  }
  return "XML list";
}

// An XML property list of a tree of the kinds the rows hold.
void writeXML(const CodingValue& value, std::string& out) {
  if (value.isNull()) {
    out += "<string>$null</string>";
  } else if (const auto* integer = value.get<std::int64_t>()) {
    out += "<integer>" + std::to_string(*integer) + "</integer>";
  } else if (const auto* text = value.get<std::string>()) {
    out += "<string>" + *text + "</string>";
  } else if (const auto* elements = value.get<CodingValue::Array>()) {
    out += "<array>";
    for (const auto& element : *elements) writeXML(element, out);
    out += "</array>";
  } else {
    out += "<dict>";
    for (const auto& [key, entry] : *value.get<CodingValue::Dictionary>()) {
      out += "<key>" + key + "</key>";
      writeXML(entry, out);
    }
    out += "</dict>";
  }
}

// The same as JSON, for trees deeper than the encoders write.
void writeJSON(const CodingValue& value, std::string& out) {
  if (value.isNull()) {
    out += "null";
  } else if (const auto* integer = value.get<std::int64_t>()) {
    out += std::to_string(*integer);
  } else if (const auto* text = value.get<std::string>()) {
    out += '"' + *text + '"';
  } else if (const auto* elements = value.get<CodingValue::Array>()) {
    out += '[';
    for (const auto& element : *elements) {
      if (&element != elements->data()) out += ',';
      writeJSON(element, out);
    }
    out += ']';
  } else {
    out += '{';
    for (const auto& [key, entry] : *value.get<CodingValue::Dictionary>()) {
      if (out.back() != '{') out += ',';
      out += '"' + key + "\":";
      writeJSON(entry, out);
    }
    out += '}';
  }
}

Data xmlListOf(const CodingValue& tree) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
  writeXML(tree, xml);
  return Foundation::dataFromString(xml + "</plist>");
}

// A binary list that libplist writes from the XML one: for trees deeper than the encoder writes.
Data binaryListOf(const CodingValue& tree) {
  const Data xml = xmlListOf(tree);
  plist_t root = nullptr;
  plist_from_xml(reinterpret_cast<const char*>(xml.data()), static_cast<std::uint32_t>(xml.size()), &root);
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  plist_free(root);
  Data binary(bytes, bytes + length);
  std::free(bytes);
  return binary;
}

// The bytes of `tree` as `reading` reads them: what the encoders write, or, for a tree nested deeper
// than they write, what a plain writer of its own makes.
Data bytesOf(const CodingValue& tree, Reading reading) {
  try {
    switch (reading) {
      case Reading::jsonText:
      case Reading::jsonTree: return Foundation::JSONEncoder::write(tree);
      case Reading::binaryList: return Foundation::PropertyListEncoder::write(tree);
      case Reading::xmlList: return xmlListOf(tree);
    }
  } catch (const Foundation::EncodingError&) {
    if (reading == Reading::binaryList) return binaryListOf(tree);
    std::string json;
    writeJSON(tree, json);
    return Foundation::dataFromString(json);
  }
  return {};
}

template <class T>
T decoded(const Data& bytes, Reading reading) {
  static const Foundation::JSONDecoder decoder;  // kept, so that timings leave out making its buffers
  switch (reading) {
    case Reading::jsonText: return decoder.decode<T>(bytes);
    case Reading::jsonTree: return Decoder::decode<T>(decoder.tree(bytes), Foundation::CodingFormat::json());
    case Reading::binaryList:
    case Reading::xmlList: break;
  }
  return Foundation::PropertyListDecoder().decode<T>(bytes);
}

// What a type wrote into `seen`, or the error the reading ended with: "too deep" for the refusal of the
// nesting, in whichever format's words.
template <class T>
std::string outcome(const Data& bytes, Reading reading) {
  try {
    return decoded<T>(bytes, reading).seen;
  } catch (const DecodingError& error) {
    const auto& reason = error.context().underlyingError;
    if (error.caseValue() == DecodingError::Case::dataCorrupted && error.context().codingPath.empty() && reason &&
        std::string_view(reason->what()) == "Too many nested arrays or dictionaries.") {
      return "too deep";
    }
    return error.context().debugDescription;
  }
}

struct Row {
  std::string name;
  std::string (*read)(const Data&, Reading);
  CodingValue tree;
  std::string expected;
};

void expectEveryReading(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    for (const Reading reading : everyReading) {
      SCOPED_TRACE(row.name + ", " + name(reading));
      EXPECT_EQ(row.read(bytesOf(row.tree, reading), reading), row.expected);
    }
  }
}

// `levels` arrays, one inside the other, around `inner` (none for an empty innermost array).
CodingValue nested(int levels, const CodingValue* inner) {
  CodingValue value = CodingValue::array();
  if (inner != nullptr) value.get<CodingValue::Array>()->push_back(*inner);
  for (int level = 1; level < levels; ++level) value = CodingValue::array({std::move(value)});
  return value;
}

// Opens every level: how many there are.
struct Levels {
  std::string seen;
  explicit Levels(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    seen = items.isAtEnd() || items.decodeNil() ? "1" : std::to_string(std::stoi(items.decode<Levels>().seen) + 1);
  }
};
// {"a": levels, "z": 0}, read in its order or "z" first.
template <bool zFirst>
struct LevelsUnderA {
  std::string seen;
  explicit LevelsUnderA(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    const auto z = [&] { return std::to_string(keys.decode<int>(AnyCodingKey(std::string("z")))); };
    if (zFirst) seen = z() + ",";
    seen += keys.decode<Levels>(AnyCodingKey(std::string("a"))).seen;
    if (!zFirst) seen += "," + z();
  }
};

TEST(DecoderTest, NestingOf512LevelsIsReadAndThe513thRefusedInEveryReadingOrder) {
  // Each shape at its hardest on either side: 512 levels with a value in the innermost (which a limit
  // that counts the value as a level refuses), and 513 with nothing in it (which one that counts only
  // containers holding something lets through).
  struct Shape {
    std::string name;
    std::string (*read)(const Data&, Reading);
    CodingValue (*make)(int levels, const CodingValue* inner);
    std::string at512;
  };
  const auto underA = [](int levels, const CodingValue* inner) {
    return CodingValue::dictionary({{"a", nested(levels - 1, inner)}, {"z", CodingValue::integer(0)}});
  };
  const Shape shapes[] = {
      {"arrays", &outcome<Levels>, &nested, "512"},
      {"arrays in an object, read in order", &outcome<LevelsUnderA<false>>, underA, "511,0"},
      {"arrays in an object, a later key first", &outcome<LevelsUnderA<true>>, underA, "0,511"},
  };
  const CodingValue null;
  for (const Shape& shape : shapes) {
    expectEveryReading({
        {shape.name + ", 512 levels around a null", shape.read, shape.make(512, &null), shape.at512},
        {shape.name + ", 513 levels, the innermost empty", shape.read, shape.make(513, nullptr), "too deep"},
    });
  }
}

TEST(DecoderTest, ATreeBuiltDeeperThanTheDecodersReadIsRefusedBeforeItIsRead) {
  // Built without copies, as a caller builds a deep tree; Levels reads itself from its own elements.
  const auto arrays = [](int levels) {
    CodingValue tree = CodingValue::array();
    for (int level = 1; level < levels; ++level) {
      CodingValue::Array elements;
      elements.push_back(std::move(tree));
      tree = CodingValue::array(std::move(elements));
    }
    return tree;
  };
  const Foundation::CodingFormat& json = Foundation::CodingFormat::json();
  EXPECT_EQ(Decoder::decode<Levels>(arrays(512), json).seen, "512");
  for (const int levels : {513, 200'000}) {
    SCOPED_TRACE(levels);
    // Under a dictionary, past a number: found wherever it lies.
    const CodingValue tree = CodingValue::dictionary({{"n", CodingValue::integer(1)}, {"a", arrays(levels - 1)}});
    for (const auto* format : {&json, &Foundation::CodingFormat::propertyList()}) {
      try {
        (void)Decoder::decode<LevelsUnderA<false>>(tree, *format);
        ADD_FAILURE() << "decoded";
      } catch (const DecodingError& error) {
        EXPECT_EQ(error.caseValue(), DecodingError::Case::dataCorrupted);
        EXPECT_TRUE(error.context().codingPath.empty());
        EXPECT_EQ(error.context().debugDescription, "Too many nested arrays or dictionaries.");
      }
    }
  }
}

// decodeIfPresent four times, then where the container stands.
struct FourTimesIfPresent {
  std::string seen;
  explicit FourTimesIfPresent(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    for (int time = 0; time < 4; ++time) {
      const auto value = items.decodeIfPresent<std::int64_t>();
      seen += (value ? std::to_string(*value) : "nil") + " ";
    }
    seen += "at " + std::to_string(items.currentIndex());
  }
};

TEST(DecoderTest, DecodeIfPresentAtTheEndOfAnUnkeyedContainerIsNil) {
  const auto list = [](std::vector<CodingValue> elements) { return CodingValue::array(std::move(elements)); };
  expectEveryReading({
      {"[1,null]", &outcome<FourTimesIfPresent>, list({CodingValue::integer(1), CodingValue::null()}),
       "1 nil nil nil at 2"},
      {"[]", &outcome<FourTimesIfPresent>, list({}), "nil nil nil nil at 0"},
      {"[null,7]", &outcome<FourTimesIfPresent>, list({CodingValue::null(), CodingValue::integer(7)}),
       "nil 7 nil nil at 2"},
  });
}

// An object read by its keys, as a dictionary of any keys is: allKeys(), then each in the order asked.
template <bool reversed, bool nestedValues>
struct ByItsKeys {
  std::string seen;
  explicit ByItsKeys(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    auto all = keys.allKeys();
    if (reversed) std::reverse(all.begin(), all.end());
    std::int64_t sum = 0;
    for (const auto& key : all) {
      if constexpr (nestedValues) {
        sum += keys.nestedContainer<AnyCodingKey>(key).decode<std::int64_t>(AnyCodingKey(std::string("v")));
      } else {
        sum += keys.decode<std::int64_t>(key);
      }
    }
    seen = std::to_string(all.size()) + " keys, sum " + std::to_string(sum);
  }
};
// The floor: the same values read as the elements of an array.
template <bool nestedValues>
struct ByItsElements {
  std::string seen;
  explicit ByItsElements(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    std::int64_t sum = 0;
    std::size_t count = 0;
    for (; !items.isAtEnd(); ++count) {
      if constexpr (nestedValues) {
        sum += items.nestedContainer<AnyCodingKey>().decode<std::int64_t>(AnyCodingKey(std::string("v")));
      } else {
        sum += items.decode<std::int64_t>();
      }
    }
    seen = std::to_string(count) + " keys, sum " + std::to_string(sum);
  }
};


// Numbers read as N by every key, or as N element by element: what was read, or where it did not fit.
template <class N>
struct NumbersByKey {
  std::string seen;
  explicit NumbersByKey(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    for (const auto& key : keys.allKeys()) seen += std::to_string(keys.decode<N>(key)) + " ";
  }
};
template <class N>
struct NumbersByElement {
  std::string seen;
  explicit NumbersByElement(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    while (!items.isAtEnd()) seen += std::to_string(items.decode<N>()) + " ";
  }
};
template <class T>
std::string numbersOrMisfit(const Data& bytes, Reading reading) {
  try {
    return decoded<T>(bytes, reading).seen;
  } catch (const DecodingError& error) {
    std::string at;
    for (const auto& key : error.context().codingPath) at += "/" + key.stringValue();
    const bool misfit = error.context().debugDescription.find("does not fit in") != std::string::npos;
    return (misfit ? "does not fit at " : "other error at ") + at;
  }
}

TEST(DecoderTest, NumbersReadWhereTheyStandStillFitTheTypeAskedFor) {
  const auto object = [](std::vector<std::int64_t> numbers) {
    CodingValue::Dictionary entries;
    for (std::size_t index = 0; index < numbers.size(); ++index)
      entries.emplace_back(std::string(1, static_cast<char>('a' + index)), CodingValue::integer(numbers[index]));
    return CodingValue::dictionary(std::move(entries));
  };
  const auto array = [](std::vector<std::int64_t> numbers) {
    CodingValue::Array elements;
    for (const auto number : numbers) elements.push_back(CodingValue::integer(number));
    return CodingValue::array(std::move(elements));
  };
  expectEveryReading({
      {"Int8 by key", &numbersOrMisfit<NumbersByKey<std::int8_t>>, object({7, -128, 127}), "7 -128 127 "},
      {"Int8 by key, too large", &numbersOrMisfit<NumbersByKey<std::int8_t>>, object({7, 128}), "does not fit at /b"},
      {"UInt32 by key, negative", &numbersOrMisfit<NumbersByKey<std::uint32_t>>, object({-1}), "does not fit at /a"},
      {"Int8 by element", &numbersOrMisfit<NumbersByElement<std::int8_t>>, array({7, -128, 127}), "7 -128 127 "},
      {"Int8 by element, too small", &numbersOrMisfit<NumbersByElement<std::int8_t>>, array({7, -129}),
       "does not fit at /Index 1"},
      {"UInt64 by element, negative", &numbersOrMisfit<NumbersByElement<std::uint64_t>>, array({-1}),
       "does not fit at /Index 0"},
  });
}

// Every key with its value, as allKeys() lists them; first, if `oneFirst`, the value under "key 30".
template <bool oneFirst>
struct KeysAndValues {
  std::string seen;
  explicit KeysAndValues(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    if (oneFirst) seen = std::to_string(keys.decode<int>(AnyCodingKey(std::string("key 30")))) + " ";
    for (const auto& key : keys.allKeys()) seen += key.stringValue() + "=" + std::to_string(keys.decode<int>(key)) + " ";
  }
};

TEST(DecoderTest, ALargeDictionaryKeepsTheFirstOfRepeatedKeys) {
  // Past 16 entries, repeats are found through an index: a key repeated among the later entries, and
  // keys of the first entries, of the 17th and of the last repeated after all of them.
  CodingValue::Dictionary written;
  CodingValue::Dictionary kept;
  const auto key = [](int index) { return "key " + std::to_string(index); };
  for (int index = 0; index < 40; ++index) {
    if (index == 20) written.emplace_back(key(3), CodingValue::integer(-1));
    written.emplace_back(key(index), CodingValue::integer(index));
    kept.emplace_back(key(index), CodingValue::integer(index));
  }
  for (const int index : {0, 15, 16, 17, 39, 0}) written.emplace_back(key(index), CodingValue::integer(-1));
  const CodingValue object = CodingValue::dictionary(std::move(written));
  for (const Reading reading : {Reading::jsonTree, Reading::binaryList, Reading::xmlList}) {
    SCOPED_TRACE(name(reading));
    const Data bytes = bytesOf(object, reading);
    const CodingValue tree =
        reading == Reading::jsonTree ? Foundation::JSONDecoder().tree(bytes) : Foundation::PropertyListDecoder::read(bytes);
    EXPECT_EQ(tree, CodingValue::dictionary(kept));
  }
  // Read by its keys, from the text too: all at once, or after one key read on the way to it.
  std::string listed;
  for (const auto& [text, value] : kept) listed += text + "=" + std::to_string(*value.get<std::int64_t>()) + " ";
  expectEveryReading({{"all keys", &outcome<KeysAndValues<false>>, object, listed},
                      {"all keys after one", &outcome<KeysAndValues<true>>, object, "30 " + listed}});
}

TEST(DecoderTest, AnObjectReadByItsKeysTakesTimeInProportionToIt) {
  // Looked up one by one, 20,000 keys took 75 times as long as as many elements, or more. (An XML list
  // is read into the same tree as a binary one.)
  constexpr int count = 20000;
  constexpr double allowed = 40;  // times the floor: far above what a reading in proportion takes
  struct Case {
    const char* name;
    std::string (*byKeys)(const Data&, Reading);
    std::string (*byElements)(const Data&, Reading);
    bool nestedValues;
  };
  const Case cases[] = {
      {"numbers, in their order", &outcome<ByItsKeys<false, false>>, &outcome<ByItsElements<false>>, false},
      {"numbers, the last first", &outcome<ByItsKeys<true, false>>, &outcome<ByItsElements<false>>, false},
      {"objects, in their order", &outcome<ByItsKeys<false, true>>, &outcome<ByItsElements<true>>, true},
      {"objects, the last first", &outcome<ByItsKeys<true, true>>, &outcome<ByItsElements<true>>, true},
  };
  for (const Case& test : cases) {
    CodingValue::Dictionary entries;
    CodingValue::Array elements;
    for (int index = 0; index < count; ++index) {
      CodingValue value = CodingValue::integer(index);
      if (test.nestedValues) value = CodingValue::dictionary({{"v", std::move(value)}});
      entries.emplace_back("key " + std::to_string(index), value);
      elements.push_back(std::move(value));
    }
    const CodingValue object = CodingValue::dictionary(std::move(entries));
    const CodingValue array = CodingValue::array(std::move(elements));
    const std::string expected = std::to_string(count) + " keys, sum " + std::to_string(std::int64_t{count} * (count - 1) / 2);
    for (const Reading reading : {Reading::jsonText, Reading::jsonTree, Reading::binaryList}) {
      SCOPED_TRACE(std::string(test.name) + ", " + name(reading));
      const Data objectBytes = bytesOf(object, reading);
      const Data arrayBytes = bytesOf(array, reading);
      EXPECT_EQ(test.byKeys(objectBytes, reading), expected);
      EXPECT_EQ(test.byElements(arrayBytes, reading), expected);
      const double byKeys = TestHelpers::bestCPUSeconds([&] { (void)test.byKeys(objectBytes, reading); });
      const double floor = TestHelpers::bestCPUSeconds([&] { (void)test.byElements(arrayBytes, reading); });
      EXPECT_LT(byKeys, allowed * floor) << byKeys << " s by the keys, " << floor << " s by the elements";
    }
  }
}

}  // namespace

namespace {

// Containers a type keeps on the heap past its decode, as nothing stops it from doing (they are made
// in place from what the decoder gives, never copied).
struct KeptContainers {
  std::unique_ptr<Foundation::KeyedDecodingContainer<AnyCodingKey>> keys;
  std::unique_ptr<Foundation::UnkeyedDecodingContainer> items;
  std::unique_ptr<Foundation::SingleValueDecodingContainer> single;
};
KeptContainers kept;

// Keeps the single value's container.
struct KeptNumber {
  int value = 0;
  explicit KeptNumber(const Decoder& decoder) {
    kept.single.reset(new Foundation::SingleValueDecodingContainer(decoder.singleValueContainer()));
    value = kept.single->decode<int>();
  }
};

// {"n": 7, "list": [1, 2], "single": 3}, read through containers it keeps, with a decode of another
// document in the middle, after which its own containers still read.
struct KeepsItsContainers {
  std::string seen;
  explicit KeepsItsContainers(const Decoder& decoder) {
    const auto key = [](const char* text) { return AnyCodingKey(std::string(text)); };
    kept.keys.reset(new Foundation::KeyedDecodingContainer<AnyCodingKey>(decoder.container<AnyCodingKey>()));
    kept.items.reset(new Foundation::UnkeyedDecodingContainer(kept.keys->nestedUnkeyedContainer(key("list"))));
    const int inner = Foundation::JSONDecoder().decode<int>(Foundation::dataFromString("40"));
    seen = std::to_string(inner + kept.keys->decode<int>(key("n"))) + "," + std::to_string(kept.items->decode<int>()) +
           "," + std::to_string(kept.keys->decode<KeptNumber>(key("single")).value);
  }
};

}  // namespace

TEST(DecoderTest, AContainerKeptPastItsDecodeThrowsAtItsNextUse) {
  const CodingValue tree = CodingValue::dictionary({{"n", CodingValue::integer(7)},
                                                    {"list", CodingValue::array({CodingValue::integer(1), CodingValue::integer(2)})},
                                                    {"single", CodingValue::integer(3)}});
  const AnyCodingKey n(std::string("n"));
  for (const Reading reading : everyReading) {
    SCOPED_TRACE(name(reading));
    const Data bytes = bytesOf(tree, reading);
    EXPECT_EQ(decoded<KeepsItsContainers>(bytes, reading).seen, "47,1,3");
    ASSERT_TRUE(kept.keys && kept.items && kept.single);
    EXPECT_THROW((void)kept.keys->decode<int>(n), std::logic_error);
    EXPECT_THROW((void)kept.keys->allKeys(), std::logic_error);
    EXPECT_THROW((void)kept.keys->contains(n), std::logic_error);
    EXPECT_THROW((void)kept.keys->codingPath(), std::logic_error);
    EXPECT_THROW((void)kept.keys->nestedUnkeyedContainer(n), std::logic_error);
    EXPECT_THROW((void)kept.items->isAtEnd(), std::logic_error);
    EXPECT_THROW((void)kept.items->decode<int>(), std::logic_error);
    EXPECT_THROW((void)kept.items->count(), std::logic_error);
    EXPECT_THROW((void)kept.single->decode<int>(), std::logic_error);
    EXPECT_THROW((void)kept.single->decodeNil(), std::logic_error);
    kept = {};  // the containers go without touching what their decode read
    // The decoders read on as before.
    EXPECT_EQ(decoded<KeepsItsContainers>(bytes, reading).seen, "47,1,3");
    kept = {};
  }
}
