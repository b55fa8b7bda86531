/*
 * Tests the keyed archiver against the fixture classes by reading its output back as a plain
 * property list through the libplist-based Archive helper, and by unarchiving it. The tests cover
 * the top-level layout and the object table, round-trips of every value kind, shared objects
 * stored once and decoded as one object, and refusal of self-references on decoding. They also
 * check that a finished archiver refuses further calls, that texts and keys with a NUL or bad
 * UTF-8 are refused, and that archiving time grows in proportion to size. Hostile input lists must
 * be rejected with NSCoderError.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Foundation/Archiving/ArchiveFixtures.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Foundation/PropertyList/PropertyListTestSupport.hpp"

#include "Helpers/CPUTime.hpp"

namespace {

using fixtures::Node;
using fixtures::Probe;
using Foundation::Data;
using Foundation::NSKeyedArchiver;
using Foundation::NSKeyedUnarchiver;

// The archive read back as a plain property list, to look at its layout.
class Archive {
 public:
  // On a parse failure root stays null and root() returns nullptr, which the tests assert before
  // looking inside. The unique_ptr frees the tree with plist_free.
  explicit Archive(const Data& data) {
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    root_.reset(root);
  }
  plist_t root() const { return root_.get(); }
  plist_t at(const char* key) const { return plist_dict_get_item(root(), key); }
  // A UID is an index into the $objects array; index 0 holds the "$null" marker.
  plist_t object(std::uint64_t uid) const {
    return plist_array_get_item(at("$objects"), static_cast<std::uint32_t>(uid));
  }
  std::size_t objectCount() const { return plist_array_get_size(at("$objects")); }

  // Records a test failure when the node is not a UID, but still returns whatever value the
  // library reads.
  static std::uint64_t uid(plist_t node) {
    std::uint64_t value = 0;
    EXPECT_EQ(plist_get_node_type(node), PLIST_UID);
    plist_get_uid_val(node, &value);
    return value;
  }
  // A missing or non-string node gives a marker text instead of a null dereference, so the test's
  // comparison fails with a readable value.
  static std::string string(plist_t node) {
    if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return "<not a string>";
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return {text, length};
  }
  // Reads the value as unsigned; signed counts are cast back, as for the -3 below.
  static std::uint64_t integer(plist_t node) {
    std::uint64_t value = 0;
    EXPECT_EQ(plist_get_node_type(node), PLIST_UINT);
    plist_get_uint_val(node, &value);
    return value;
  }

 private:
  struct Free {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
  };
  std::unique_ptr<void, Free> root_;
};

// Sets every optional and scalar field, including bytes that contain a zero byte.
Probe sampleProbe() {
  Probe probe;
  probe.name = "probe";
  probe.gain = 2.5;
  probe.count = -3;
  probe.enabled = true;
  probe.bytes = Data{1, 0, 2};
  return probe;
}

TEST(NSKeyedArchiverTest, WritesThePlatformLayout) {
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(sampleProbe(), true);
  ASSERT_GE(data.size(), 8U);
  // A binary property list starts with the eight-byte "bplist00" header.
  EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "bplist00");

  const Archive archive(data);
  ASSERT_NE(archive.root(), nullptr);
  EXPECT_EQ(Archive::string(archive.at("$archiver")), "NSKeyedArchiver");
  EXPECT_EQ(Archive::integer(archive.at("$version")), 100000U);
  // $top maps "root" to UID 1, the first slot after $null.
  EXPECT_EQ(Archive::uid(plist_dict_get_item(archive.at("$top"), "root")), 1U);
  EXPECT_EQ(Archive::string(archive.object(0)), "$null");

  // The root's slot comes first, then its string, then its class record.
  plist_t probe = archive.object(1);
  ASSERT_EQ(plist_get_node_type(probe), PLIST_DICT);
  EXPECT_EQ(Archive::string(archive.object(Archive::uid(plist_dict_get_item(probe, "name")))), "probe");
  double gain = 0;
  plist_get_real_val(plist_dict_get_item(probe, "gain"), &gain);
  EXPECT_EQ(gain, 2.5);
  EXPECT_EQ(static_cast<std::int64_t>(Archive::integer(plist_dict_get_item(probe, "count"))), -3);
  EXPECT_EQ(plist_get_node_type(plist_dict_get_item(probe, "enabled")), PLIST_BOOLEAN);
  // Keys that begin with "$" are escaped with a second "$", so "$bytes" is stored as "$$bytes" and
  // cannot clash with the archive's own keys such as $class.
  EXPECT_EQ(plist_dict_get_item(probe, "$bytes"), nullptr);
  EXPECT_EQ(plist_get_node_type(plist_dict_get_item(probe, "$$bytes")), PLIST_DATA);

  // With the root at 1 and its name string at 2, the class record takes 3.
  const std::uint64_t classUID = Archive::uid(plist_dict_get_item(probe, "$class"));
  EXPECT_EQ(classUID, 3U);
  plist_t classRecord = archive.object(classUID);
  EXPECT_EQ(Archive::string(plist_dict_get_item(classRecord, "$classname")), "Probe");
  plist_t classes = plist_dict_get_item(classRecord, "$classes");
  ASSERT_EQ(plist_array_get_size(classes), 2U);
  EXPECT_EQ(Archive::string(plist_array_get_item(classes, 0)), "Probe");
  EXPECT_EQ(Archive::string(plist_array_get_item(classes, 1)), "NSObject");
  // Four objects: $null, the probe, its name and its class record. The double, integer, bool and
  // data values sit inline in the probe's dictionary.
  EXPECT_EQ(archive.objectCount(), 4U);
}

TEST(NSKeyedArchiverTest, RoundTripsEveryKindOfValue) {
  struct Case {
    const char* label;
    Probe probe;
  };
  auto with = [](auto change) {
    Probe probe;
    change(probe);
    return probe;
  };
  const Case cases[] = {
      {"sample", sampleProbe()},
      {"empty texts and bytes", with([](Probe& p) {
         // Present but empty, which differs from absent (nullopt); the "nothing optional" case
         // covers absent.
         p.name = "";
         p.bytes = Data{};
       })},
      {"unicode", with([](Probe& p) { p.name = "10⁻³ µV ∙ Ω 😀"; })},
      {"integer limits", with([](Probe& p) { p.count = std::numeric_limits<std::int64_t>::min(); })},
      {"largest integer", with([](Probe& p) { p.count = std::numeric_limits<std::int64_t>::max(); })},
      {"infinity", with([](Probe& p) { p.gain = -std::numeric_limits<double>::infinity(); })},
      {"tiny", with([](Probe& p) { p.gain = std::numeric_limits<double>::denorm_min(); })},
      {"nothing optional", Probe{}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    const Data data = NSKeyedArchiver::archivedDataWithRootObject(test.probe, true);
    const auto back = NSKeyedUnarchiver::unarchivedObjectOfClass<Probe>(Probe::codingClass(), data);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, test.probe.name);
    EXPECT_EQ(back->gain, test.probe.gain);
    EXPECT_EQ(back->count, test.probe.count);
    EXPECT_EQ(back->enabled, test.probe.enabled);
    EXPECT_EQ(back->bytes, test.probe.bytes);
  }

  // NaN is checked apart from the table because it never compares equal to itself under EXPECT_EQ.
  Probe nan;
  nan.gain = std::nan("");
  const auto back = NSKeyedUnarchiver::unarchivedObjectOfClass<Probe>(
      Probe::codingClass(), NSKeyedArchiver::archivedDataWithRootObject(nan, true));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(std::isnan(back->gain));
}

TEST(NSKeyedArchiverTest, StoresASharedObjectOnce) {
  Probe leaf = sampleProbe();
  Probe other = sampleProbe();
  Node node;
  // Two references to the same probe, an equal but distinct probe, and a null.
  node.children = {&leaf, &leaf, &other, nullptr};
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(node, true);

  const Archive archive(data);
  plist_t root = archive.object(1);
  // The same address gets the same UID, while a distinct object with equal contents gets a slot of
  // its own. A null child is written as UID 0, the $null slot.
  EXPECT_EQ(Archive::uid(plist_dict_get_item(root, "child0")), Archive::uid(plist_dict_get_item(root, "child1")));
  EXPECT_NE(Archive::uid(plist_dict_get_item(root, "child0")), Archive::uid(plist_dict_get_item(root, "child2")));
  EXPECT_EQ(Archive::uid(plist_dict_get_item(root, "child3")), 0U);
  // One class record per class, one string object per text.
  EXPECT_EQ(plist_dict_get_item(archive.object(Archive::uid(plist_dict_get_item(root, "child0"))), "$class") != nullptr,
            true);
  // Both probes carry the name "probe", and it is stored as one string object.
  EXPECT_EQ(archive.objectCount(), 1U /*$null*/ + 1 /*node*/ + 2 /*probes*/ + 1 /*"probe"*/ + 2 /*classes*/);

  const auto back = NSKeyedUnarchiver::unarchivedObjectOfClass<Node>(Node::codingClass(), data);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->decoded.size(), 4U);
  // Decoding resolves the shared UID to a single shared_ptr.
  EXPECT_EQ(back->decoded[0], back->decoded[1]) << "the same object comes back, not a copy";
  EXPECT_NE(back->decoded[0], back->decoded[2]);
  EXPECT_EQ(back->decoded[3], nullptr);
}

