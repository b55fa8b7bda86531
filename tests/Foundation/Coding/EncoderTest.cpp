// The Encoder's containers in every writing order the API allows: containers of temporaries, entries
// written again under a live nested container, two kinds of container, values that write into their
// enclosing container, failing writes, values that write nothing, bytes, texts, depth and key tables.
// Each row is one script run by one Encodable type; its outcome is the JSON written, or the error.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

#include "Helpers/CPUTime.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::CodingValue;
using Foundation::Encoder;
using Foundation::EncodingError;

// The five keys most rows use; the table below gives each its text, which shows up as "a", "b" and
// so on in the JSON and as CodingKeys(stringValue: "a", intValue: nil) in error paths.
enum class K { a, b, c, x, y };
// The table holds string_views of literals, so the texts outlive the returned array; the
// static_assert on K further down expects this to count as lasting key texts.
constexpr auto codingKeyTable(K) { return std::to_array<std::string_view>({"a", "b", "c", "x", "y"}); }

// The JSON encoder refuses NaN, as the expected errors show, so rows use it as a write that fails
// at a known path.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A value whose encode() is the row's script; `log` collects what the script looks at on the way.
struct Scripted {
  // The row's script; it gets the encoder this value is being written through and this value's own
  // log.
  std::function<void(Encoder&, std::string& log)> script;
  // Mutable because encode() is const yet the script appends to it; outcome reads it once encoding
  // has finished or failed.
  mutable std::string log;
  void encode(Encoder& encoder) const { script(encoder, log); }
};

// Formats an error as "error: <debugDescription> at <path>", the form the expected strings use; an
// error raised before any key is entered ends in "at []".
std::string errorText(const EncodingError& error) {
  return "error: " + error.context().debugDescription + " at " + Foundation::description(error.context().codingPath);
}

// The JSON the script writes, or its error; then what it logged.
std::string outcome(const Scripted& value) {
  std::string text;
  try {
    // A fresh JSONEncoder each call, so no state carries over between rows; the encoded Data is
    // read back as text.
    text = std::string(Foundation::stringView(Foundation::JSONEncoder().encode(value)));
  } catch (const EncodingError& error) {
    text = errorText(error);
  }
  // The " | log" suffix is added only when the script logged something, so rows that log nothing
  // expect the bare JSON or error.
  return value.log.empty() ? text : text + " | " + value.log;
}

// Writes one value under a key and swallows an EncodingError, noting "caught;", so the script can
// go on and the row's JSON shows what the failed write left behind.
template <class T>
void tryEncode(Foundation::KeyedEncodingContainer<K>& keys, const T& value, K key, std::string& log) {
  try {
    keys.encode(value, key);
  } catch (const EncodingError&) {
    log += "caught;";
  }
}

// One case of a table: a name for SCOPED_TRACE, the script, and the exact outcome text expected.
struct Row {
  const char* name;
  std::function<void(Encoder&, std::string&)> script;
  std::string expected;
};

// Each row runs on a fresh Scripted with an empty log; SCOPED_TRACE puts the row's name on any
// failure.
void runTable(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(outcome(Scripted{row.script, {}}), row.expected);
  }
}

