/*
 * Exercises PropertyList from end to end: reading XML and binary lists into Value, writing XML and
 * binary, and writing XML files atomically. It also checks the Refusal that parseWithReason and
 * readDictionaryWithReason give when input is not a list or passes a limit. The limits probed are
 * the file size cap, the node count (where dates weigh more), nesting depth, binary sharing
 * expansion and the cost of character references, each at its edge and one step beyond. Inputs
 * come from the propertyListBytes helpers and the local builders, files live in a TemporaryFolder,
 * and hostile inputs must be refused without a crash or memory growth.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <tuple>

#include "platform/foundation/FileManager.h"
#include "tests/support/CommaDecimalLocale.h"
#include "tests/support/PropertyListBytes.h"
#include "tests/support/TemporaryFolder.h"

using foundation::PropertyList;
using foundation::Value;
using namespace propertyListBytes;

namespace {

// Arrays inside one another, the top level included; the innermost holds the integer 1 if asked.
std::string nestedBinaryArrays(std::size_t levels, bool innermostHoldsAValue = false) {
    std::vector<std::string> objects;
    // Object i references object i + 1. With levels = 3 this gives [1], [2], then the innermost at
    // index 2, which is empty or references index 3. The integer object is always appended last
    // and stays unreferenced when the innermost array is empty.
    for (std::uint32_t i = 0; i + 1 < levels; ++i) objects.push_back(binaryArray({i + 1}));
    objects.push_back(innermostHoldsAValue ? binaryArray({std::uint32_t(levels)}) : binaryArray({}));
    objects.push_back(binaryOne);
    return binaryList(objects);
}

std::string nestedXmlArrays(std::size_t levels, const std::string& innermost = "") {
    // Writes levels opening tags, then innermost, then as many closing tags; a self-closed
    // innermost tag adds one more level.
    return xmlList(repeated("<array>", levels) + innermost + repeated("</array>", levels));
}

// An empty array, then arrays nested levels deep, which libplist puts into the first one.
std::string afterAnEmptyTopLevel(std::size_t levels) {
    return xmlList("<array/>" + repeated("<array>", levels) + repeated("</array>", levels));
}

// Levels of arrays and dictionaries, the top level counting as one.
int depthOf(const Value& value) {
    int deepest = 0;
    for (const Value& item : value.array()) deepest = std::max(deepest, depthOf(item));
    for (const auto& [key, item] : value.dictionary()) deepest = std::max(deepest, depthOf(item));
    // Scalars count 0 and each container adds one to its deepest child, so [[ ]] is 2 and [1] is
    // 1.
    return value.isArray() || value.isDictionary() ? deepest + 1 : 0;
}

// The peak memory of the process grows by at most this much while work runs.
::testing::AssertionResult peakMemoryGrowsLessThan(std::size_t megabytes, const std::function<void()>& work) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    work();
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a high-water mark and is taken here as kilobytes, so only growth past the peak
    // already reached before work shows up; a limit of 16 megabytes allows anything under 16384
    // KiB.
    const long grownKilobytes = after.ru_maxrss - before.ru_maxrss;
    if (grownKilobytes < long(megabytes * 1024)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "peak memory grew by " << grownKilobytes / 1024 << " MiB";
}

// A dictionary holding one value of most kinds: text with non-ASCII bytes and markup characters, a
// negative integer and a 40-bit one, a real, both booleans, a date with half a second, bytes at
// both ends of the byte range, and a mixed array ending in an empty dictionary.
const Value sample(Value::Dictionary{
    {"name", Value("Ampora \xE2\x9A\xA1 <&>")},
    {"count", Value(-42)},
    {"big", Value(1LL << 40)},
    {"ratio", Value(0.1)},
    {"on", Value(true)},
    {"off", Value(false)},
    {"when", Value(Value::Date{536457600.5})},
    {"bytes", Value(Value::Bytes{0, 1, 254, 255})},
    {"list", Value(Value::Array{Value(1), Value("two"), Value(Value::Dictionary{})})},
});

}  // namespace

TEST(PropertyList, readsEveryKindFromXml) {
    const auto value = PropertyList::parse(xmlList(R"(<dict>
        <key>text</key><string>a &amp; b</string>
        <key>negative</key><integer>-7</integer>
        <key>real</key><real>2.5</real>
        <key>yes</key><true/>
        <key>when</key><date>2001-01-01T00:01:40Z</date>
        <key>bytes</key><data>AAH/</data>
        <key>list</key><array><integer>1</integer><dict/></array>
    </dict>)"));
    // The date is 100 seconds past the 2001 reference (one minute forty in the text), and the
    // entity in the string must resolve to a single ampersand.
    const Value expected(Value::Dictionary{
        {"text", Value("a & b")},
        {"negative", Value(-7)},
        {"real", Value(2.5)},
        {"yes", Value(true)},
        {"when", Value(Value::Date{100})},
        {"bytes", Value(Value::Bytes{0, 1, 255})},
        {"list", Value(Value::Array{Value(1), Value(Value::Dictionary{})})},
    });
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, expected);
    // The kinds are checked on their own, so an integer read as a real, or a real read as an
    // integer, fails here.
    EXPECT_EQ((*value)["negative"].type(), Value::Type::Integer);
    EXPECT_EQ((*value)["real"].type(), Value::Type::Real);
}

TEST(PropertyList, readsIntegersAtTheEdgesOfTheSignedRange) {
    const std::string sixteenByteMaximum = binaryList({char(0x14) + std::string(8, '\0') + std::string(8, '\xFF')});
    // An integer above the signed range, whether written in XML or as the sixteen-byte binary
    // value, must give the signed maximum through longLongValue.
    const std::pair<std::string, std::int64_t> cases[] = {
        {xmlList("<integer>-1</integer>"), -1},
        {xmlList("<integer>-9223372036854775808</integer>"), std::numeric_limits<std::int64_t>::min()},
        {xmlList("<integer>9223372036854775807</integer>"), std::numeric_limits<std::int64_t>::max()},
        {xmlList("<integer>18446744073709551615</integer>"), std::numeric_limits<std::int64_t>::max()},
        {sixteenByteMaximum, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [bytes, expected] : cases) {
        const auto value = PropertyList::parse(bytes);
        ASSERT_TRUE(value) << bytes;
        EXPECT_EQ(value->type(), Value::Type::Integer);
        EXPECT_EQ(value->longLongValue(), expected) << bytes;
    }
}

TEST(PropertyList, binaryAndXmlRoundTripEveryKind) {
    // Binary keeps every field of sample, including the date's half second.
    const auto fromBinary = PropertyList::parse(PropertyList::toBinary(sample));
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromBinary, sample);

    // XML keeps whole seconds of a date only.
    Value wholeSeconds = sample;
    wholeSeconds.set("when", Value(Value::Date{536457600}));
    const auto fromXml = PropertyList::parse(PropertyList::toXml(sample));
    ASSERT_TRUE(fromXml);
    EXPECT_EQ(*fromXml, wholeSeconds);
}

TEST(PropertyList, valuesThatXmlCannotHoldAreNotWritten) {
    // Each value lies just beyond what XML holds. The year-10000 date is one second past
    // 9999-12-31T23:59:59, and the year-0 date is one second before the first accepted instant;
    // both edges are pinned in valuesAtTheEdgesOfTheirKindsSurviveXmlAndBinary.
    const std::pair<const char*, Value> unwritable[] = {
        {"null", Value()},
        {"date in the year 10000", Value(Value::Date{252423993600.0})},
        {"date before the year 0", Value(Value::Date{-63145526401.0})},
        {"date that is not a number", Value(Value::Date{std::nan("")})},
    };
    TemporaryFolder folder;
    // One unwritable value anywhere makes toXml give empty text and makes writeAtomically fail
    // with no file left behind, even when a writable entry sits beside it.
    for (const auto& [label, item] : unwritable) {
        const Value settings(Value::Dictionary{{"kept", Value(1)}, {"odd", item}});
        EXPECT_EQ(PropertyList::toXml(settings), "") << label;
        EXPECT_FALSE(PropertyList::writeAtomically(settings, folder.pathOf("settings.plist"))) << label;
        EXPECT_FALSE(std::filesystem::exists(folder.pathOf("settings.plist"))) << label;
    }
}

TEST(PropertyList, aListTheReaderWouldDeclineIsNotWritten) {
    TemporaryFolder folder;
    const std::string original = PropertyList::toXml(sample);
    const std::string path = folder.write("settings.plist", original);
    // The top value, the padding array and its items, beside the XML frame, pass the node limit by one.
    const Value tooMany(Value::Array(PropertyList::maxNodes - 4, Value(false)));
    Value deep(Value::Array{});
    // Starting from one empty array, maxDepth wraps give maxDepth + 1 levels, one more than the
    // reader takes.
    for (int level = 1; level <= PropertyList::maxDepth; ++level) deep = Value(Value::Array{deep});
    const std::pair<const char*, Value> declined[] = {{"too many values", Value(Value::Array{tooMany})},
                                                      {"nested too deep", deep}};
    // Unlike the values above, these do produce XML text, but the reader declines it;
    // writeAtomically must then fail and leave the earlier file unchanged, byte for byte.
    for (const auto& [label, value] : declined) {
        EXPECT_EQ(PropertyList::parseWithReason(PropertyList::toXml(value)).refusal, PropertyList::Refusal::overLimit)
            << label;
        EXPECT_FALSE(PropertyList::writeAtomically(value, path)) << label;
        EXPECT_EQ(folder.read("settings.plist"), original) << label;
    }
}

TEST(PropertyList, readsABinaryFileAndWritesXmlAtomically) {
    TemporaryFolder folder;
    const std::string path = folder.write("settings.plist", PropertyList::toBinary(sample));
    const auto read = PropertyList::readDictionary(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, sample);

    Value changed = sample;
    changed.set("count", Value(7));
    ASSERT_TRUE(PropertyList::writeAtomically(changed, path));
    // A file read as binary is rewritten as XML, and the folder listing shows no temporary file
    // left beside it.
    EXPECT_TRUE(folder.read("settings.plist").starts_with("<?xml"));
    EXPECT_EQ(PropertyList::readDictionary(path)->operator[]("count").intValue(), 7);
    EXPECT_EQ(foundation::FileManager::defaultManager().contentsOfDirectoryAtPath(folder.path()),
              std::vector<std::string>{"settings.plist"});
}

TEST(PropertyList, aFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string original = PropertyList::toXml(sample);
    folder.write("settings.plist", original);
    // A directory with content sits where the new file should go, and the second target's folder
    // does not exist, so neither write can put a file in place.
    std::filesystem::create_directory(folder.pathOf("occupied.plist"));
    folder.write("occupied.plist/inside", "kept");

    EXPECT_FALSE(PropertyList::writeAtomically(Value(Value::Dictionary{}), folder.pathOf("occupied.plist")));
    EXPECT_FALSE(PropertyList::writeAtomically(Value(Value::Dictionary{}), folder.pathOf("missing/settings.plist")));

    EXPECT_EQ(folder.read("settings.plist"), original);
    EXPECT_EQ(folder.read("occupied.plist/inside"), "kept");
    // Only the two entries made above remain, so neither failed write left a temporary file
    // behind.
    EXPECT_EQ(foundation::FileManager::defaultManager().contentsOfDirectoryAtPath(folder.path()),
              (std::vector<std::string>{"occupied.plist", "settings.plist"}));
}

TEST(PropertyList, missingCorruptTruncatedAndNonDictionaryFilesGiveNoDictionary) {
    TemporaryFolder folder;
    const std::string xml = PropertyList::toXml(sample);
    const std::string binary = PropertyList::toBinary(sample);
    // Valid lists whose top is not a dictionary (an array or a string) count as not a property
    // list here, just like damaged bytes.
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"garbage", "this is not a property list"},
        {"truncated XML", xml.substr(0, xml.size() / 2)},
        {"truncated binary", binary.substr(0, binary.size() - 1)},
        {"binary header only", "bplist00"},
        {"array", PropertyList::toXml(Value(Value::Array{Value(1)}))},
        {"string", xmlList("<string>settings</string>")},
        {"unknown entity", xmlList("<dict><key>a</key><string>&bogus;</string></dict>")},
        {"unclosed tag", xmlList("<dict><key>a</key><string>b</string>")},
    };
    for (const auto& [label, bytes] : files) {
        const PropertyList::Reading reading = PropertyList::readDictionaryWithReason(folder.write(label, bytes));
        EXPECT_FALSE(reading.value) << label;
        EXPECT_EQ(reading.refusal, PropertyList::Refusal::notAPropertyList) << label;
    }
    // A missing path and a path naming a folder give the same refusal as a corrupt file, not a
    // separate one.
    for (const std::string& path : {folder.pathOf("missing.plist"), folder.path()}) {
        EXPECT_FALSE(PropertyList::readDictionary(path)) << path;
        EXPECT_EQ(PropertyList::readDictionaryWithReason(path).refusal, PropertyList::Refusal::notAPropertyList);
    }
}

TEST(PropertyList, filesOverTheSizeCapAreRefusedAsOverALimit) {
    TemporaryFolder folder;
    const std::string padding(16 * 1024 * 1024, ' ');
    // The cap lies between the two sizes used here. The frame plus 16 MiB of spaces is refused as
    // overLimit, both from a file and from bytes in memory, while 1 KiB less is read.
    const std::string huge = folder.write("huge.plist", xmlList("<dict/>" + padding));
    EXPECT_FALSE(PropertyList::read(huge));
    EXPECT_EQ(PropertyList::readDictionaryWithReason(huge).refusal, PropertyList::Refusal::overLimit);
    EXPECT_EQ(PropertyList::parseWithReason(xmlList("<dict/>" + padding)).refusal, PropertyList::Refusal::overLimit);
    EXPECT_TRUE(PropertyList::read(folder.write("padded.plist", xmlList("<dict/>" + padding.substr(1024)))));
}

TEST(PropertyList, nestingIsTakenUpTo512LevelsWhateverTheInnermostContainerHolds) {
    constexpr auto taken = PropertyList::Refusal::none, refused = PropertyList::Refusal::overLimit;
    // 512 levels are taken however the innermost level is written. A self-closed <array/> or
    // <dict/> counts as a level, so 511 open tags around it make 512. An empty top level followed
    // by more arrays holds them, which adds one.
    const std::tuple<const char*, std::string, PropertyList::Refusal> cases[] = {
        {"XML, innermost empty", nestedXmlArrays(512), taken},
        {"XML, innermost holding a value", nestedXmlArrays(512, "<integer>1</integer>"), taken},
        {"XML, innermost an empty tag", nestedXmlArrays(511, "<array/>"), taken},
        {"XML, innermost a dictionary", nestedXmlArrays(511, "<dict><key>a</key><true/></dict>"), taken},
        {"XML, after an empty top level, which holds it", afterAnEmptyTopLevel(511), taken},
        {"binary, innermost empty", nestedBinaryArrays(512), taken},
        {"binary, innermost holding a value", nestedBinaryArrays(512, true), taken},
        {"XML, one level more", nestedXmlArrays(513), refused},
        {"XML, one level more holding a value", nestedXmlArrays(513, "<integer>1</integer>"), refused},
        {"XML, one level more as an empty tag", nestedXmlArrays(512, "<array/>"), refused},
        {"XML, one level more as an empty dictionary tag", nestedXmlArrays(512, "<dict/>"), refused},
        {"XML, one level more after an empty top level", afterAnEmptyTopLevel(512), refused},
        {"binary, one level more", nestedBinaryArrays(513), refused},
        {"binary, one level more holding a value", nestedBinaryArrays(513, true), refused},
    };
    for (const auto& [label, bytes, refusal] : cases) {
        const PropertyList::Reading reading = PropertyList::parseWithReason(bytes);
        // A refusal must come without a value, and an accepted list must have none as its reason.
        EXPECT_EQ(reading.value.has_value(), refusal == taken) << label;
        EXPECT_EQ(reading.refusal, refusal) << label;
    }
}

TEST(PropertyList, hostileNestingReturnsNothingWithoutCrashing) {
    // A hundred thousand levels are far past the limit; the test asks only for no value and no
    // crash.
    EXPECT_FALSE(PropertyList::parse(nestedXmlArrays(100000)));
    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(100000)));
    // Closing tags inside comments, declarations or attributes must not hide the real depth.
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array><!-- </array> -->", 100000))));
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array><!DOCTYPE x [ </array> ]>", 100000))));
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array x=\"</array>\">", 100000))));
}

// Markup that libplist skips whole, holding tags it does not build: the nesting around it is
// taken to the depth limit and declined one level beyond, whatever the markup seems to close.
TEST(PropertyList, markupTheParserSkipsHidesNoNesting) {
    const std::pair<const char*, std::string> skipped[] = {
        {"instruction ended by its own question mark", "<?>"},
        {"instruction holding quoted closers", "<?x \"?></array>\" ?>"},
        {"XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"DOCTYPE holding a quoted closer", "<!DOCTYPE x \"></array>\">"},
        {"the usual DOCTYPE", R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" )"
                              R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd">)"},
        {"internal subset holding a quoted end", "<!DOCTYPE x [ \"]>\" </array> ]>"},
        {"internal subset, which only \"]>\" ends", "<!DOCTYPE x [ ] > </array> ]>"},
        {"comment holding a quote", "<!-- \" </array> -->"},
        {"character data in a string", "<string><![CDATA[</array>]]></string>"},
    };
    for (const auto& [label, markup] : skipped) {
        // opening is the markup placed after each <array>, so nested(512) is 512 arrays, each
        // holding one skipped piece, closed by 512 plain closing tags.
        const auto nested = [&, opening = "<array>" + markup](std::size_t levels) {
            return xmlList(repeated(opening, levels) + repeated("</array>", levels));
        };
        const auto taken = PropertyList::parse(nested(512));
        // A failed parse yields depth 0 rather than dereferencing an empty result, so the check
        // fails instead of the test crashing. A string leaf, as in the CDATA case, adds no level.
        EXPECT_EQ(taken ? depthOf(*taken) : 0, 512) << label;
        EXPECT_EQ(PropertyList::parseWithReason(nested(513)).refusal, PropertyList::Refusal::overLimit) << label;
    }
}

TEST(PropertyList, markupThatNeverEndsOrThatTheParserRefusesIsNoPropertyList) {
    const std::pair<const char*, std::string> refused[] = {
        {"quote left open in an instruction", "<?x \"?>"},
        {"quote left open in a DOCTYPE", "<!DOCTYPE x \">"},
        {"internal subset ended by \"] >\"", "<!DOCTYPE x [ ] >"},
        {"declaration other than DOCTYPE", "<!ELEMENT x ANY>"},
    };
    // These end in notAPropertyList, not overLimit: the markup either never closes or is a kind of
    // declaration the reader does not take.
    for (const auto& [label, markup] : refused)
        EXPECT_EQ(PropertyList::parseWithReason(xmlList("<array>" + markup + "</array>")).refusal,
                  PropertyList::Refusal::notAPropertyList)
            << label;
}

// Files of a few megabytes that libplist would build hundreds of thousands of levels deep, and
// free recursively, behind markup that a reading of XML other than libplist's takes for shorter.
TEST(PropertyList, deepNestingHiddenBehindSkippedMarkupIsDeclinedWithoutCrashing) {
    const std::string hidden[] = {
        "<plist version=\"1.0\"><?>" + repeated("<array>", 1000000) + "<?a?></plist>",
        xmlList(repeated("<array><?x \"?></array>\"?>", 100000)),
        xmlList(repeated("<array><!DOCTYPE x \"></array>\">", 100000)),
        xmlList(repeated("<array><!DOCTYPE x [\"]>\"</array>]>", 100000)),
    };
    // The first input holds a million unclosed arrays after an instruction. The others repeat
    // closers hidden in quotes a hundred thousand times. All must be refused as overLimit.
    for (const std::string& bytes : hidden)
        EXPECT_EQ(PropertyList::parseWithReason(bytes).refusal, PropertyList::Refusal::overLimit);
}

TEST(PropertyList, binaryReferenceCyclesAndExpansionBombsAreRefused) {
    // An array holding itself, a cycle through three arrays, and a reference outside the table are
    // damaged lists, not lists over a limit.
    const std::string corrupt[] = {
        binaryList({binaryArray({0})}), binaryList({binaryArray({1}), binaryArray({2}), binaryArray({0})}),
        binaryList({binaryArray({7})}),  // reference past the table
    };
    for (const std::string& bytes : corrupt)
        EXPECT_EQ(PropertyList::parseWithReason(bytes).refusal, PropertyList::Refusal::notAPropertyList);

    // Each of 60 arrays holds the next one twice, so a few hundred bytes would expand to about
    // 2^60 nodes.
    EXPECT_EQ(PropertyList::parseWithReason(binaryList(doublingArrays(60))).refusal, PropertyList::Refusal::overLimit);

    // Sharing within the limits is fine: a diamond reads as two copies.
    const auto diamond = PropertyList::parse(binaryList({binaryArray({1, 1}), binaryArray({})}));
    ASSERT_TRUE(diamond);
    EXPECT_EQ(*diamond, Value(Value::Array{Value(Value::Array{}), Value(Value::Array{})}));
}

TEST(PropertyList, binaryKeysThatAreNoPlainStringsAreRefused) {
    const std::string dictionary = std::string(1, char(0xD1)) + bigEndian(1, 4) + bigEndian(2, 4);
    const std::string yes(1, char(0x09));
    const std::pair<const char*, std::string> keys[] = {
        {"NUL inside", std::string("\x53"
                                   "a\0b",
                                   4)},
        {"UTF-16 NUL inside", std::string("\x62\0a\0\0", 5)},
        {"integer", std::string("\x10\x05", 2)},
    };
    // Each candidate key sits between the one-entry dictionary and its true value. A key with a
    // NUL inside, in either encoding, or a key that is an integer makes the whole list refused.
    // The same UTF-16 text without the NUL reads as ab.
    for (const auto& [label, key] : keys)
        EXPECT_FALSE(PropertyList::parse(binaryList({dictionary, key, yes}))) << label;
    const auto plain = PropertyList::parse(binaryList({dictionary, std::string("\x62\0a\0b", 5), yes}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Value(Value::Dictionary{{"ab", Value(true)}}));
}

TEST(PropertyList, everyTruncationAndByteFlipOfABinaryListIsSurvived) {
    const std::string binary = PropertyList::toBinary(sample);
    // Every proper prefix, from empty to one byte short, must fail.
    for (std::size_t length = 0; length < binary.size(); ++length)
        EXPECT_FALSE(PropertyList::parse(binary.substr(0, length))) << length;
    for (std::size_t i = 0; i < binary.size(); ++i) {
        for (char flip : {char(0xFF), char(0x80), char(0x0F)}) {
            std::string damaged = binary;
            damaged[i] ^= flip;
            // The result is not checked, since a flipped byte may still leave a valid list; the
            // parse only has to survive, with three flip patterns applied to each byte.
            PropertyList::parse(damaged);
        }
    }
    const std::string xml = PropertyList::toXml(sample);
    // XML prefixes, too, only have to survive the parse.
    for (std::size_t length = 0; length < xml.size(); ++length) PropertyList::parse(xml.substr(0, length));
}

namespace {

// A binary list of an array holding references references to one object.
std::string sharedManyTimes(const std::string& object, std::size_t references) {
    // Object 0 is the array and object 1 the shared object, so every reference names index 1.
    return binaryList({binaryArray(std::vector<std::uint32_t>(references, 1)), object});
}

}  // namespace

TEST(PropertyList, smallFilesThatExpandFarBeyondTheirSizeAreRefusedBeforeTheyAreParsed) {
    const std::size_t eightMebibytes = 8 * 1024 * 1024;
    const std::pair<const char*, std::string> bombs[] = {
        {"8 MiB of data referenced 100 times", sharedManyTimes(binaryData(eightMebibytes), 100)},
        {"8 MiB of data referenced 1000 times", sharedManyTimes(binaryData(eightMebibytes), 1000)},
        {"a 64 KiB string referenced 50000 times",
         sharedManyTimes(marker(0x5, 65536) + std::string(65536, 's'), 50000)},
        {"20 levels of arrays holding the next twice", binaryList(doublingArrays(20))},
    };
    // The file is already in memory before the measurement, so the 16 MiB bound covers only what
    // parsing adds. For scale, 8 MiB referenced 100 times would be 800 MiB once expanded, and a 64
    // KiB string referenced 50000 times would be over 3 GiB.
    for (const auto& [label, bytes] : bombs) {
        // Declared outside the lambda so the result outlives the measured call.
        PropertyList::Reading reading;
        // A name of its own: clang 14 does not capture a structured binding.
        const std::string& file = bytes;
        EXPECT_TRUE(peakMemoryGrowsLessThan(16, [&] { reading = PropertyList::parseWithReason(file); })) << label;
        EXPECT_FALSE(reading.value) << label;
        EXPECT_EQ(reading.refusal, PropertyList::Refusal::overLimit) << label;
    }
    // The doubling bomb is under 400 bytes, so its expansion, not its size, must be what gets it
    // refused.
    EXPECT_LT(binaryList(doublingArrays(20)).size(), 400u);
}

// The budget: sharing may add up to 4096 nodes plus one per byte of the file, and 64 KiB plus four
// times the file's size in bytes of strings, data and keys. An unreferenced data object pads the
// file to the size that puts the expanded tree exactly at the budget.
TEST(PropertyList, sharingIsTakenUpToTheExpansionBudgetAndRefusedOneBeyond) {
    const auto paddedTo = [](std::vector<std::string> objects, std::size_t size) {
        // Fills the file to exactly size bytes: the padding payload is whatever remains after the
        // objects and after what appending the data object adds beyond its payload.
        const std::size_t padding = size - binaryList(objects).size() - 4 - marker(0x4, 15).size();
        objects.push_back(binaryData(padding));
        return binaryList(objects);
    };
    // An array of 100 references to an array of 100 references to true.
    const std::vector<std::string> nodes{binaryArray(std::vector<std::uint32_t>(100, 1)),
                                         binaryArray(std::vector<std::uint32_t>(100, 2)), binaryTrue};
    // The outer array, then 100 inner arrays of 1 + 100 trues each: 1 + 100 * 101 = 10101 nodes.
    const std::size_t expandedNodes = 1 + 100 * 101;
    // 40 references to 16 KiB of data: 640 KiB.
    const std::vector<std::string> bytes{binaryArray(std::vector<std::uint32_t>(40, 1)), binaryData(16384)};
    const std::size_t expandedBytes = 40 * 16384;
    // Nodes: 4096 + size = 10101 puts a 6005-byte file at the budget and a 6004-byte file one node
    // beyond. Bytes: 64 KiB + 4 * size = 655360 puts 147456 bytes at the budget and 147455 beyond.
    const std::pair<std::string, std::string> cases[] = {
        {paddedTo(nodes, expandedNodes - 4096), paddedTo(nodes, expandedNodes - 4096 - 1)},
        {paddedTo(bytes, (expandedBytes - 65536) / 4), paddedTo(bytes, (expandedBytes - 65536) / 4 - 1)},
    };
    for (const auto& [atBudget, beyond] : cases) {
        EXPECT_TRUE(PropertyList::parse(atBudget)) << atBudget.size();
        EXPECT_EQ(PropertyList::parseWithReason(beyond).refusal, PropertyList::Refusal::overLimit) << beyond.size();
    }
}

// Qt programs set the process locale from the environment; libplist reads reals with atof().
TEST(PropertyList, realsReadAndWriteTheSameUnderACommaDecimalLocale) {
    const CommaDecimalLocale commaLocale;
    // Without the comma locale active, the test would prove nothing, so it stops.
    ASSERT_TRUE(commaLocale.active());
    const Value reals(Value::Array{Value(1.75), Value(0.25), Value(-2.5e-3)});
    const auto read =
        PropertyList::parse(xmlList("<array><real>1.75</real><real>0.25</real><real>-2.5e-3</real></array>"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, reals);
    const std::string written = PropertyList::toXml(reals);
    // Written reals must keep a point as the decimal separator, whatever the locale.
    EXPECT_NE(written.find("<real>1.75</real>"), std::string::npos) << written;
    EXPECT_EQ(PropertyList::parse(written), reals);
}

TEST(PropertyList, aByteOrderMarkBeforeXmlIsSkipped) {
    const auto read = PropertyList::parse("\xEF\xBB\xBF" + xmlList("<dict><key>a</key><real>1.5</real></dict>"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Value(Value::Dictionary{{"a", Value(1.5)}}));
}

// The declaration, <plist> and <array> count too: three besides the items.
TEST(PropertyList, listsOfMoreThan65536NodesAreRefusedWithADateCountingAsEight) {
    // Worked counts: 65533 trues + 3 = 65536 is taken, and one more is refused. Comments count as
    // nodes just like trues. Dates weigh eight, so 8191 * 8 + 3 = 65531 is taken while 8192 * 8 +
    // 3 = 65539 is over.
    const std::pair<std::string, std::size_t> mostTaken[] = {
        {"<true/>", 65533},
        {"<!-- -->", 65533},
        {"<date>2018-01-01T00:00:00Z</date>", 8191},
    };
    for (const auto& [item, count] : mostTaken) {
        EXPECT_TRUE(PropertyList::parse(xmlList("<array>" + repeated(item, count) + "</array>"))) << item;
        EXPECT_EQ(PropertyList::parseWithReason(xmlList("<array>" + repeated(item, count + 1) + "</array>")).refusal,
                  PropertyList::Refusal::overLimit)
            << item;
    }
    // A binary list whose table holds more objects than that, reachable or not.
    std::vector<std::string> objects(65537, binaryTrue);
    // Object 0 references only object 1, leaving 65535 unreachable trues, yet the size of the
    // table alone puts the list over the limit.
    objects[0] = binaryArray({1});
    EXPECT_EQ(PropertyList::parseWithReason(binaryList(objects)).refusal, PropertyList::Refusal::overLimit);
}

// The parser shifts the rest of a text once per character reference: 128 references in 8 MiB of
// text are the most it is given.
TEST(PropertyList, textWhoseReferencesWouldCostTheParserTooMuchIsRefused) {
    const auto text = [](std::size_t length) {
        // length is the text's size in the file: 128 five-character references plus filler a's.
        // Each reference reads back as one character, so 8 MiB of text gives 8388608 - 512 =
        // 8388096.
        return xmlList("<string>" + repeated("&amp;", 128) + std::string(length - 128 * 5, 'a') + "</string>");
    };
    const auto taken = PropertyList::parse(text(8 * 1024 * 1024));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->stringValue().size(), 8 * 1024 * 1024 - 128 * 4);
    // One byte more of text, with the same 128 references, is refused as overLimit.
    EXPECT_EQ(PropertyList::parseWithReason(text(8 * 1024 * 1024 + 1)).refusal, PropertyList::Refusal::overLimit);
}

TEST(PropertyList, valuesAtTheEdgesOfTheirKindsSurviveXmlAndBinary) {
    // The dates check the span. 2100-01-01 is 99 years after 2001 with 24 leap days, which is
    // 36159 days or 3124137600 seconds. The first instant of year 0 and the last second of 9999
    // bound what XML accepts.
    const std::pair<const char*, Value> cases[] = {
        {"<integer>9223372036854775808</integer>", Value(1ULL << 63)},
        {"<integer>18446744073709551615</integer>", Value(std::numeric_limits<unsigned long long>::max())},
        {"<integer>-9223372036854775808</integer>", Value(std::numeric_limits<long long>::min())},
        {"<real>-0.0</real>", Value(-0.0)},
        {"<date>2100-01-01T00:00:00Z</date>", Value(Value::Date{3124137600})},
        {"<date>1800-01-01T00:00:00Z</date>", Value(Value::Date{-6342969600})},
        {"<date>0000-01-01T00:00:00Z</date>", Value(Value::Date{-63145526400})},
        {"<date>9999-12-31T23:59:59Z</date>", Value(Value::Date{252423993599})},
    };
    for (const auto& [xml, expected] : cases) {
        const auto read = PropertyList::parse(xmlList(xml));
        ASSERT_TRUE(read) << xml;
        const auto fromXml = PropertyList::parse(PropertyList::toXml(*read));
        const auto fromBinary = PropertyList::parse(PropertyList::toBinary(*read));
        for (const auto& copy : {read, fromXml, fromBinary}) {
            ASSERT_TRUE(copy) << xml;
            EXPECT_EQ(*copy, expected) << xml;
            // -0.0 compares equal to 0.0, so its sign is checked through signbit, and the
            // large-unsigned flag is compared on its own as well.
            EXPECT_EQ(copy->isLargeUnsigned(), expected.isLargeUnsigned()) << xml;
            EXPECT_EQ(std::signbit(copy->doubleValue()), std::signbit(expected.doubleValue())) << xml;
        }
    }
}

TEST(PropertyList, binaryDatesKeepTheirSignAndFractionsAndDatesBeyond2069) {
    // Binary dates are compared exactly before and after a binary round trip, covering negative
    // fractions, a date past 2069 and 1e15 seconds.
    for (double seconds : {-0.5, -0.25, 0.75, -1.25, 536457600.5, 3124137600.5, -6342969600.75, 1e15}) {
        const auto read = PropertyList::parse(binaryList({binaryDate(seconds)}));
        ASSERT_TRUE(read) << seconds;
        EXPECT_EQ(read->date().secondsSince2001, seconds);
        const auto again = PropertyList::parse(PropertyList::toBinary(*read));
        ASSERT_TRUE(again) << seconds;
        EXPECT_EQ(again->date().secondsSince2001, seconds);
    }
}

TEST(PropertyList, aWriteRemovesOnlyStaleTemporaryFilesOfItsOwnTarget) {
    TemporaryFolder folder;
    const std::string outside = folder.write("outside/kept", "not ours");
    // kind says what to create, old whether its times are set a minute back, and removed what the
    // write must do to the entry.
    struct Entry {
        std::string name;
        enum { file, directory, link } kind;
        bool old;
        bool removed;
    };
    // Only an old regular file named with a dot, the target name, the writer's tag, exactly six
    // letters or digits and .tmp is removed. A recent one, a link, a directory, another target's
    // file and every near-miss name all stay.
    const Entry entries[] = {
        {".settings.plist.ampora-a1B2c3.tmp", Entry::file, true, true},
        {".settings.plist.ampora-Zz9876.tmp", Entry::file, false, false},  // may be a live writer's
        {".settings.plist.ampora-link01.tmp", Entry::link, true, false},   // never followed nor removed
        {".settings.plist.ampora-dir001.tmp", Entry::directory, true, false},
        {".other.plist.ampora-a1B2c3.tmp", Entry::file, true, false},
        {".settings.plist.ampora-a1B2c.tmp", Entry::file, true, false},
        {".settings.plist.ampora-a1B2c3d.tmp", Entry::file, true, false},
        {".settings.plist.ampora-a1-2c3.tmp", Entry::file, true, false},
        {".settings.plist.ampora-a1B2c3", Entry::file, true, false},
        {"settings.plist.ampora-a1B2c3.tmp", Entry::file, true, false},
        {".settings.plist.backup", Entry::file, true, false},  // a user's copy
        {".settings.plist.a1B2c3", Entry::file, true, false},
    };
    // Sets access and modification times a minute back; AT_SYMLINK_NOFOLLOW ages the link itself,
    // not the file it names.
    const timespec longAgo[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    for (const Entry& entry : entries) {
        const std::string path = folder.pathOf(entry.name);
        if (entry.kind == Entry::file) folder.write(entry.name, "left by a writer");
        if (entry.kind == Entry::directory) std::filesystem::create_directory(path);
        if (entry.kind == Entry::link) std::filesystem::create_symlink(outside, path);
        if (entry.old) {
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, AT_SYMLINK_NOFOLLOW), 0) << entry.name;
        }
    }

    ASSERT_TRUE(PropertyList::writeAtomically(sample, folder.pathOf("settings.plist")));
    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder.pathOf(entry.name))), !entry.removed)
            << entry.name;
    // The file the link points at must be left untouched.
    EXPECT_EQ(folder.read("outside/kept"), "not ours");
}
