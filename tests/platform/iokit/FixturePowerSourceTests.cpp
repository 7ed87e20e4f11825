/*
 * Tests that FixturePowerSource serves a plist file's dictionary unchanged, rereading on each
 * copy, and gives nothing for anything else. Results are compared as describeProperties lines, or
 * "nothing".
 */
#include <gtest/gtest.h>

#include "platform/iokit/FixturePowerSource.h"
#include "tests/platform/iokit/DescribeProperties.h"
#include "tests/support/TemporaryFolder.h"

using foundation::Value;
using iokit::FixturePowerSource;

namespace {

// Wraps a body in the standard XML plist header, doctype and root element.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

std::string read(FixturePowerSource& source) {
    std::optional<Value::Dictionary> properties = source.copyProperties();
    return properties ? describeProperties(*properties) : "nothing";
}

}  // namespace

TEST(FixturePowerSource, servesTheFileAsItIsAndRereadsItOnEveryCopy) {
    TemporaryFolder folder;
    // Built before the file exists; only copyProperties reads it.
    FixturePowerSource source(folder.pathOf("battery.plist"));
    // Kinds and keys pass unchanged, including ones no real power source would give.
    folder.write("battery.plist", plist("<dict><key>AppleRawCurrentCapacity</key><integer>1500</integer>"
                                        "<key>Temperature</key><real>3050.5</real>"
                                        "<key>Serial</key><string>F1X</string>"
                                        "<key>Extra</key><string>kept</string></dict>"));
    // Keys come out sorted, and the real keeps its "r" mark rather than becoming an integer.
    EXPECT_EQ(read(source), "AppleRawCurrentCapacity=1500 Extra=\"kept\" Serial=\"F1X\" Temperature=3050.5r");

    folder.write("battery.plist", plist("<dict><key>CycleCount</key><integer>12</integer></dict>"));
    EXPECT_EQ(read(source), "CycleCount=12");

    folder.write("battery.plist", plist("<dict/>"));
    // An empty dictionary gives an empty line, which is distinct from "nothing".
    EXPECT_EQ(read(source), "");
}

TEST(FixturePowerSource, givesNothingForAFileThatIsNoDictionary) {
    TemporaryFolder folder;
    // Each file is sound text that is no dictionary, malformed, cut short or empty.
    const std::pair<const char*, std::string> files[] = {
        {"array.plist", plist("<array><integer>1</integer></array>")},
        {"corrupt.plist", plist("<dict><key>CycleCount</key><integer>12</dict>")},
        {"truncated.plist", plist("<dict><key>CycleCount</key><integer>12</integer></dict>").substr(0, 120)},
        {"empty.plist", ""},
    };
    for (const auto& [name, contents] : files) {
        folder.write(name, contents);
        FixturePowerSource source(folder.pathOf(name));
        EXPECT_EQ(read(source), "nothing") << name;
    }
    FixturePowerSource missing(folder.pathOf("missing.plist"));
    EXPECT_EQ(read(missing), "nothing");
    // A folder path cannot be read as a file and gives nothing.
    FixturePowerSource folderPath(folder.path());
    EXPECT_EQ(read(folderPath), "nothing");
}