TEST(EncoderTest, ContainersOfTemporariesKeepTheirWholePath) {
  runTable({
      {"keyed in a temporary unkeyed",
       [](Encoder& encoder, std::string&) {
         // The unkeyed container is a temporary dropped at the end of this statement; the keyed
         // container taken from it must still know that it sits at index 0.
         auto nested = encoder.unkeyedContainer().nestedContainer<K>();
         // Temporaries of their own where the first one was.
         auto other = encoder.unkeyedContainer().nestedUnkeyedContainer().nestedUnkeyedContainer();
         // Writing through the second chain before the first checks that the two do not mix their
         // paths.
         other.encode(1);
         // The NaN fails, and the error's path is index 0 then "a": the container kept its whole
         // path though its parent is gone.
         nested.encode(kNaN, K::a);
       },
       R"(error: Unable to encode Double.nan directly in JSON. at [_CodingKey(stringValue: "Index 0", intValue: 0), )"
       R"(CodingKeys(stringValue: "a", intValue: nil)])"},
      {"a key made for the call",
       [](Encoder& encoder, std::string& log) {
         auto keys = encoder.container<AnyCodingKey>();
         // The key is a temporary built from a temporary std::string; the logged path shows the
         // nested container kept its own copy of the 40-character text.
         auto nested = keys.nestedContainer<K>(AnyCodingKey(std::string(40, 'k')));
         nested.encode(1, K::b);
         log = Foundation::description(nested.codingPath());
       },
       R"({"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk":{"b":1}} | [_CodingKey(stringValue: "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", intValue: nil)])"},
      {"three temporaries deep",
       [](Encoder& encoder, std::string& log) {
         // Three temporaries chained in one expression; only the last is kept, yet its path lists
         // all three steps: "a", index 0, "b".
         auto inner = encoder.container<K>().nestedUnkeyedContainer(K::a).nestedContainer<K>().nestedUnkeyedContainer(K::b);
         inner.encode(2);
         log = Foundation::description(inner.codingPath());
       },
       R"({"a":[{"b":[2]}]} | [CodingKeys(stringValue: "a", intValue: nil), _CodingKey(stringValue: "Index 0", )"
       R"(intValue: 0), CodingKeys(stringValue: "b", intValue: nil)])"},
  });
}

TEST(EncoderTest, ANestedContainerOutlivesItsEntryAndIsFoundAgainUnderItsKey) {
  runTable({
      {"key written again",
       [](Encoder& encoder, std::string&) {
         // A nested container outlives its entry: once the entry is replaced, later writes through
         // the container vanish, and asking for the key again finds whatever is there now.
         auto keys = encoder.container<K>();
         auto inner = keys.nestedContainer<K>(K::a);
         // Replaces the nested dictionary under "a" with the number 5, so the write at "b" below
         // is lost and the output is {"a":5}.
         keys.encode(5, K::a);
         inner.encode(1, K::b);
       },
       R"({"a":5})"},
      {"key set to nil",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         auto inner = keys.nestedUnkeyedContainer(K::a);
         // encodeNil replaces the nested array; the 20 writes that follow reach nothing, and "a"
         // stays null.
         keys.encodeNil(K::a);
         for (int index = 0; index < 20; ++index) inner.encode(index);
       },
       R"({"a":null})"},
      {"a key higher up written again",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         auto middle = keys.nestedContainer<K>(K::a);
         auto inner = middle.nestedContainer<K>(K::b);
         // Replacing "a" drops both middle and inner, even though inner's own entry "b" was never
         // written over; the write at "c" is lost.
         keys.encode(std::string(30, 's'), K::a);
         inner.encode(1, K::c);
       },
       R"({"a":"ssssssssssssssssssssssssssssss"})"},
      {"nested keyed asked again",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         auto first = keys.nestedContainer<K>(K::a);
         first.encode(1, K::b);
         // Asking again under the same key finds the dictionary first writes into, so both write
         // into one object and the keys keep the order written: b, c, x.
         auto second = keys.nestedContainer<K>(K::a);
         second.encode(2, K::c);
         first.encode(3, K::x);
       },
       R"({"a":{"b":1,"c":2,"x":3}})"},
      {"nested unkeyed asked again",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         auto first = keys.nestedUnkeyedContainer(K::a);
         first.encode(1);
         // Likewise for arrays: second appends after 1, and first's next write lands after 2,
         // giving [1,2,3].
         auto second = keys.nestedUnkeyedContainer(K::a);
         second.encode(2);
         first.encode(3);
       },
       R"({"a":[1,2,3]})"},
      {"keyed under an encoded dictionary",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         // A value whose own encode writes a dictionary under "a"; asking for a nested keyed
         // container under "a" afterwards extends that dictionary rather than replacing it.
         keys.encode(Scripted{[](Encoder& inner, std::string&) { inner.container<K>().encode(1, K::x); }, {}}, K::a);
         keys.nestedContainer<K>(K::a).encode(2, K::y);
       },
       R"({"a":{"x":1,"y":2}})"},
      {"unkeyed under an encoded array",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         // An array written as a whole value can be reopened as an unkeyed container and appended
         // to.
         keys.encode(std::vector<int>{1, 2}, K::a);
         keys.nestedUnkeyedContainer(K::a).encode(3);
       },
       R"({"a":[1,2,3]})"},
  });
}

