/*
 * Tests the keyed unarchiver on three kinds of input: hand-written XML archives, archives written
 * by NSKeyedArchiver, and binary archives built from CodingValue trees. Each test either checks
 * the decoded Probe or Node fixture or checks the NSCoderError message. The XML helpers share one
 * layout: uid writes a reference, xmlArchive puts the given objects after "$null" under a header
 * and "$top", and probeRecord writes an object whose "$class" points at a class record. The tests
 * cover number conversion, null references, allowed-class checks, damaged and truncated input,
 * nesting limits, running time against archive size, and reading each record by its own keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Archiving/ArchiveFixtures.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"

#include "Helpers/CPUTime.hpp"

namespace {

using fixtures::Node;
using fixtures::Probe;
using Foundation::Data;
using Foundation::NSCoderError;
using Foundation::NSKeyedArchiver;
using Foundation::NSKeyedUnarchiver;

// Writes a reference in XML form, for example uid(3) gives a dictionary whose CF$UID integer is 3.
// UID 0 always means "$null", because xmlArchive puts "$null" first in "$objects".
std::string uid(int value) { return "<dict><key>CF$UID</key><integer>" + std::to_string(value) + "</integer></dict>"; }

// An XML keyed archive: the given objects after "$null", the root at UID 1 unless `top` says otherwise.
Data xmlArchive(const std::string& objects, const std::string& top = "<dict><key>root</key>" + uid(1) + "</dict>",
                const std::string& header =
                    "<key>$archiver</key><string>NSKeyedArchiver</string>"
                    "<key>$version</key><integer>100000</integer>") {
  // The objects text is spliced right after "$null", so the first object given has UID 1, the next
  // UID 2, and so on. The default header names NSKeyedArchiver at version 100000; the
  // damaged-archive cases pass another header to test a wrong archiver or version.
  return Foundation::dataFromString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + header +
                                    "<key>$top</key>" + top + "<key>$objects</key><array><string>$null</string>" +
                                    objects + "</array></dict></plist>");
}

// A class record whose "$classes" chain is Probe then NSObject.
const std::string probeClass =
    "<dict><key>$classname</key><string>Probe</string><key>$classes</key><array><string>Probe</string>"
    "<string>NSObject</string></array></dict>";
// This class record has a "$classname" but no "$classes" list; ReadsEachRecordByItsOwnKeys shows
// that such a record still decodes.
const std::string nodeClass = "<dict><key>$classname</key><string>Node</string></dict>";

// The extra text is raw XML key/value pairs and comes before "$class", so the class reference is
// always the record's last key.
std::string probeRecord(int classUID, const std::string& extra = "") {
  return "<dict>" + extra + "<key>$class</key>" + uid(classUID) + "</dict>";
}

// Only Probe is allowed. A null root gives nullptr, and a root of any other class throws
// NSCoderError.
std::shared_ptr<const Probe> decodeProbe(const Data& data) {
  return NSKeyedUnarchiver::unarchivedObjectOfClass<Probe>(Probe::codingClass(), data);
}

TEST(NSKeyedUnarchiverTest, ReadsXmlArchivesWithCFUIDReferences) {
  // Layout: UID 1 is the probe, UID 2 is the string "xml" that "name" refers to, and UID 3 is the
  // class record. "gain" and "count" are stored inline, not by reference.
  const auto probe =
      decodeProbe(xmlArchive(probeRecord(3, "<key>name</key>" + uid(2) +
                                                "<key>gain</key><real>0.5</real><key>count</key><integer>7</integer>") +
                             "<string>xml</string>" + probeClass));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->name, "xml");
  EXPECT_EQ(probe->gain, 0.5);
  EXPECT_EQ(probe->count, 7);
}

// Each field is written with the other numeric kind, to check conversion both ways. The class
// record sits at UID 2 because the probe is the only other object.
TEST(NSKeyedUnarchiverTest, ConvertsNumbersAsThePlatformDoes) {
  const auto probe =
      decodeProbe(xmlArchive(probeRecord(2,
                                         "<key>gain</key><integer>3</integer><key>count</key><real>-2.75</"
                                         "real><key>enabled</key><integer>2</integer>") +
                             probeClass));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gain, 3.0);
  EXPECT_EQ(probe->count, -2) << "a real is truncated toward zero";
  // The integer 2 for "enabled" reads as true, so any non-zero integer counts as true, not just 1.
  EXPECT_TRUE(probe->enabled);
  // An integer beyond 2^63-1 is unsigned, never negative.
  for (const char* number : {"9223372036854775808", "18446744073709551615"}) {
    const auto large = decodeProbe(
        xmlArchive(probeRecord(2, "<key>gain</key><integer>" + std::string(number) + "</integer>") + probeClass));
    ASSERT_NE(large, nullptr);
    // Both numbers exceed the largest int64, so the expected double is positive, as parsed from
    // the same text.
    EXPECT_EQ(large->gain, std::stod(number));
  }
}

TEST(NSKeyedUnarchiverTest, NullOrMissingValuesGiveEmptyResults) {
  // With no objects after "$null", the root reference UID 0 points at "$null" and decoding yields
  // nullptr rather than an error.
  EXPECT_EQ(decodeProbe(xmlArchive("", "<dict><key>root</key>" + uid(0) + "</dict>")), nullptr);
  const auto probe =
      decodeProbe(xmlArchive(probeRecord(3, "<key>name</key>" + uid(0)) + "<string>unused</string>" + probeClass));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->name, std::nullopt);
  EXPECT_EQ(probe->gain, 0.0);
  EXPECT_EQ(probe->bytes, std::nullopt);
  // A "$top" without a "root" key throws, unlike a root that refers to "$null".
  EXPECT_THROW((void)decodeProbe(xmlArchive(probeRecord(2) + probeClass, "<dict/>")), NSCoderError);
}

TEST(NSKeyedUnarchiverTest, SecureCodingAllowsOnlyTheGivenClasses) {
  // A genuine archive whose root is a Node, used to check that the allowed-class list is enforced.
  const Data node = NSKeyedArchiver::archivedDataWithRootObject(Node{}, true);
  try {
    (void)decodeProbe(node);
    FAIL() << "a Node was decoded as a Probe";
  } catch (const NSCoderError& error) {
    EXPECT_EQ(error.code(), NSCoderError::Code::readCorrupt);
    // The whole message is compared, including the set notation that lists the allowed classes.
    EXPECT_STREQ(error.what(), "value for key 'root' was of unexpected class 'Node'. Allowed classes are '{(Probe)}'.");
  }
  const Foundation::NSCodingClass* both[] = {&Probe::codingClass(), &Node::codingClass()};
  // With both classes allowed, the same archive decodes, and the cast confirms the result really
  // is a Node.
  EXPECT_NE(std::dynamic_pointer_cast<const Node>(NSKeyedUnarchiver::unarchivedObjectOfClasses(both, node)), nullptr);
  // A class this side does not know is read as the first known class of its "$classes".
  const auto special = decodeProbe(xmlArchive(
      probeRecord(2, "<key>gain</key><real>4</real>") +
      "<dict><key>$classname</key><string>SpecialProbe</string><key>$classes</key><array><string>SpecialProbe</string>"
      "<string>Probe</string><string>NSObject</string></array></dict>"));
  // "SpecialProbe" is unknown here, so the record is read as Probe, the next name in its
  // "$classes", and "gain" is still decoded from it.
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->gain, 4.0);
}

// Layout: UID 1 is the unit (symbol at 2, converter at 3, class at 5), UID 2 is "kg", UID 3 is the
// linear converter with class record 4, and UID 5 is the NSUnitMass class record. Because
// NSUnitMass is a known class, it is decoded as itself; the NSUnitLength entry in its "$classes"
// does not make it acceptable where a length is asked for.
TEST(NSKeyedUnarchiverTest, DecodesAKnownClassAsItselfAndOnlyWhereItIsAllowed) {
  // A mass unit whose "$classes" also names the length class.
  const Data mass = xmlArchive(
      "<dict><key>NS.symbol</key>" + uid(2) + "<key>NS.converter</key>" + uid(3) + "<key>$class</key>" + uid(5) +
      "</dict><string>kg</string>"
      "<dict><key>NS.coefficient</key><real>1</real><key>NS.constant</key><real>0</real><key>$class</key>" + uid(4) +
      "</dict><dict><key>$classname</key><string>NSUnitConverterLinear</string></dict>"
      "<dict><key>$classname</key><string>NSUnitMass</string><key>$classes</key><array><string>NSUnitMass</string>"
      "<string>NSUnitLength</string><string>NSDimension</string><string>NSUnit</string><string>NSObject</string>"
      "</array></dict>");
  try {
    (void)NSKeyedUnarchiver::unarchivedObjectOfClass<Foundation::NSUnitLength>(Foundation::NSUnitLength::codingClass(),
                                                                               mass);
    FAIL() << "a mass was decoded as a length";
  } catch (const NSCoderError& error) {
    EXPECT_STREQ(error.what(),
                 "value for key 'root' was of unexpected class 'NSUnitMass'. Allowed classes are '{(NSUnitLength)}'.");
  }
  // Asking for NSDimension admits the decoded NSUnitMass. It must compare equal to kilograms, so
  // both its symbol and its converter were read.
  const auto unit = std::dynamic_pointer_cast<const Foundation::NSUnitMass>(
      NSKeyedUnarchiver::unarchivedObjectOfClass<Foundation::NSDimension>(Foundation::NSDimension::codingClass(), mass));
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->isEqual(*Foundation::NSUnitMass::kilograms()));
}

TEST(NSKeyedUnarchiverTest, RefusesDamagedArchives) {
  // A well-formed probe at UID 1 with its class record at UID 2; the cases below damage the header
  // or "$top" around it.
  const std::string good = probeRecord(2) + probeClass;
  // UIDs 1 to 200 are linked chain nodes, UID 201 is a node with count 0 that ends the chain, and
  // UID 202 is the Node class record.
  const std::string deepChain = [] {
    std::string objects;  // node k refers to node k + 1, far deeper than the unarchiver follows
    for (int index = 1; index <= 200; ++index)
      objects += "<dict><key>count</key><integer>1</integer><key>child0</key>" + uid(index + 1) + "<key>$class</key>" +
                 uid(202) + "</dict>";
    return objects + "<dict><key>count</key><integer>0</integer><key>$class</key>" + uid(202) + "</dict>" + nodeClass;
  }();
  struct Case {
    const char* label;
    Data data;
    const char* reason;
  };
  // Each reason is only a substring of the message. "root beyond 64 bits" uses CF$UID -1, "class
  // out of range" points at UID 40 when only one object exists, and in the bytes case the key
  // "$$bytes" is reported as '$bytes', the way keyed archives escape keys that start with "$". In
  // "cycle of two", UIDs 1 and 2 each name the other as child0.
  const Case cases[] = {
      {"empty", Data{}, "not a keyed archive"},
      {"not a property list", Foundation::dataFromString("hello, world"), "not a keyed archive"},
      {"binary header only", Foundation::dataFromString("bplist00"), "not a keyed archive"},
      {"not a dictionary", Foundation::dataFromString("<plist><array/></plist>"), "not a keyed archive"},
      {"another archiver",
       xmlArchive(good, "<dict><key>root</key>" + uid(1) + "</dict>",
                  "<key>$archiver</key><string>NSArchiver</string><key>$version</key><integer>100000</integer>"),
       "$archiver"},
      {"another version",
       xmlArchive(good, "<dict><key>root</key>" + uid(1) + "</dict>",
                  "<key>$archiver</key><string>NSKeyedArchiver</string><key>$version</key><integer>7</integer>"),
       "version"},
      {"objects without $null",
       Foundation::dataFromString("<plist><dict><key>$archiver</key><string>NSKeyedArchiver</string><key>$version</"
                                  "key><integer>100000</integer>"
                                  "<key>$top</key><dict/><key>$objects</key><array/></dict></plist>"),
       "$null"},
      {"root out of range", xmlArchive(good, "<dict><key>root</key>" + uid(9) + "</dict>"), "missing object"},
      {"root beyond 64 bits of objects", xmlArchive(good, "<dict><key>root</key>" + uid(-1) + "</dict>"),
       "missing object"},
      {"root is not a reference", xmlArchive(good, "<dict><key>root</key><integer>1</integer></dict>"),
       "is not an object"},
      {"root is a plain string", xmlArchive("<string>Probe</string>"), "unexpected class 'NSString'"},
      {"no class", xmlArchive("<dict/>"), "has no class"},
      {"class out of range", xmlArchive(probeRecord(40)), "missing object"},
      {"class record is a string", xmlArchive(probeRecord(2) + "<string>Probe</string>"), "damaged class record"},
      {"class record without a name", xmlArchive(probeRecord(2) + "<dict/>"), "damaged class record"},
      {"wrong type for a string", xmlArchive(probeRecord(2, "<key>name</key><real>1</real>") + probeClass),
       "'name' is not an object"},
      {"string reference to a number",
       xmlArchive(probeRecord(3, "<key>name</key>" + uid(2)) + "<real>1</real>" + probeClass),
       "'name' is not a string"},
      {"wrong type for a double", xmlArchive(probeRecord(2, "<key>gain</key><string>x</string>") + probeClass),
       "'gain' is not a double"},
      {"integer too large", xmlArchive(probeRecord(2, "<key>count</key><real>1e300</real>") + probeClass),
       "not a 64-bit integer"},
      {"wrong type for bytes", xmlArchive(probeRecord(2, "<key>$$bytes</key><integer>1</integer>") + probeClass),
       "'$bytes' is not bytes"},
      {"cycle of two",
       xmlArchive("<dict><key>count</key><integer>1</integer><key>child0</key>" + uid(2) + "<key>$class</key>" +
                  uid(3) +
                  "</dict>"
                  "<dict><key>count</key><integer>1</integer><key>child0</key>" +
                  uid(1) + "<key>$class</key>" + uid(3) + "</dict>" + nodeClass),
       "contains it"},
      {"deep chain", xmlArchive(deepChain), "too deeply"},
  };
  // Both fixture classes are allowed, so every failure comes from damage and not from the class
  // check.
  const Foundation::NSCodingClass* allowed[] = {&Probe::codingClass(), &Node::codingClass()};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    try {
      (void)NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, test.data);
      // ADD_FAILURE does not stop the test, so every remaining case is still tried after one is
      // wrongly accepted.
      ADD_FAILURE() << "accepted";
    } catch (const NSCoderError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(test.reason));
    }
  }
}

TEST(NSKeyedUnarchiverTest, RefusesXmlNestedDeeperThanAnArchive) {
  std::string nested;
  // A million unclosed "<array>" tags. The reader must stop with its nesting error before it runs
  // out of stack.
  for (int level = 0; level < 1000000; ++level) nested += "<array>";
  const Foundation::NSCodingClass* allowed[] = {&Probe::codingClass()};
  try {
    (void)NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, Foundation::dataFromString("<plist>" + nested));
    FAIL() << "accepted";
  } catch (const NSCoderError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("Too many nested arrays or dictionaries"));
  }
  // Empty containers do not nest.
  std::string flat;
  // A thousand sibling empty arrays add no depth. probeRecord(2) points its class at the first of
  // them, so the error that does come is about the class record.
  for (int count = 0; count < 1000; ++count) flat += "<array/>";
  try {
    (void)NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, xmlArchive(probeRecord(2) + flat));
  } catch (const NSCoderError& error) {
    // If nothing is thrown, the test still passes; only an error about nesting would fail here.
    EXPECT_THAT(error.what(), testing::HasSubstr("damaged class record"));  // not the nesting
  }
}

TEST(NSKeyedUnarchiverTest, EveryTruncationOfAnArchiveFailsCleanly) {
  Probe leaf;
  leaf.name = "leaf";
  Node node;
  // Both children point at one Probe, so the archive holds a shared object referred to twice.
  node.children = {&leaf, &leaf};
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(node, true);
  const Foundation::NSCodingClass* allowed[] = {&Probe::codingClass(), &Node::codingClass()};
  // Every strict prefix of the archive must either decode or throw NSCoderError. Any other
  // exception or a crash fails the test.
  for (std::size_t size = 0; size < data.size(); ++size) {
    SCOPED_TRACE(size);
    const Data cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
    try {
      (void)NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, cut);
    } catch (const NSCoderError&) {
    }
  }
  // The full archive must still decode, so the prefixes fail only because they are cut short.
  EXPECT_NE(NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, data), nullptr);
}

// A binary archive, as the library reads it, of a node of 16 nodes of 16 probes each, the whole tree
// stored after `filler` objects that nothing refers to, with `classNames` more names in the nodes'
// "$classes" before their own.
Data wideArchive(int filler, int classNames) {
  using Foundation::CodingValue;
  // Layout: "$null", then the filler strings, then the root node, 16 inner nodes, 256 probes, the
  // Node class, the Probe class and the one name string. With filler 0: root is 1, the inner nodes
  // are 2 to 17, the probes 18 to 273, nodeClassUID 274, probeClassUID 275 and probeName 276.
  const auto uid = [](std::size_t index) {
    return CodingValue::dictionary({{"CF$UID", CodingValue::integer(static_cast<std::int64_t>(index))}});
  };
  CodingValue::Array objects{CodingValue::string("$null")};
  for (int index = 0; index < filler; ++index) objects.push_back(CodingValue::string("filler " + std::to_string(index)));
  const std::size_t root = objects.size();
  const std::size_t nodeClassUID = root + 1 + 16 + 256;
  const std::size_t probeClassUID = nodeClassUID + 1;
  const std::size_t probeName = probeClassUID + 1;
  // Child keys come from Node::key, with "count" telling how many there are.
  const auto node = [&](std::size_t firstChild) {
    CodingValue::Dictionary record{{"$class", uid(nodeClassUID)}, {"count", CodingValue::integer(16)}};
    for (std::size_t child = 0; child < 16; ++child) record.emplace_back(Node::key(static_cast<std::int64_t>(child)), uid(firstChild + child));
    return CodingValue::dictionary(std::move(record));
  };
  objects.push_back(node(root + 1));
  // Inner node k's children start at root + 17 + 16k, so inner node 0 owns the first 16 probes.
  // For example, with root 1 its children are 18 to 33.
  for (std::size_t inner = 0; inner < 16; ++inner) objects.push_back(node(root + 17 + 16 * inner));
  for (int probe = 0; probe < 256; ++probe) {
    // All 256 probes refer to the same name string, so its single object is decoded many times.
    objects.push_back(CodingValue::dictionary({{"$class", uid(probeClassUID)}, {"name", uid(probeName)}}));
  }
  CodingValue::Array names;
  // The unknown names come before "Node", so resolving the class means scanning past every one of
  // them.
  for (int index = 0; index < classNames; ++index) names.push_back(CodingValue::string("Unknown" + std::to_string(index)));
  names.push_back(CodingValue::string("Node"));
  names.push_back(CodingValue::string("NSObject"));
  objects.push_back(CodingValue::dictionary(
      {{"$classname", CodingValue::string("Node")}, {"$classes", CodingValue::array(std::move(names))}}));
  objects.push_back(CodingValue::dictionary({{"$classname", CodingValue::string("Probe")}}));
  objects.push_back(CodingValue::string("probe"));
  return Foundation::PropertyListEncoder::write(CodingValue::dictionary({
      {"$archiver", CodingValue::string("NSKeyedArchiver")},
      {"$version", CodingValue::integer(100000)},
      {"$top", CodingValue::dictionary({{"root", uid(root)}})},
      {"$objects", CodingValue::array(std::move(objects))},
  }));
}


// Compares the CPU time to unarchive an archive with the time to parse the same bytes as a plain
// property list.
TEST(NSKeyedUnarchiverTest, UnarchivingTakesTimeInProportionToTheArchive) {
  // Finding each object by its place in the library's list once took longer the further it stood.
  struct Case {
    const char* name;
    int filler;
    int classNames;
  };
  // One case puts the tree behind 200,000 unreferenced objects; the other pads the Node class's
  // "$classes" list with 3,000 names.
  const Case cases[] = {{"objects after 200,000 others", 200000, 0}, {"3,000 names in \"$classes\"", 0, 3000}};
  const Foundation::NSCodingClass* allowed[] = {&Node::codingClass(), &Probe::codingClass()};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Data data = wideArchive(test.filler, test.classNames);
    std::shared_ptr<const Foundation::NSSecureCoding> root;
    const double unarchiving =
        TestHelpers::cpuSeconds([&] { root = NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, data); });
    // The floor: the same bytes read as a property list, which reads every object once.
    const double reading = TestHelpers::cpuSeconds([&] { (void)Foundation::PropertyListDecoder::read(data); });
    const auto* node = dynamic_cast<const Node*>(root.get());
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->decoded.size(), 16u);
    // Checking the last inner node and its last probe shows the whole tree was reached, not just
    // its first branch.
    const auto* inner = dynamic_cast<const Node*>(node->decoded.back().get());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->decoded.size(), 16u);
    const auto* probe = dynamic_cast<const Probe*>(inner->decoded.back().get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->name, "probe");
    // The allowance is four times the parse time plus 0.05 s of slack, so time that grows faster
    // than the archive's size fails.
    EXPECT_LT(unarchiving, 4 * reading + 0.05) << unarchiving << " s unarchiving, " << reading << " s reading";
  }
}

TEST(NSKeyedUnarchiverTest, ReadsEachRecordByItsOwnKeys) {
  // Probes under one node, with other keys, the same keys in another order, and a key written twice
  // (the first stands, as the library finds it): more kinds of record of one class than the unarchiver
  // keeps at hand, each read while the node's own record still is.
  using Foundation::CodingValue;
  struct Case {
    const char* label;
    CodingValue::Dictionary entries;
    double gain;
    std::int64_t count;
    bool enabled;
  };
  // These helpers make a record's entries, so each case lists its keys in exactly the order they
  // are written.
  const auto count = [](std::int64_t value) { return std::pair{std::string("count"), CodingValue::integer(value)}; };
  const auto gain = [](double value) { return std::pair{std::string("gain"), CodingValue::real(value)}; };
  const auto enabled = [](bool value) { return std::pair{std::string("enabled"), CodingValue::boolean(value)}; };
  const Case cases[] = {
      {"count", {count(1)}, 0, 1, false},
      {"gain, count", {gain(0.5), count(2)}, 0.5, 2, false},
      {"count, gain", {count(3), gain(1.5)}, 1.5, 3, false},
      {"enabled, count", {enabled(true), count(4)}, 0, 4, true},
      {"count, enabled, gain", {count(5), enabled(false), gain(2.5)}, 2.5, 5, false},
      {"gain", {gain(3.5)}, 3.5, 0, false},
      {"count, gain, enabled", {count(7), gain(4.5), enabled(true)}, 4.5, 7, true},
      {"enabled", {enabled(true)}, 0, 0, true},
      {"gain, count, enabled", {gain(5.5), count(9), enabled(false)}, 5.5, 9, false},
      {"count twice", {count(10), gain(6.5), count(99)}, 6.5, 10, false},
      {"count again", {count(11)}, 0, 11, false},
      {"nothing", {}, 0, 0, false},
  };
  const auto uid = [](std::size_t index) {
    return CodingValue::dictionary({{"CF$UID", CodingValue::integer(static_cast<std::int64_t>(index))}});
  };
  // Layout for the 12 cases: UID 1 is the node, the probes are UIDs 2 to 13, the Node class is 14
  // and the Probe class is 15.
  const std::size_t probes = std::size(cases);
  const std::size_t nodeClassUID = 2 + probes;
  CodingValue::Dictionary node{{"$class", uid(nodeClassUID)}, {"count", CodingValue::integer(std::ssize(cases))}};
  CodingValue::Array objects{CodingValue::string("$null"), CodingValue::null()};
  for (std::size_t index = 0; index < probes; ++index) {
    node.emplace_back(Node::key(static_cast<std::int64_t>(index)), uid(2 + index));
    CodingValue::Dictionary record = cases[index].entries;
    // "$class" is appended after each case's own entries, so even "nothing" has one key.
    record.emplace_back("$class", uid(nodeClassUID + 1));
    objects.push_back(CodingValue::dictionary(std::move(record)));
  }
  objects[1] = CodingValue::dictionary(std::move(node));
  objects.push_back(CodingValue::dictionary({{"$classname", CodingValue::string("Node")}}));
  objects.push_back(CodingValue::dictionary({{"$classname", CodingValue::string("Probe")}}));
  const Data data = Foundation::PropertyListEncoder::write(CodingValue::dictionary({
      {"$archiver", CodingValue::string("NSKeyedArchiver")},
      {"$version", CodingValue::integer(100000)},
      {"$top", CodingValue::dictionary({{"root", uid(1)}})},
      {"$objects", CodingValue::array(std::move(objects))},
  }));
  const Foundation::NSCodingClass* allowed[] = {&Node::codingClass(), &Probe::codingClass()};
  const auto root = std::dynamic_pointer_cast<const Node>(NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, data));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->decoded.size(), probes);
  for (std::size_t index = 0; index < probes; ++index) {
    SCOPED_TRACE(cases[index].label);
    const auto* probe = dynamic_cast<const Probe*>(root->decoded[index].get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gain, cases[index].gain);
    EXPECT_EQ(probe->count, cases[index].count);
    EXPECT_EQ(probe->enabled, cases[index].enabled);
    // No case writes "name", so it must stay empty in every probe.
    EXPECT_EQ(probe->name, std::nullopt);
  }
}

TEST(NSKeyedUnarchiverTest, AnUnarchiverDoesNotEncode) {
  // Builds an unarchiver directly on the data instead of calling the one-shot class functions.
  NSKeyedUnarchiver unarchiver(NSKeyedArchiver::archivedDataWithRootObject(Probe{}, true));
  // The lookup sees the top-level "root" key written by the archiver.
  EXPECT_TRUE(unarchiver.containsValueForKey("root"));
  EXPECT_FALSE(unarchiver.containsValueForKey("other"));
  // Encoding calls on an unarchiver throw std::logic_error.
  EXPECT_THROW(unarchiver.encodeDouble(1, "x"), std::logic_error);
}

}  // namespace
