/*
 * Tests SettingsFile on its own, below the controller. The tests cover how complete() converts
 * stored status types, how setValue and read() treat unknown keys, corrupt files and files that
 * are not dictionaries, and a preferences path blocked by a regular file. Each test puts raw bytes
 * or a property list at file().path() and checks what read() returns. For files the reader
 * declines, the tests also check that the bytes on disk are unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "settings/SettingsFile.h"
#include "tests/settings/PaneFixture.h"
#include "tests/support/PropertyListBytes.h"

using foundation::Value;

namespace {

// An empty subclass, so these tests get their own suite name while reusing the pane fixture.
class SettingsFileTest : public PaneFixture {};

// What opening makes of a stored "statusType2" value.
struct StatusTypeCase {
    const char* what;
    Value stored;
    Value opened;
};

}  // namespace

TEST_F(SettingsFileTest, openingConvertsOnlyStatusTypesThatAreNoNumbers) {
    // Text is parsed like a C integer: leading blanks are skipped, an optional sign and digits are
    // taken, and the rest is ignored. Text with no leading digits gives 0, and the result is
    // clamped to 32 bits, so "99999999999" becomes INT32_MAX. Booleans, reals and integers keep
    // both value and type, while data and arrays become 0.
    const StatusTypeCase cases[] = {
        {"text with a digit", Value("3"), Value(3)},
        {"text after blanks", Value("  42 rows"), Value(42)},
        {"negative text", Value("-7"), Value(-7)},
        {"text without leading digits", Value("three"), Value(0)},
        {"text above 32 bits", Value("99999999999"), Value(INT32_MAX)},
        {"text below 32 bits", Value("-99999999999"), Value(INT32_MIN)},
        {"boolean", Value(true), Value(true)},
        {"real", Value(2.5), Value(2.5)},
        {"integer", Value(4), Value(4)},
        {"data", Value(Value::Bytes{1, 2}), Value(0)},
        {"array", Value(Value::Array{Value(5)}), Value(0)},
    };
    for (const auto& c : cases) {
        // The table is run for each of the four status-type keys. Each key is written alone, so
        // one key's conversion cannot hide another's.
        for (const char* key : {"statusType", "statusType2", "statusType21", "statusType22"}) {
            writeSettings({{key, c.stored}});
            file().complete(true);
            const Value opened = settings()[key];
            EXPECT_EQ(opened, c.opened) << c.what << " in " << key;
            // Both value and type are checked, so a stored true must stay a boolean and not merely
            // compare equal to the expected value.
            EXPECT_EQ(opened.type(), c.opened.type()) << c.what << " in " << key;
        }
    }
}

TEST_F(SettingsFileTest, openingLeavesOtherKeysOfOddTypesAsTheyAre) {
    // Only the status-type keys are converted. A text unit, a text flag and an empty array under
    // known keys are left exactly as stored.
    writeSettings({{"iUnit", "Celsius"}, {"enabled", "yes"}, {"xAverage", Value::Array{}}});
    file().complete(true);
    const auto content = settings();
    EXPECT_EQ(content.at("iUnit"), Value("Celsius"));
    EXPECT_EQ(content.at("enabled"), Value("yes"));
    EXPECT_EQ(content.at("xAverage"), Value(Value::Array{}));
}

TEST_F(SettingsFileTest, unknownKeysSurviveOpeningAndEveryChange) {
    writeSettings({{"outsideKey", "kept"}, {"statusType", 2}});
    file().complete(false);
    // setValue rewrites the file as a whole, yet the unknown key and the untouched statusType come
    // through unchanged.
    ASSERT_TRUE(file().setValue("xAverage", 5));
    const auto content = settings();
    EXPECT_EQ(content.at("outsideKey"), Value("kept"));
    EXPECT_EQ(content.at("statusType"), Value(2));
    EXPECT_EQ(content.at("xAverage"), Value(5));
}

TEST_F(SettingsFileTest, aCorruptFileIsReplacedWholeByDefaultsOrByTheChangedKeyAlone) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    std::ofstream(file().path()) << "<plist><dict><key>enabled</key>";
    // The XML is cut off, so setValue cannot read the file and replaces it with a dictionary
    // holding only the changed key.
    ASSERT_TRUE(file().setValue("statusType", 3));
    EXPECT_EQ(settings(), (Value::Dictionary{{"statusType", 3}}));

    std::ofstream(file().path()) << "\x00\x01 not a property list";
    // The file is rewritten with content that is not a property list. Opening then writes the full
    // defaults: ten keys, with iUnit set to 1.
    file().complete(true);
    EXPECT_EQ(settings().size(), 10u);
    EXPECT_EQ(settings().at("iUnit"), Value(1));
}

TEST_F(SettingsFileTest, aFileStartingWithAByteOrderMarkKeepsItsValuesWhenOpened) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    // A UTF-8 byte-order mark ahead of the XML must not make the reader reject the file. If it
    // did, opening would drop the stored values.
    std::ofstream(file().path()) << "\xEF\xBB\xBF"
                                 << propertyListBytes::xmlList(
                                        "<dict><key>outsideKey</key><string>kept</string>"
                                        "<key>xAverage</key><integer>7</integer></dict>");
    ASSERT_TRUE(file().complete(true));
    const auto content = settings();
    EXPECT_EQ(content.at("outsideKey"), Value("kept"));
    EXPECT_EQ(content.at("xAverage"), Value(7));
}

TEST_F(SettingsFileTest, aFileThatIsNoDictionaryReadsAsEmpty) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    // A valid list whose root is an array. read() yields an empty dictionary and valueForKey finds
    // nothing.
    ASSERT_TRUE(foundation::PropertyList::writeAtomically(Value(Value::Array{Value(1)}), file().path()));
    EXPECT_TRUE(file().read().empty());
    EXPECT_FALSE(file().valueForKey("enabled"));
}

TEST_F(SettingsFileTest, aFolderThatCannotHoldTheFileFailsQuietly) {
    const std::filesystem::path folder = std::filesystem::path(file().path()).parent_path();
    // Only the grandparent folder is created. A regular file then takes the preferences folder's
    // place, so creating the folder fails: setValue returns false, opening writes nothing and the
    // blocking file stays.
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder.string()) << "a file where the preferences folder belongs";
    EXPECT_FALSE(file().setValue("xAverage", 10));
    file().complete(true);
    EXPECT_TRUE(file().read().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder));
}

namespace {

using namespace propertyListBytes;

// Sound settings files that the reader declines for limits of its own.
std::vector<std::pair<const char*, std::string>> filesOverALimit() {
    // Each file is a valid property list holding the user key mine and is rejected only by a limit
    // of the reader. The four cases are a body padded with 16 MiB of blanks, 512 nested arrays,
    // 70000 values in one array, and a small binary list built by doublingArrays whose expansion
    // exceeds the reader's budget.
    const std::string mine = "<key>mine</key><string>kept</string>";
    return {
        {"over the size cap", xmlList("<dict>" + mine + "</dict>" + std::string(16 * 1024 * 1024, ' '))},
        {"nested past the depth limit", xmlList("<dict>" + mine + "<key>deep</key>" + repeated("<array>", 512) +
                                                repeated("</array>", 512) + "</dict>")},
        {"holding too many values",
         xmlList("<dict>" + mine + "<key>many</key><array>" + repeated("<true/>", 70000) + "</array></dict>")},
        {"expanding past its budget",
         [] {
             // The dictionary's pairs refer to positions in this vector: 1 and 3 are the key
             // strings, and 2 and 4 are their values. So deep points at the first level appended
             // after them.
             std::vector<std::string> objects{binaryDictionary({{1, 2}, {3, 4}}), binaryString("mine"),
                                              binaryString("kept"), binaryString("deep")};
             for (std::string& level : doublingArrays(20, 4)) objects.push_back(level);
             return binaryList(objects);
         }()},
    };
}

}  // namespace

TEST_F(SettingsFileTest, aFileDeclinedForTheReadersOwnLimitsIsNeverWrittenOver) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    for (const auto& [what, bytes] : filesOverALimit()) {
        // Binary mode with truncation writes the exact bytes over the previous case's file, so the
        // comparison below is byte for byte.
        std::ofstream(file().path(), std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(file().complete(true)) << what;
        EXPECT_FALSE(file().setValue("xAverage", 5)) << what;
        EXPECT_TRUE(file().read().empty()) << what;
        // Opening and changing must both fail and read() must give nothing. Reading at most the
        // file's own size must then return the original bytes, so a declined file is never
        // replaced by defaults.
        const auto kept = foundation::FileManager::defaultManager().contentsAtPath(file().path(), bytes.size());
        EXPECT_EQ(kept, bytes) << what;
    }
}

TEST_F(SettingsFileTest, valuesAtTheEdgesOfTheirKindsSurviveOpeningAndChanges) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    // Integers above the signed 64-bit range, negative zero and two distant dates must survive
    // both opening and a later setValue that rewrites the file.
    std::ofstream(file().path()) << xmlList(R"(<dict>
        <key>unsigned</key><integer>18446744073709551615</integer>
        <key>twoTo63</key><integer>9223372036854775808</integer>
        <key>negativeZero</key><real>-0.0</real>
        <key>future</key><date>2100-01-01T00:00:00Z</date>
        <key>past</key><date>1800-01-01T00:00:00Z</date>
    </dict>)");
    file().complete(true);
    ASSERT_TRUE(file().setValue("xAverage", 5));

    const auto content = settings();
    EXPECT_EQ(content.at("unsigned"), Value(18446744073709551615ULL));
    EXPECT_EQ(content.at("twoTo63"), Value(9223372036854775808ULL));
    // Negative zero compares equal to zero, so signbit is what shows that the sign survived.
    EXPECT_TRUE(std::signbit(content.at("negativeZero").doubleValue()));
    EXPECT_EQ(content.at("future"), Value(Value::Date{3124137600}));
    EXPECT_EQ(content.at("past"), Value(Value::Date{-6342969600}));
    EXPECT_EQ(content.at("xAverage"), Value(5));
}