TEST(EncoderTest, TwoKindsOfContainerOfOneEncoderAreAnError) {
  runTable({
      {"keyed, then unkeyed",
       [](Encoder& encoder, std::string&) {
         // Both kinds are taken from the top-level encoder before either is written; the encode
         // ends in an error naming the kind asked for second and the kind already there, at the
         // empty path.
         auto keys = encoder.container<K>();
         auto items = encoder.unkeyedContainer();
         items.encode(1);
         keys.encode(2, K::a);
       },
       "error: Attempt to push new unkeyed encoding container when already previously encoded at this path (as a "
       "keyed container). at []"},
      {"unkeyed, then keyed",
       [](Encoder& encoder, std::string&) {
         auto items = encoder.unkeyedContainer();
         auto keys = encoder.container<K>();
         keys.encode(2, K::a);
         items.encode(1);
       },
       "error: Attempt to push new keyed encoding container when already previously encoded at this path (as an "
       "unkeyed container). at []"},
      {"keyed, then a single value",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         // A 40-character string written as a single value where a keyed container was taken; the
         // error says a keyed container is already at this path.
         encoder.singleValueContainer().encode(std::string(40, 'v'));
         keys.encode(1, K::a);
       },
       "error: Attempt to encode value through single value container when previously value already encoded (as a "
       "keyed container). at []"},
      {"unkeyed, then a single value",
       [](Encoder& encoder, std::string&) {
         auto items = encoder.unkeyedContainer();
         // A single value after an unkeyed container gives the same error, naming the unkeyed
         // container as the one already there.
         encoder.singleValueContainer().encode(1);
         items.encode(1);
       },
       "error: Attempt to encode value through single value container when previously value already encoded (as an "
       "unkeyed container). at []"},
      {"a single value, then keyed",
       [](Encoder& encoder, std::string&) {
         // In the other order, the error names the keyed container as the newcomer and the single
         // value as what is already there.
         encoder.singleValueContainer().encode(std::string(40, 'v'));
         encoder.container<K>().encode(1, K::a);
       },
       "error: Attempt to push new keyed encoding container when already previously encoded at this path (as a "
       "single value). at []"},
      {"keyed and unkeyed nested under one key",
       [](Encoder& encoder, std::string&) {
         // The same clash one level down: both kinds nested under "a" end in an error at path
         // ["a"] whose wording names the unkeyed container asked for second.
         auto keys = encoder.container<K>();
         auto inner = keys.nestedContainer<K>(K::a);
         auto items = keys.nestedUnkeyedContainer(K::a);
         items.encode(1);
         inner.encode(1, K::b);
       },
       "error: Attempt to re-encode into nested UnkeyedEncodingContainer for key \"a\" is invalid: keyed "
       "container/value already encoded for this key at [CodingKeys(stringValue: \"a\", intValue: nil)]"},
      {"unkeyed and keyed nested under one key",
       [](Encoder& encoder, std::string&) {
         // With the unkeyed container taken first, the message instead names the keyed container
         // and says a non-keyed one is already there.
         auto keys = encoder.container<K>();
         auto items = keys.nestedUnkeyedContainer(K::a);
         auto inner = keys.nestedContainer<K>(K::a);
         inner.encode(1, K::b);
         items.encode(1);
       },
       "error: Attempt to re-encode into nested KeyedEncodingContainer<CodingKeys> for key \"a\" is invalid: "
       "non-keyed container already encoded for this key at [CodingKeys(stringValue: \"a\", intValue: nil)]"},
  });
}