TEST(NSKeyedArchiverTest, ASelfReferenceArchivesButDoesNotUnarchive) {
  Node node;
  node.children = {&node};
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(node, true);
  // The child refers to UID 1, the root itself, so the cycle is written. Decoding it must throw
  // NSCoderError rather than recurse.
  EXPECT_EQ(Archive::uid(plist_dict_get_item(Archive(data).object(1), "child0")), 1U);
  EXPECT_THROW((void)NSKeyedUnarchiver::unarchivedObjectOfClass<Node>(Node::codingClass(), data),
               Foundation::NSCoderError);
}

TEST(NSKeyedArchiverTest, FinishedArchiverTakesNoMoreValues) {
  NSKeyedArchiver archiver;
  EXPECT_TRUE(archiver.requiresSecureCoding());
  archiver.encodeDouble(1, "x");
  // encodedData finishes the archive; asking again returns the same bytes.
  const Data first = archiver.encodedData();
  EXPECT_EQ(archiver.encodedData(), first);
  EXPECT_THROW(archiver.encodeDouble(2, "y"), std::logic_error);
  EXPECT_THROW((void)archiver.decodeDoubleForKey("x"), std::logic_error) << "an archiver does not decode";
  // Even a string that would otherwise be refused throws logic_error here, since the archiver is
  // already finished.
  EXPECT_THROW(archiver.encodeString(std::string("a\0b", 3), "z"), std::logic_error);
}

