#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/foundation/FileManager.h"
#include "tests/platform/foundation/ScratchFolder.h"

using foundation::PropertyList;
using foundation::Value;

namespace {

std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

std::string bigEndian(std::uint64_t value, int width) {
    std::string bytes;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(char(value >> shift & 0xFF));
    return bytes;
}

// A binary list made of raw objects, with 4-byte offsets and references.
std::string binaryList(const std::vector<std::string>& objects, std::uint64_t top = 0) {
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    const std::uint64_t table = bytes.size();
    for (std::uint64_t offset : offsets) bytes += bigEndian(offset, 4);
    bytes += std::string(6, '\0') + char(4) + char(4);
    return bytes + bigEndian(objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
}

std::string binaryArray(const std::vector<std::uint32_t>& references) {
    std::string object(1, char(0xA0 | references.size()));
    for (std::uint32_t reference : references) object += bigEndian(reference, 4);
    return object;
}

// Arrays inside one another, the top level included.
std::string nestedBinaryArrays(std::size_t levels) {
    std::vector<std::string> objects;
    for (std::uint32_t i = 0; i + 1 < levels; ++i) objects.push_back(binaryArray({i + 1}));
    objects.push_back(binaryArray({}));
    return binaryList(objects);
}

std::string nestedXmlArrays(std::size_t levels) {
    return xmlList(repeated("<array>", levels) + repeated("</array>", levels));
}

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
    EXPECT_EQ((*value)["negative"].type(), Value::Type::Integer);
    EXPECT_EQ((*value)["real"].type(), Value::Type::Real);
}

TEST(PropertyList, readsIntegersAtTheEdgesOfTheSignedRange) {
    const std::string sixteenByteMaximum = binaryList({char(0x14) + std::string(8, '\0') + std::string(8, '\xFF')});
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

TEST(PropertyList, valuesHoldingANullCannotBeWritten) {
    const Value withNull(Value::Dictionary{{"nothing", Value()}});
    EXPECT_EQ(PropertyList::toXml(withNull), "");
    ScratchFolder folder;
    EXPECT_FALSE(PropertyList::writeAtomically(withNull, folder.pathOf("settings.plist")));
    EXPECT_FALSE(std::filesystem::exists(folder.pathOf("settings.plist")));
}

TEST(PropertyList, readsABinaryFileAndWritesXmlAtomically) {
    ScratchFolder folder;
    const std::string path = folder.write("settings.plist", PropertyList::toBinary(sample));
    const auto read = PropertyList::readDictionary(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, sample);

    Value changed = sample;
    changed.set("count", Value(7));
    ASSERT_TRUE(PropertyList::writeAtomically(changed, path));
    EXPECT_TRUE(folder.read("settings.plist").starts_with("<?xml"));
    EXPECT_EQ(PropertyList::readDictionary(path)->operator[]("count").intValue(), 7);
    EXPECT_EQ(foundation::FileManager::defaultManager().contentsOfDirectoryAtPath(folder.path()),
              std::vector<std::string>{"settings.plist"});
}

TEST(PropertyList, aFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    ScratchFolder folder;
    const std::string original = PropertyList::toXml(sample);
    folder.write("settings.plist", original);
    std::filesystem::create_directory(folder.pathOf("occupied.plist"));
    folder.write("occupied.plist/inside", "kept");

    EXPECT_FALSE(PropertyList::writeAtomically(Value(Value::Dictionary{}), folder.pathOf("occupied.plist")));
    EXPECT_FALSE(PropertyList::writeAtomically(Value(Value::Dictionary{}), folder.pathOf("missing/settings.plist")));

    EXPECT_EQ(folder.read("settings.plist"), original);
    EXPECT_EQ(folder.read("occupied.plist/inside"), "kept");
    EXPECT_EQ(foundation::FileManager::defaultManager().contentsOfDirectoryAtPath(folder.path()),
              (std::vector<std::string>{"occupied.plist", "settings.plist"}));
}

TEST(PropertyList, missingCorruptTruncatedAndNonDictionaryFilesGiveNoDictionary) {
    ScratchFolder folder;
    const std::string xml = PropertyList::toXml(sample);
    const std::string binary = PropertyList::toBinary(sample);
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
    for (const auto& [label, bytes] : files)
        EXPECT_FALSE(PropertyList::readDictionary(folder.write(label, bytes))) << label;
    EXPECT_FALSE(PropertyList::readDictionary(folder.pathOf("missing.plist")));
    EXPECT_FALSE(PropertyList::readDictionary(folder.path()));
}

TEST(PropertyList, filesOverTheSizeCapAreRefused) {
    ScratchFolder folder;
    const std::string padding(16 * 1024 * 1024, ' ');
    EXPECT_FALSE(PropertyList::read(folder.write("huge.plist", xmlList("<dict/>" + padding))));
    EXPECT_TRUE(PropertyList::read(folder.write("padded.plist", xmlList("<dict/>" + padding.substr(1024)))));
}

TEST(PropertyList, nestingIsRefusedBeyond512Levels) {
    EXPECT_TRUE(PropertyList::parse(nestedXmlArrays(512)));
    EXPECT_FALSE(PropertyList::parse(nestedXmlArrays(513)));
    EXPECT_TRUE(PropertyList::parse(nestedBinaryArrays(512)));
    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(513)));
}