// A value that, while its own value is written, writes entries into the container that holds it.
struct WritesAround {
  // Pointers to the container that is writing this value; whichever is null is skipped, so one
  // type serves the keyed and the unkeyed row.
  Foundation::KeyedEncodingContainer<AnyCodingKey>* keys = nullptr;
  Foundation::UnkeyedEncodingContainer* items = nullptr;
  // Writes 20 entries into the enclosing container before writing its own value; the expected
  // outputs show those entries land before the entry that holds this value, and none is lost.
  void encode(Encoder& encoder) const {
    for (int index = 0; index < 20; ++index) {
      if (keys) keys->encode(index, AnyCodingKey("n" + std::to_string(index)));
      if (items) items->encode(index);
    }
    // Its own value, the string "self", which becomes the entry it was being written under.
    encoder.singleValueContainer().encode(std::string("self"));
  }
};

TEST(EncoderTest, AValueThatWritesIntoItsEnclosingContainerKeepsEveryEntry) {
  runTable({
      {"keyed",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<AnyCodingKey>();
         // keys is handed a pointer to itself inside the value it is writing, so it gains n0 to
         // n19 while its "self" entry is still being written.
         keys.encode(WritesAround{&keys, nullptr}, AnyCodingKey("self"));
       },
       R"({"n0":0,"n1":1,"n2":2,"n3":3,"n4":4,"n5":5,"n6":6,"n7":7,"n8":8,"n9":9,"n10":10,"n11":11,"n12":12,)"
       R"("n13":13,"n14":14,"n15":15,"n16":16,"n17":17,"n18":18,"n19":19,"self":"self"})"},
      {"unkeyed",
       [](Encoder& encoder, std::string&) {
         auto items = encoder.unkeyedContainer();
         // The 20 elements take indexes 0 to 19 and the value itself lands last, at index 20.
         items.encode(WritesAround{nullptr, &items});
       },
       R"([0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"self"])"},
      {"through the enclosing encoder",
       [](Encoder& encoder, std::string&) {
         auto keys = encoder.container<K>();
         // The value captures the outer encoder and, while being written under "a", asks it for
         // another keyed container; both are keyed, so they share one object.
         keys.encode(Scripted{[&encoder](Encoder& inner, std::string&) {
                                auto outer = encoder.container<AnyCodingKey>();
                                // Keys 'A' + 0 to 'A' + 19, that is "A" to "T", each holding its
                                // index; they come out before "a".
                                for (int index = 0; index < 20; ++index) outer.encode(index, AnyCodingKey(std::string(1, char('A' + index))));
                                // The value written under "a" is true.
                                inner.singleValueContainer().encode(true);
                              }, {}},
                     K::a);
       },
       R"({"A":0,"B":1,"C":2,"D":3,"E":4,"F":5,"G":6,"H":7,"I":8,"J":9,"K":10,"L":11,"M":12,"N":13,"O":14,"P":15,)"
       R"("Q":16,"R":17,"S":18,"T":19,"a":true})"},
  });
}

TEST(EncoderTest, AWriteThatThrowsLeavesNothingBehind) {
  runTable({
      {"a caught failure under a new key",
       [](Encoder& encoder, std::string& log) {
         auto keys = encoder.container<K>();
         keys.encode(1, K::a);
         // The NaN under the new key "b" fails; "b" is not left in the object, and the next write
         // goes on as usual.
         tryEncode(keys, kNaN, K::b, log);
         keys.encode(3, K::c);
       },
       R"({"a":1,"c":3} | caught;)"},
      {"a key written again with a failing value",
       [](Encoder& encoder, std::string& log) {
         auto keys = encoder.container<K>();
         keys.encode(1, K::a);
         // A failing array under an existing key: the 2 written before the NaN is dropped, and "a"
         // keeps its old value 1.
         tryEncode(keys, std::vector<double>{2, kNaN}, K::a, log);
       },
       R"({"a":1} | caught;)"},
      {"unkeyed",
       [](Encoder& encoder, std::string& log) {
         auto items = encoder.unkeyedContainer();
         items.encode(1);
         try {
           items.encode(kNaN);
         } catch (const EncodingError&) {
           // count() after the failed write is 1: the failed element is not counted.
           log += "count " + std::to_string(items.count());
         }
         // So the next write lands at index 1, giving [1,2].
         items.encode(2);
       },
       "[1,2] | count 1"},
      {"a value failing midway",
       [](Encoder& encoder, std::string& log) {
         auto keys = encoder.container<K>();
         // The value writes 0.1 under "x" and then fails at "y"; the whole value under "a" is
         // dropped, and even "x" does not survive, so the object is empty.
         tryEncode(keys,
                   Scripted{[](Encoder& inner, std::string&) {
                              auto own = inner.container<K>();
                              own.encode(0.1, K::x);
                              own.encode(kNaN, K::y);
                            }, {}},
                   K::a, log);
       },
       "{} | caught;"},
  });
}