TEST(NSKeyedArchiverTest, RefusesTextsAnArchiveCannotHold) {
  // An object of a class named as given, which the reader would take for another class or not read.
  struct Named final : Foundation::NSSecureCoding {
    Foundation::NSCodingClass codingClass;
    // The decoding function is left empty, since only archiving is exercised.
    explicit Named(const std::string& name) : codingClass{name, {name, "NSObject"}, {}} {}
    const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass; }
    void encodeWithCoder(Foundation::NSCoder&) const override {}
  };
  // Each text is refused both as a string value and as a class name: one with a NUL inside, one
  // with a byte that cannot start UTF-8, and one with a cut multi-byte sequence.
  for (const std::string& name : {std::string("a\0b", 3), std::string("\x8aystem"), std::string("\xE2\x81")}) {
    Probe probe;
    probe.name = name;
    EXPECT_THROW((void)NSKeyedArchiver::archivedDataWithRootObject(probe, true), Foundation::NSCoderError);
    EXPECT_THROW((void)NSKeyedArchiver::archivedDataWithRootObject(Named(name), true), Foundation::NSCoderError);
  }
}

// A key cut at a NUL, or not UTF-8, would name another key ("k\0z" would store as "k"): refused, for
// every kind of value, and before an object takes a slot.
TEST(NSKeyedArchiverTest, RefusesKeysAnArchiveCannotHold) {
  const struct {
    const char* name;
    std::string key;
    const char* message;
  } keys[] = {
      {"NUL inside", std::string("k\0z", 3), "A key with a NUL character cannot be archived."},
      {"NUL at the end", std::string("k\0", 2), "A key with a NUL character cannot be archived."},
      {"a stray byte", "\xFF", "A key that is not UTF-8 cannot be archived."},
      {"a cut sequence", "k\xE2\x81", "A key that is not UTF-8 cannot be archived."},
  };
  const Probe probe;
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    NSKeyedArchiver archiver;
    // A valid value is written first, so the archive has something to read back after the
    // refusals.
    archiver.encodeInt64(1, "k");
    // Fails the test when the call returns, and otherwise checks the exact message of the
    // NSCoderError.
    const auto refuses = [&](auto&& encode) {
      try {
        encode();
        ADD_FAILURE() << "the key was taken";
      } catch (const Foundation::NSCoderError& error) {
        EXPECT_STREQ(error.what(), key.message);
      }
    };
    refuses([&] { archiver.encodeInt64(2, key.key); });
    refuses([&] { archiver.encodeDouble(2, key.key); });
    refuses([&] { archiver.encodeBool(true, key.key); });
    refuses([&] { archiver.encodeString("s", key.key); });
    refuses([&] { archiver.encodeBytes(Data{1}, key.key); });
    refuses([&] { archiver.encodeObject(&probe, key.key); });
    // What was archived before reads back, and is all there is.
    NSKeyedUnarchiver unarchiver(archiver.encodedData());
    EXPECT_EQ(unarchiver.decodeInt64ForKey("k"), 1);
    // Only the $null slot exists: the int sits inline in $top, and the refused probe never got a
    // slot.
    EXPECT_EQ(Archive(archiver.encodedData()).objectCount(), 1U);
  }
}