TEST(PropertyList, hostileNestingReturnsNothingWithoutCrashing) {
    EXPECT_FALSE(PropertyList::parse(nestedXmlArrays(100000)));
    EXPECT_FALSE(PropertyList::parse(nestedBinaryArrays(100000)));
    // Closing tags inside comments, declarations or attributes must not hide the real depth.
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array><!-- </array> -->", 100000))));
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array><!DOCTYPE x [ </array> ]>", 100000))));
    EXPECT_FALSE(PropertyList::parse(xmlList(repeated("<array x=\"</array>\">", 100000))));
}

TEST(PropertyList, binaryReferenceCyclesAndExpansionBombsAreRefused) {
    EXPECT_FALSE(PropertyList::parse(binaryList({binaryArray({0})})));
    EXPECT_FALSE(PropertyList::parse(binaryList({binaryArray({1}), binaryArray({2}), binaryArray({0})})));
    EXPECT_FALSE(PropertyList::parse(binaryList({binaryArray({7})})));  // reference past the table

    // Each array holds the next one twice: 60 objects that would expand to 2^60 nodes.
    std::vector<std::string> doubling;
    for (std::uint32_t i = 0; i + 1 < 60; ++i) doubling.push_back(binaryArray({i + 1, i + 1}));
    doubling.push_back(binaryArray({}));
    EXPECT_FALSE(PropertyList::parse(binaryList(doubling)));

    // Sharing within the limits is fine: a diamond reads as two copies.
    const auto diamond = PropertyList::parse(binaryList({binaryArray({1, 1}), binaryArray({})}));
    ASSERT_TRUE(diamond);
    EXPECT_EQ(*diamond, Value(Value::Array{Value(Value::Array{}), Value(Value::Array{})}));
}

TEST(PropertyList, binaryKeysThatAreNoPlainStringsAreRefused) {
    const std::string dictionary = std::string(1, char(0xD1)) + bigEndian(1, 4) + bigEndian(2, 4);
    const std::string yes(1, char(0x09));
    const std::pair<const char*, std::string> keys[] = {
        {"NUL inside", std::string("\x53" "a\0b", 4)},
        {"UTF-16 NUL inside", std::string("\x62\0a\0\0", 5)},
        {"integer", std::string("\x10\x05", 2)},
    };
    for (const auto& [label, key] : keys) EXPECT_FALSE(PropertyList::parse(binaryList({dictionary, key, yes}))) << label;
    const auto plain = PropertyList::parse(binaryList({dictionary, std::string("\x62\0a\0b", 5), yes}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Value(Value::Dictionary{{"ab", Value(true)}}));
}

TEST(PropertyList, everyTruncationAndByteFlipOfABinaryListIsSurvived) {
    const std::string binary = PropertyList::toBinary(sample);
    for (std::size_t length = 0; length < binary.size(); ++length)
        EXPECT_FALSE(PropertyList::parse(binary.substr(0, length))) << length;
    for (std::size_t i = 0; i < binary.size(); ++i) {
        for (char flip : {char(0xFF), char(0x80), char(0x0F)}) {
            std::string damaged = binary;
            damaged[i] ^= flip;
            PropertyList::parse(damaged);
        }
    }
    const std::string xml = PropertyList::toXml(sample);
    for (std::size_t length = 0; length < xml.size(); ++length) PropertyList::parse(xml.substr(0, length));
}