TEST(EncoderTest, AValueThatWritesNothingIsAnEmptyDictionaryAndAnErrorAtTheTop) {
  // Takes a single-value container but writes nothing through it.
  const auto takesSingleValue = [](Encoder& encoder, std::string&) { (void)encoder.singleValueContainer(); };
  runTable({
      {"nested, a single-value container taken",
       [&](Encoder& encoder, std::string&) { encoder.container<K>().encode(Scripted{takesSingleValue, {}}, K::a); },
       R"({"a":{}})"},
      {"at the top", [](Encoder&, std::string&) {}, "error: Top-level Scripted did not encode any values. at []"},
      {"at the top, a single-value container taken", takesSingleValue,
       "error: Top-level Scripted did not encode any values. at []"},
  });

  // One top-level value the property list encoder must refuse, and the debugDescription expected.
  struct Fragment {
    const char* name;
    std::function<Foundation::Data()> encode;
    const char* expected;
  };
  // A property list encoder refuses a bare scalar at the top: each message names the type and the
  // kind of fragment it would have made.
  const Fragment fragments[] = {
      {"number", [] { return Foundation::PropertyListEncoder().encode(2.5); },
       "Top-level Double encoded as number property list fragment."},
      {"integer", [] { return Foundation::PropertyListEncoder().encode(std::int64_t{2}); },
       "Top-level Int encoded as number property list fragment."},
      {"boolean", [] { return Foundation::PropertyListEncoder().encode(true); },
       "Top-level Bool encoded as boolean property list fragment."},
      {"text", [] { return Foundation::PropertyListEncoder().encode(std::string("t")); },
       "Top-level String encoded as string property list fragment."},
      {"date", [] { return Foundation::PropertyListEncoder().encode(Foundation::Date(5)); },
       "Top-level Date encoded as date property list fragment."},
      {"a type writing a single number",
       [] {
         // A type of its own that writes one number is refused the same way as a bare Double.
         return Foundation::PropertyListEncoder().encode(
             Scripted{[](Encoder& encoder, std::string&) { encoder.singleValueContainer().encode(1.5); }, {}});
       },
       "Top-level Scripted encoded as number property list fragment."},
  };
  for (const Fragment& fragment : fragments) {
    SCOPED_TRACE(fragment.name);
    try {
      (void)fragment.encode();
      // Reached only if no error was thrown.
      ADD_FAILURE() << "encoding succeeded";
    } catch (const EncodingError& error) {
      EXPECT_EQ(error.context().debugDescription, fragment.expected);
    }
  }
  // In a property list too, nothing written is an empty dictionary, not "$null".
  const auto list = Foundation::PropertyListEncoder().encode(Scripted{[&](Encoder& encoder, std::string&) {
    // Nested under "a", a value that writes nothing becomes an empty dictionary in the property
    // list as it does in JSON.
    encoder.container<K>().encode(Scripted{takesSingleValue, {}}, K::a);
  }, {}});
  // read gives back the decoded tree, so the property list is checked by value rather than by its
  // text.
  EXPECT_EQ(Foundation::PropertyListDecoder::read(list),
            CodingValue::dictionary({{"a", CodingValue::dictionary()}}));
}