// The counts of the probes below a decoded node, in the order they were archived.
void collectCounts(const Foundation::NSSecureCoding& object, std::vector<std::int64_t>& counts) {
  // Visits depth-first in stored order. Anything that is not a Probe is cast by reference to Node,
  // which throws std::bad_cast for another type, and null children are skipped.
  if (const auto* probe = dynamic_cast<const Probe*>(&object)) {
    counts.push_back(probe->count);
    return;
  }
  for (const auto& child : dynamic_cast<const Node&>(object).decoded) {
    if (child) collectCounts(*child, counts);
  }
}

TEST(NSKeyedArchiverTest, ALongListOfObjectsIsWrittenInTimeInProportionToIt) {
  // Written by the property-list library, 100,000 objects took 45 times as long as a plain list of as
  // many records, and the factor grew with the list.
  constexpr std::size_t count = 100'000;
  // The archive is allowed up to this many times the floor's CPU time.
  constexpr double allowed = 12;  // times the floor: far above what writing in proportion takes
  // Each probe's count is its index, so the read-back order can be checked against 0, 1, 2 and so
  // on.
  std::vector<Probe> probes(count);
  for (std::size_t index = 0; index < count; ++index) probes[index].count = static_cast<std::int64_t>(index);
  // The probes under nodes of ten, those under nodes of ten, and so on up to one: no node holds more
  // children than it reads back.
  std::deque<Node> nodes;
  // 100,000 probes become 10,000 nodes, then 1,000, 100, 10 and finally one root, each node
  // holding at most ten children under the decoder's cap of sixteen.
  std::vector<const Foundation::NSSecureCoding*> level;
  for (const Probe& probe : probes) level.push_back(&probe);
  while (level.size() > 1) {
    std::vector<const Foundation::NSSecureCoding*> above;
    for (std::size_t first = 0; first < level.size(); first += 10) {
      // A deque keeps existing nodes at fixed addresses as more are added, so the pointers stored
      // in above stay valid.
      Node& node = nodes.emplace_back();
      node.children.assign(level.begin() + static_cast<std::ptrdiff_t>(first),
                           level.begin() + static_cast<std::ptrdiff_t>(std::min(level.size(), first + 10)));
      above.push_back(&node);
    }
    level = std::move(above);
  }
  // The floor: the probes' values as a plain property list, a dictionary each.
  using Foundation::CodingValue;
  // The floor holds the same three non-optional fields per probe; names and bytes are absent in
  // these probes anyway.
  CodingValue::Array records;
  for (const Probe& probe : probes) {
    records.push_back(CodingValue::dictionary({{"gain", CodingValue::real(probe.gain)},
                                               {"count", CodingValue::integer(probe.count)},
                                               {"enabled", CodingValue::boolean(probe.enabled)}}));
  }
  const CodingValue list = CodingValue::array(std::move(records));
  // Both times come from the same helper, so the ratio compares like with like.
  const double floor = TestHelpers::bestCPUSeconds([&] { (void)Foundation::PropertyListEncoder::write(list); });
  Data data;
  const double archiving =
      TestHelpers::bestCPUSeconds([&] { data = NSKeyedArchiver::archivedDataWithRootObject(*level.front(), true); });
  EXPECT_LT(archiving, allowed * floor) << archiving << " s archiving, " << floor << " s writing the plain list";

  const auto root = NSKeyedUnarchiver::unarchivedObjectOfClass<Node>(Node::codingClass(), data);
  ASSERT_NE(root, nullptr);
  std::vector<std::int64_t> counts;
  collectCounts(*root, counts);
  // The expected counts are 0 through 99999 in order.
  std::vector<std::int64_t> expected(count);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(counts, expected) << "every probe comes back, in its place";
}

}  // namespace

