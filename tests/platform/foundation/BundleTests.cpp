/*
 * Checks how a bundle folder answers lookups for its info dictionary, localized strings and
 * resource paths, and how the strings-file parser reads text tables. Each fixture test writes
 * files under App.app inside a TemporaryFolder and only then builds a Bundle over that root. The
 * parser tests feed StringTable::parse text directly and compare the resulting key-to-value map.
 * The last test swaps the process-wide main bundle and puts it back.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "tests/support/TemporaryFolder.h"

using foundation::Bundle;
using foundation::StringTable;
using foundation::Value;

namespace {

using Table = std::map<std::string, std::string>;

class BundleTest : public testing::Test {
protected:
    // Writes contents below the bundle root and returns the full path, which tests compare with
    // lookup results.
    std::string file(const std::string& relative, const std::string& contents = "") {
        return folder.write("App.app/" + relative, contents);
    }

    TemporaryFolder folder;
    // Computed from folder, so folder must be declared above it; members initialize in declaration
    // order.
    std::string root = folder.pathOf("App.app");
};

}  // namespace

TEST_F(BundleTest, infoDictionaryComesFromInfoPlistXmlOrBinary) {
    const Value info(Value::Dictionary{{"CFBundleShortVersionString", Value("1.2")}});
    // The plist is stored in binary form, yet the dictionary read back must equal the original
    // value.
    file("Info.plist", foundation::PropertyList::toBinary(info));
    Bundle bundle(root);
    EXPECT_EQ(bundle.infoDictionary(), info);
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue(), "1.2");
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("missing").isNull());

    // A folder with no Info.plist still yields a dictionary, an empty one, rather than null.
    Bundle empty(folder.pathOf("Empty.app"));
    EXPECT_TRUE(empty.infoDictionary().isDictionary());
    EXPECT_TRUE(empty.infoDictionary().dictionary().empty());
}

TEST_F(BundleTest, localizedStringLooksInEnglishThenBaseAndFallsBackToValueOrKey) {
    file("en.lproj/Localizable.strings",
         "/* Status screen */\n\"voltage\" = \"Voltage\";\n\"shared\" = \"English\";\n");
    file("Base.lproj/Localizable.strings", "\"shared\" = \"Base\";\n\"baseOnly\" = \"From Base\";\n");
    file("en.lproj/ampora.strings", "\"donate\" = \"Donate\";\n");
    Bundle bundle(root);
    EXPECT_EQ(bundle.localizedString("voltage", "", ""), "Voltage");
    // Present in both tables, the English entry wins over the Base one.
    EXPECT_EQ(bundle.localizedString("shared", "", ""), "English");
    // Only Base has this key, so the lookup falls through to it; naming Localizable explicitly
    // behaves like the empty table name.
    EXPECT_EQ(bundle.localizedString("baseOnly", "", "Localizable"), "From Base");
    EXPECT_EQ(bundle.localizedString("donate", "", "ampora"), "Donate");
    // An empty table name means Localizable, which lacks donate, so the key itself comes back.
    EXPECT_EQ(bundle.localizedString("donate", "", ""), "donate");
    // With no match, a non-empty value argument is returned in place of the key.
    EXPECT_EQ(bundle.localizedString("missing", "Fallback", ""), "Fallback");
    EXPECT_EQ(bundle.localizedString("missing", "", "noSuchTable"), "missing");
}

TEST(StringTable, readsTheClassicFormatWithCommentsAndEscapes) {
    const Table table = StringTable::parse(R"(
        /* A block comment with "quotes" = "inside"; */
        "plain" = "Plain";   // trailing comment
        "escapes" = "Say \"hi\"\\n\nnext\tTab";
        "unicode" = "caf\U00e9 \U2764 \UD83D\UDE00";
        bareKey = bare_value.1;
        "sameAsKey";
        "utf8" = "Héllo";
        "plain" = "Replaced";
    )");
    // The later duplicate of plain replaces the earlier one. A bare quoted key maps to itself.
    // Unquoted tokens may hold dots and underscores. Quote, backslash, newline and tab escapes are
    // each resolved once. \U escapes, a surrogate pair among them, come out as UTF-8.
    const Table expected{
        {"plain", "Replaced"},
        {"escapes", "Say \"hi\"\\n\nnext\tTab"},
        {"unicode", "caf\xC3\xA9 \xE2\x9D\xA4 \xF0\x9F\x98\x80"},
        {"bareKey", "bare_value.1"},
        {"sameAsKey", "sameAsKey"},
        {"utf8", "H\xC3\xA9llo"},
    };
    EXPECT_EQ(table, expected);
}