TEST(EncoderTest, BytesAreBase64InJSONAndDataInAPropertyList) {
  // Three bytes and 255, enough to reach the base64 padding and the '/' digit.
  const Foundation::Data bytes{1, 2, 3, 255};
  const Scripted value{[&](Encoder& encoder, std::string&) { encoder.container<K>().encode(bytes, K::a); }, {}};
  // 01 02 03 give the six-bit groups 0, 16, 8, 3, "AQID"; FF gives 63 then 48, "/w", padded with
  // "=="; the JSON writer escapes '/' as "\/".
  EXPECT_EQ(outcome(value), R"({"a":"AQID\/w=="})");
  // An array of Data written to JSON and decoded again compares equal, so the base64 text reads
  // back.
  EXPECT_EQ(Foundation::JSONDecoder().decode<std::vector<Foundation::Data>>(Foundation::JSONEncoder().encode(
                std::vector<Foundation::Data>{bytes})),
            (std::vector<Foundation::Data>{bytes}));
  // In a property list the same bytes stay a data value rather than text.
  EXPECT_EQ(Foundation::PropertyListDecoder::read(Foundation::PropertyListEncoder().encode(value)),
            CodingValue::dictionary({{"a", CodingValue::data(bytes)}}));
  // Lengths 0 to 3: one byte takes "==" (0 gives "AA=="), two take "=" (0, 1 give "AAE="), three
  // take none; FB FF BF give 62, 63, 62, 63, "+/+/".
  const Foundation::Data lengths[] = {{}, {0}, {0, 1}, {0xFB, 0xFF, 0xBF}};
  const char* texts[] = {R"({"a":""})", R"({"a":"AA=="})", R"({"a":"AAE="})", R"({"a":"+\/+\/"})"};
  for (std::size_t index = 0; index < std::size(lengths); ++index) {
    // SCOPED_TRACE names the failing length.
    SCOPED_TRACE(index);
    EXPECT_EQ(outcome(Scripted{[&](Encoder& encoder, std::string&) { encoder.container<K>().encode(lengths[index], K::a); }, {}}),
              texts[index]);
  }
}

TEST(EncoderTest, TextsReadBackOrFailAtTheirPath) {
  runTable({
      {"a value that is not UTF-8",
       [](Encoder& encoder, std::string&) { encoder.container<K>().encode(std::string("ok\xFF"), K::b); },
       R"(error: Unable to encode a string that is not UTF-8. at [CodingKeys(stringValue: "b", intValue: nil)])"},
      {"a lone surrogate",
       [](Encoder& encoder, std::string&) { encoder.unkeyedContainer().encode(std::string("\xED\xA0\x80")); },
       R"(error: Unable to encode a string that is not UTF-8. at [_CodingKey(stringValue: "Index 0", intValue: 0)])"},
      {"a key that is not UTF-8",
       [](Encoder& encoder, std::string&) { encoder.container<AnyCodingKey>().encode(1, AnyCodingKey("\xC3")); },
       "error: Unable to encode a key that is not UTF-8. at [_CodingKey(stringValue: \"\xC3\", intValue: nil)]"},
  });
  // A tree built by hand is checked by the writer.
  EXPECT_THROW((void)Foundation::JSONEncoder::write(CodingValue::string("\x80")), EncodingError);
  // A hand-built tree holding the bare byte 0x80 is refused by both writers.
  EXPECT_THROW((void)Foundation::PropertyListEncoder::write(CodingValue::array({CodingValue::string("\x80")})),
               EncodingError);

  // NUL and other controls read back.
  const std::string withNul("a\0b\x01\x7F\xC3\xA9", 7);
  // withNul, 7 bytes with a NUL, two control bytes and "é", is used as both key and value.
  const Scripted value{[&](Encoder& encoder, std::string&) {
    auto keys = encoder.container<AnyCodingKey>();
    keys.encode(withNul, AnyCodingKey(withNul));
  }, {}};
  const auto expected = CodingValue::dictionary({{withNul, CodingValue::string(withNul)}});
  // The tree read back from JSON equals the one expected, NUL included.
  EXPECT_EQ(Foundation::JSONDecoder::read(Foundation::JSONEncoder().encode(value)), expected);
  // The property list gives back the same tree.
  EXPECT_EQ(Foundation::PropertyListDecoder::read(Foundation::PropertyListEncoder().encode(value)), expected);
}

