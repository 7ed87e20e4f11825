/*
 * Tests UserDefaults against a settings file in a temporary folder. It covers reading lazily at
 * first use, typed getters, and merging pending changes with keys added by other writers on
 * synchronize. It also covers refusing to overwrite files the reader declines and keeping the file
 * within the reader's node limit. The last tests cover where the standard instance lives.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListNodes.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/PropertyListBytes.h"
#include "tests/support/TemporaryFolder.h"

using foundation::PropertyList;
using foundation::UserDefaults;
using foundation::Value;

namespace {

class UserDefaultsTest : public testing::Test {
protected:
    // Writes the dictionary as XML to the same file that path names and returns that path.
    std::string writeSettings(const Value::Dictionary& entries) {
        return folder.write("settings.plist", PropertyList::toXml(Value(entries)));
    }
    // An unreadable file comes back as a null Value so it can be compared directly.
    Value onDisk() const { return PropertyList::readDictionary(path).value_or(Value()); }

    GlobalsScope globals;
    TemporaryFolder folder;
    // Declared after folder, so the folder exists when this path is built.
    std::string path = folder.pathOf("settings.plist");
};

}  // namespace

TEST_F(UserDefaultsTest, readsTheFileAtFirstUseOnlyAndAgainOnSynchronize) {
    UserDefaults defaults(path);
    writeSettings({{"count", Value(1)}});
    EXPECT_EQ(defaults.integerForKey("count"), 1);  // read at first use, not at construction

    writeSettings({{"count", Value(2)}});
    // Without synchronize the cached value stays, even though the file changed.
    EXPECT_EQ(defaults.integerForKey("count"), 1);
    EXPECT_TRUE(defaults.synchronize());  // nothing pending: takes in the other writer's file
    EXPECT_EQ(defaults.integerForKey("count"), 2);
}

TEST_F(UserDefaultsTest, typedGettersFollowTheReadingRules) {
    // Strings read through the same conversion rules as Value: "42abc" gives 42 and "YES" gives
    // true.
    writeSettings({{"number", Value("42abc")}, {"real", Value("2.5")}, {"flag", Value("YES")}, {"int", Value(7)}});
    UserDefaults defaults(path);
    EXPECT_EQ(defaults.integerForKey("number"), 42);
    EXPECT_EQ(defaults.doubleForKey("real"), 2.5);
    EXPECT_TRUE(defaults.boolForKey("flag"));
    EXPECT_EQ(defaults.stringForKey("int"), "7");
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_TRUE(defaults.objectForKey("missing").isNull());
}

TEST_F(UserDefaultsTest, synchronizeWritesChangesOverKeysOtherWritersAdded) {
    writeSettings({{"kept", Value("old")}, {"gone", Value(1)}});
    UserDefaults defaults(path);
    defaults.setObject("flag", Value(true));
    defaults.removeObjectForKey("gone");
    EXPECT_TRUE(defaults.objectForKey("gone").isNull());
    writeSettings({{"kept", Value("old")}, {"gone", Value(1)}, {"other", Value("theirs")}});

    // Pending changes are applied over the file as it is now. The new key from the other writer
    // survives, the set is added, and "gone" is removed although the file still had it.
    ASSERT_TRUE(defaults.synchronize());
    const Value expected(Value::Dictionary{{"kept", Value("old")}, {"flag", Value(true)}, {"other", Value("theirs")}});
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(defaults.dictionaryRepresentation(), expected);
}

TEST_F(UserDefaultsTest, settingNullRemovesTheKey) {
    writeSettings({{"key", Value(1)}});
    UserDefaults defaults(path);
    // Setting a null value acts as removing the key.
    defaults.setObject("key", Value());
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(onDisk(), Value(Value::Dictionary{}));
}

TEST_F(UserDefaultsTest, aCorruptFileReadsAsEmptyAndIsReplacedOnlyAfterASet) {
    folder.write("settings.plist", "<plist><dict><key>broken");
    UserDefaults defaults(path);
    EXPECT_TRUE(defaults.dictionaryRepresentation().dictionary().empty());
    // With nothing pending, synchronize succeeds without writing, so the corrupt bytes stay.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(folder.read("settings.plist"), "<plist><dict><key>broken");

    // Once something is set, the file is replaced with only what is held in memory.
    defaults.setObject("fresh", Value(3));
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(onDisk(), Value(Value::Dictionary{{"fresh", Value(3)}}));
}

TEST_F(UserDefaultsTest, aFailedSynchronizeKeepsTheChangesPending) {
    // A folder at the file's path makes the write fail.
    std::filesystem::create_directory(path);  // a folder where the file should go
    UserDefaults defaults(path);
    defaults.setObject("key", Value("value"));
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.stringForKey("key"), "value");

    // The folder is empty, so this removes it; the still-pending change can then be written.
    std::filesystem::remove(path);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(onDisk(), Value(Value::Dictionary{{"key", Value("value")}}));
}

TEST_F(UserDefaultsTest, aFileDeclinedForTheReadersLimitsIsNeverWrittenOver) {
    // Sound XML, but nested one level deeper than the reader takes.
    std::string deep;
    for (int level = 0; level < PropertyList::maxDepth; ++level) deep += "<array>";
    for (int level = 0; level < PropertyList::maxDepth; ++level) deep += "</array>";
    const std::string bytes = "<plist version=\"1.0\"><dict><key>kept</key>" + deep + "</dict></plist>";
    { std::ofstream(path) << bytes; }
    UserDefaults defaults(path);
    defaults.setObject("betaMessage12", Value(true));
    // The reader declined this file, so synchronize fails rather than replace it and lose "kept";
    // the bytes are checked unchanged.
    EXPECT_FALSE(defaults.synchronize());
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes);
}

// Filled to the reader's limit, the file still reads back; a change beyond it is not written, so the
// file is never one its own reader declines (and would then never write again).
TEST_F(UserDefaultsTest, aChangeThatWouldTakeTheFilePastTheReadersLimitsIsNotWritten) {
    UserDefaults defaults(path);
    // Even with no file, the empty file's own nodes already count against the maximum.
    EXPECT_EQ(defaults.freeNodes(), PropertyList::maxNodes - foundation::PropertyListNodes::ofXmlFile(Value()));
    // Integer division gives how many boolean entries fit. The exact zero expected after the loop
    // shows that these keys cost the same nodes whatever their length.
    const std::uint64_t entries = defaults.freeNodes() / foundation::PropertyListNodes::ofEntry(Value(true));
    for (std::uint64_t id = 0; id < entries; ++id) defaults.setObject("betaMessage" + std::to_string(id), true);
    EXPECT_EQ(defaults.freeNodes(), 0u);
    ASSERT_TRUE(defaults.synchronize());
    const Value full = onDisk();
    EXPECT_EQ(full, defaults.dictionaryRepresentation());

    // Replacing a value with one of the same size needs no extra nodes.
    EXPECT_TRUE(defaults.hasRoomFor("betaMessage0", Value(false))) << "a value in place of one of its size";
    EXPECT_FALSE(defaults.hasRoomFor("lastUpdateBatteryData", Value("600000000")));
    defaults.setObject("lastUpdateBatteryData", Value("600000000"));
    // The oversized change stays in memory, but synchronize refuses to write a file its reader
    // would decline.
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(onDisk(), full);
    defaults.removeObjectForKey("betaMessage0");
    ASSERT_TRUE(defaults.synchronize()) << "room again: the pending change goes with the removal";
    EXPECT_EQ(UserDefaults(path).stringForKey("lastUpdateBatteryData"), "600000000");
}

TEST_F(UserDefaultsTest, aFileDeclinedForTheReadersLimitsHasNoRoom) {
    {
        // A file past the reader's limits is declined, and freeNodes must then report no room at
        // all.
        std::ofstream(path) << propertyListBytes::xmlList("<dict>" + propertyListBytes::repeated("<true/>", 70000) +
                                                          "</dict>");
    }
    UserDefaults defaults(path);
    defaults.setObject("lastUpdateBatteryData", Value("600000000"));
    EXPECT_EQ(defaults.freeNodes(), 0u);
    EXPECT_FALSE(defaults.hasRoomFor("lastUpdateBatteryData", Value("600000001")));
}

TEST_F(UserDefaultsTest, standardDefaultsLiveInThePreferencesFolderNamedByTheBundleIdentifier) {
    const foundation::DeviceProfile previousProfile = foundation::DeviceProfile::current();
    foundation::DeviceProfile profile = previousProfile;
    profile.root = folder.pathOf("device");
    foundation::DeviceProfile::setCurrent(profile);

    folder.write("Named.app/Info.plist",
                 PropertyList::toXml(Value(Value::Dictionary{{"CFBundleIdentifier", Value("com.example.Named")}})));
    foundation::Bundle::setMainPath(folder.pathOf("Named.app"));
    UserDefaults::resetStandard();
    UserDefaults& named = UserDefaults::standard();
    // The standard path is the device root plus the preferences folder plus the bundle identifier
    // from Info.plist with ".plist".
    EXPECT_EQ(named.path(), folder.pathOf("device/var/mobile/Library/Preferences/com.example.Named.plist"));
    named.setObject("lastUpdateBatteryData", Value(12.5));
    EXPECT_TRUE(named.synchronize());  // makes the missing folders
    EXPECT_EQ(UserDefaults(named.path()).doubleForKey("lastUpdateBatteryData"), 12.5);

    // No Info.plist exists here, so the standard file falls back to a fixed default name.
    foundation::Bundle::setMainPath(folder.pathOf("Unnamed.app"));
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().path(),
              folder.pathOf("device/var/mobile/Library/Preferences/com.quenvar.Ampora.plist"));
    EXPECT_EQ(named.doubleForKey("lastUpdateBatteryData"), 12.5);  // the replaced instance stays usable
}

TEST_F(UserDefaultsTest, aPreferencesFolderThatIsALinkIsNotWrittenThrough) {
    foundation::DeviceProfile profile = foundation::DeviceProfile::current();
    profile.root = folder.pathOf("device");
    foundation::DeviceProfile::setCurrent(profile);
    folder.makeFolder("outside");
    folder.makeFolder("device/var/mobile/Library");
    // The preferences folder is a link pointing outside the device root.
    std::filesystem::create_directory_symlink(folder.pathOf("outside"),
                                              folder.pathOf("device/var/mobile/Library/Preferences"));
    UserDefaults::resetStandard();
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject("lastUpdateBatteryData", Value(12.5));
    // synchronize fails rather than write through the link, and the outside folder stays empty.
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(std::filesystem::is_empty(folder.pathOf("outside")));
    EXPECT_EQ(defaults.doubleForKey("lastUpdateBatteryData"), 12.5);  // still pending
}