TEST(StringTable, skipsBrokenEntriesAndKeepsTheGoodOnes) {
    const Table table = StringTable::parse(
        "{\n"
        "\"first\" = \"one\"\n"  // missing semicolon
        "@@@ garbage line\n"
        "\"noValue\" = ;\n"
        "\"noEquals\" \"x\";\n"
        "\"second\" = \"two\";\n"
        "= \"orphan\";\n"
        "\"third\" = \"three\";\n"
        "}\n"
        "\"open\" = \"never closed;\n");
    // The entry missing its semicolon is still kept. The garbage line, the entries without a value
    // or an equals sign, and the orphan value are dropped. The entries after them, and the braces
    // around them, do not stop second and third from being read. The final unterminated string
    // adds nothing.
    EXPECT_EQ(table, (Table{{"first", "one"}, {"second", "two"}, {"third", "three"}}));
    // An unterminated comment, or a string ending in a lone backslash, yields an empty table
    // rather than a partial one.
    EXPECT_TRUE(StringTable::parse("/* unterminated comment \"a\" = \"b\";").empty());
    EXPECT_TRUE(StringTable::parse("\"a\" = \"b\\").empty());
}

TEST(StringTable, readsUtf16WithAByteOrderMarkAndSkipsAUtf8One) {
    // Little-endian UTF-16 after an FF FE mark; the length 18 is passed explicitly because the
    // literal holds NUL bytes that would end a C string.
    const std::string little("\xFF\xFE\"\0k\0\"\0=\0\"\0\xE9\0\"\0;\0", 18);
    // Big-endian UTF-16 after an FE FF mark, with a surrogate pair as the value; the length 20 is
    // given for the same reason.
    const std::string big("\xFE\xFF\0\"\0k\0\"\0=\0\"\xD8\x3D\xDE\x00\0\"\0;", 20);
    EXPECT_EQ(StringTable::parse(little), (Table{{"k", "\xC3\xA9"}}));
    EXPECT_EQ(StringTable::parse(big), (Table{{"k", "\xF0\x9F\x98\x80"}}));
    // A UTF-8 byte order mark is skipped, not taken into the first key.
    EXPECT_EQ(StringTable::parse("\xEF\xBB\xBF\"k\" = \"v\";"), (Table{{"k", "v"}}));
}

TEST(StringTable, survivesEveryTruncationOfATable) {
    const std::string text = "/* c */ \"a\\\"b\" = \"\\U00e9\\n\"; // x\n key = value; \"s\";";
    // Each prefix of the text, from empty to whole, is parsed only to show that none crashes or
    // hangs; the results are not checked.
    for (std::size_t length = 0; length <= text.size(); ++length) StringTable::parse(text.substr(0, length));
    // The whole text gives three entries: the escaped quoted key, key and the bare s.
    EXPECT_EQ(StringTable::parse(text).size(), 3u);
}

TEST_F(BundleTest, pathForResourceSearchesTheTopLevelThenTheLocalizationFolders) {
    const std::string image = file("arrow_left.png");
    const std::string localized = file("en.lproj/Credits.html");
    const std::string base = file("Base.lproj/ampora.plist");
    Bundle bundle(root);
    // The type may be given with or without a leading dot, or folded into the name with an empty
    // type.
    EXPECT_EQ(bundle.pathForResource("arrow_left", "png"), image);
    EXPECT_EQ(bundle.pathForResource("arrow_left", ".png"), image);
    EXPECT_EQ(bundle.pathForResource("arrow_left.png", ""), image);
    // Credits is not at the top level, so it is found in en.lproj; the plist is likewise found in
    // Base.lproj.
    EXPECT_EQ(bundle.pathForResource("Credits", "html"), localized);
    EXPECT_EQ(bundle.pathForResource("ampora", "plist"), base);
    EXPECT_EQ(bundle.pathForResource("arrow_right", "png"), "");
    // An empty name matches nothing, even though a png exists.
    EXPECT_EQ(bundle.pathForResource("", "png"), "");
}

TEST_F(BundleTest, pathsForResourcesOfTypeListsTopLevelFilesOnly) {
    const std::string second = file("server2.cer");
    const std::string first = file("server1.cer");
    file("en.lproj/nested.cer");
    file("notes.txt");
    std::filesystem::create_directories(root + "/folder.cer");
    Bundle bundle(root);
    // Only top-level regular files of the type count, so the nested file and the folder named
    // folder.cer are skipped; server1 comes before server2 even though server2 was written first.
    EXPECT_EQ(bundle.pathsForResourcesOfType("cer"), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(bundle.pathsForResourcesOfType("der").empty());
    // A bundle path that does not exist lists nothing rather than failing.
    EXPECT_TRUE(Bundle(folder.pathOf("missing.app")).pathsForResourcesOfType("cer").empty());
}

TEST(Bundle, mainBundleDefaultsToTheExecutableFolderAndFollowsSetMainPath) {
    const std::string previous = Bundle::main().bundlePath();
    // With no path set, the main bundle is the folder holding the running test binary, read
    // through /proc/self/exe on Linux.
    EXPECT_EQ(previous, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    Bundle& old = Bundle::main();
    Bundle::setMainPath("/elsewhere/Ampora.app");
    EXPECT_EQ(Bundle::main().bundlePath(), "/elsewhere/Ampora.app");
    // After setMainPath, main() reports the new path, while the reference taken before still
    // reports the old one and can still be used.
    EXPECT_EQ(old.bundlePath(), previous);  // earlier references stay valid
    Bundle::setMainPath(previous);
}