// A value nested `levels` deep, in dictionaries; the innermost holds a number when `leaf`.
struct Nesting {
  // The number of nested dictionaries: each level opens one, so Nesting{n} makes n of them.
  int levels;
  bool leaf = false;
  // A level above 1 writes the next one under "a"; the last level holds {"b":1} when leaf is set
  // and is empty otherwise.
  void encode(Encoder& encoder) const {
    auto keys = encoder.container<K>();
    if (levels > 1) keys.encode(Nesting{levels - 1, leaf}, K::a);
    if (levels == 1 && leaf) keys.encode(1, K::b);
  }
};

TEST(EncoderTest, NestsAsDeepAsTheDecodersReadAndRefusesDeeper) {
  // 512 containers, the innermost empty or holding a number; the 513th is refused.
  const auto deepest = static_cast<int>(Encoder::maximumDepth);
  // Both the empty innermost dictionary and one holding a number must be read back at the deepest
  // allowed level.
  for (const bool leaf : {false, true}) {
    SCOPED_TRACE(leaf);
    EXPECT_NO_THROW((void)Foundation::JSONDecoder::read(Foundation::JSONEncoder().encode(Nesting{deepest, leaf})));
    EXPECT_NO_THROW(
        (void)Foundation::PropertyListDecoder::read(Foundation::PropertyListEncoder().encode(Nesting{deepest, leaf})));
  }
  // One past the limit and far past it are both refused, and the error comes at the limit rather
  // than after recursing the whole way.
  for (const int levels : {deepest + 1, 100'000}) {
    SCOPED_TRACE(levels);
    try {
      (void)Foundation::JSONEncoder().encode(Nesting{levels});
      ADD_FAILURE() << "encoding succeeded";
    } catch (const EncodingError& error) {
      EXPECT_EQ(error.context().debugDescription, "Unable to encode a value nested more than 512 levels deep.");
      // The path holds maximumDepth keys, one "a" per level already entered when the next is
      // refused.
      EXPECT_EQ(error.context().codingPath.size(), Encoder::maximumDepth);
    }
    // The property list encoder refuses the same depths.
    EXPECT_THROW((void)Foundation::PropertyListEncoder().encode(Nesting{levels}), EncodingError);
  }

  // A tree built by hand, far deeper: refused by the writers, freed without recursion.
  CodingValue tree;
  // A million arrays nested by a loop, each wrapping the tree so far; built without recursion so
  // the test itself stays shallow.
  for (int level = 0; level < 1'000'000; ++level) {
    CodingValue::Array elements;
    elements.push_back(std::move(tree));
    tree = CodingValue::array(std::move(elements));
  }
  // Both writers refuse it; the tree must then be freed when it leaves scope.
  EXPECT_THROW((void)Foundation::JSONEncoder::write(tree), EncodingError);
  EXPECT_THROW((void)Foundation::PropertyListEncoder::write(tree), EncodingError);
}

// A key table whose texts are owned by the table it returns: they would be gone before use.
enum class OwnedTexts { a };
// Returns owned strings by value, so views into them would outlive the array they come from.
std::array<std::string, 1> codingKeyTable(OwnedTexts) { return {std::string(40, 'a')}; }
enum class ViewTexts { a };
// Views of literals, which last.
std::array<std::string_view, 1> codingKeyTable(ViewTexts) { return {"a"}; }
enum class KeptTexts { a };
// A reference to a static table, which lasts too.
const std::array<std::string, 1>& codingKeyTable(KeptTexts) {
  static const std::array<std::string, 1> table{"a"};
  return table;
}

TEST(EncoderTest, RefusesAKeyTableWhoseTextsDieWithIt) {
  // Checked at compile time: only the table returned by value with owned strings is refused.
  static_assert(!Foundation::detail::LastingKeyTexts<OwnedTexts>);
  static_assert(Foundation::detail::LastingKeyTexts<ViewTexts>);
  static_assert(Foundation::detail::LastingKeyTexts<KeptTexts>);
  static_assert(Foundation::detail::LastingKeyTexts<K>);
  // The kept table's text is read back through the public lookup.
  EXPECT_EQ(Foundation::codingKeyStringValue(KeptTexts::a), "a");
}

}  // namespace