// The library behind the unarchiver follows nesting by recursion and copies shared objects once per
// reference: a deep or heavily shared list must be refused before it is read, not overflow or hang.
TEST(NSKeyedArchiverTest, RefusesHostileListsBeforeReadingThem) {
  using PropertyListTestSupport::binaryList;
  using PropertyListTestSupport::container;
  std::vector<Foundation::Data> deep;
  // 200,000 containers, each referring to the next by its index.
  for (std::uint64_t index = 0; index < 200000; ++index) deep.push_back(container(0xA0, {index + 1}, 3));
  deep.push_back({0x09});
  // Forty levels that each refer twice to the next one, so a reader that copies per reference
  // would expand to 2^40 leaves.
  std::vector<Foundation::Data> pyramid;  // each array holds the next one twice: 2^40 leaves
  for (std::uint64_t index = 0; index < 40; ++index) pyramid.push_back(container(0xA0, {index + 1, index + 1}));
  pyramid.push_back({0x09});
  std::string deepXML = "<plist>";
  // 100,000 opening array elements and no closing ones.
  for (int index = 0; index < 100000; ++index) deepXML += "<array>";
  const struct {
    const char* name;
    Foundation::Data data;
  } cases[] = {
      {"200,000 arrays deep", binaryList(deep, 3)},
      {"shared pyramid", binaryList(pyramid)},
      {"100,000 XML elements deep", Foundation::dataFromString(deepXML)},
  };
  // All three cases must fail with NSCoderError before any object is built.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW((void)NSKeyedUnarchiver::unarchivedObjectOfClass<Node>(Node::codingClass(), c.data),
                 Foundation::NSCoderError);
  }
}