namespace {

// `count` keys written in order, then every other one again, as numbers or through nested containers.
struct ManyKeys {
  // Number of keys, written as "key 0" to "key <count - 1>".
  int count;
  // When set, each key holds a dictionary whose "v" entry holds the number, and writing a key
  // again reopens that dictionary.
  bool nested;
  void encode(Encoder& encoder) const {
    auto keys = encoder.container<AnyCodingKey>();
    const auto write = [&](int index, int value) {
      const AnyCodingKey key("key " + std::to_string(index));
      if (nested) {
        keys.nestedContainer<AnyCodingKey>(key).encode(value, AnyCodingKey(std::string("v")));
      } else {
        keys.encode(value, key);
      }
    };
    // The first pass writes each key with its index as value.
    for (int index = 0; index < count; ++index) write(index, index);
    // The second pass goes from count - 1 down by 2; for 100 that is 99, 97 and so on down to 1,
    // each rewritten as -index.
    for (int index = count - 1; index >= 0; index -= 2) write(index, -index);
  }
};

// As many values written into an unkeyed container: the floor for ManyKeys.
struct ManyElements {
  // Same count of values with no keys, so its time is the floor the keyed writes are measured
  // against.
  int count;
  void encode(Encoder& encoder) const {
    auto items = encoder.unkeyedContainer();
    for (int index = 0; index < count; ++index) items.encode(index);
  }
};


}  // namespace

TEST(EncoderTest, AKeyWrittenAgainInALargeObjectKeepsItsPlaceAndTakesTheLastValue) {
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested);
    // Encoder::encode yields the tree before any text is written, so the entries can be read in
    // order.
    const CodingValue tree = Encoder::encode(ManyKeys{100, nested}, Foundation::CodingFormat::json());
    // The dictionary's entries come in the order written, as pairs of key text and value.
    const auto& entries = *tree.get<CodingValue::Dictionary>();
    ASSERT_EQ(entries.size(), 100U);
    for (int index = 0; index < 100; ++index) {
      // A key written again keeps its first place: "key 99" stays last, not moved by its second
      // write.
      EXPECT_EQ(entries[index].first, "key " + std::to_string(index));
      const CodingValue* value = nested ? entries[index].second.find("v") : &entries[index].second;
      ASSERT_NE(value, nullptr);
      // Written again: the odd ones, from 99 down; with a nested container, the one already there.
      EXPECT_EQ(*value->get<std::int64_t>(), index % 2 == 1 ? -index : index);
    }
  }
}

TEST(EncoderTest, AnObjectOfManyKeysIsWrittenInTimeInProportionToIt) {
  // Searched one by one, 100,000 keys took a thousand times as long as as many elements.
  constexpr int count = 100'000;
  // Times the floor; a search over every key per write grows as count squared and would be far
  // beyond this.
  constexpr double allowed = 40;  // times the floor: far above what writing in proportion takes
  const Foundation::JSONEncoder encoder;
  // The best CPU time of writing the elements, taken as the floor.
  const double floor = TestHelpers::bestCPUSeconds([&] { (void)encoder.encode(ManyElements{count}); });
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested);
    // Timed for plain values and for nested containers, since both look a key up before writing.
    const double byKeys = TestHelpers::bestCPUSeconds([&] { (void)encoder.encode(ManyKeys{count, nested}); });
    // The message gives both times when the bound is passed.
    EXPECT_LT(byKeys, allowed * floor) << byKeys << " s by the keys, " << floor << " s by the elements";
  }
}
