/*
 * Tests how a ListController reads and writes a row's preference value in the domain's
 * property-list file below the test's device root. The fixture gives the row the key "level", the
 * domain "com.example.Domain" and the default 3. file() reads that domain's file back as a
 * dictionary. The tests cover the fall-back to the default, keeping other keys, removing a key,
 * and replacing an unreadable file. They also check that a file the reader declines is left alone,
 * that a row without key or domain writes nothing, that a failed write posts nothing, and that the
 * domain path is kept below the root.
 */
#include <memory>
#include <string>

#include "platform/foundation/PropertyList.h"
#include "platform/prefs/PreferenceDomain.h"
#include "tests/platform/prefs/PrefsFixture.h"
#include "tests/support/PropertyListBytes.h"

using foundation::Value;
using prefs::Specifier;

namespace {

const std::string settingsPath = "/var/mobile/Library/Preferences/com.example.Domain.plist";

class PreferenceValueTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // setProperty takes the value first and the property name second, so this sets "key" to
        // "level".
        row.setProperty("level", "key");
        row.setProperty("com.example.Domain", "defaults");
        row.setProperty(3, "default");
    }
    // value_or(Value()) turns a missing or unreadable file into a null Value, which the tests
    // check with isNull.
    Value file() { return foundation::PropertyList::readDictionary(root.real(settingsPath)).value_or(Value()); }

    std::shared_ptr<prefs::ListController> list = std::make_shared<prefs::ListController>();
    Specifier row{"Level", prefs::CellType::LinkList};
};

}  // namespace

TEST_F(PreferenceValueTest, aRowReadsItsDefaultUntilTheDomainHoldsItsKeyWhateverTheFileIs) {
    EXPECT_EQ(list->readPreferenceValue(row), Value(3));
    root.write(settingsPath, "not a property list");
    // Neither a non-property-list file nor, on the next lines, a top-level array gives a value, so
    // the default stays.
    EXPECT_EQ(list->readPreferenceValue(row), Value(3));
    root.write(settingsPath, foundation::PropertyList::toXml(Value::Array{1}));
    EXPECT_EQ(list->readPreferenceValue(row), Value(3));
    root.write(settingsPath, foundation::PropertyList::toXml(Value::Dictionary{{"level", "text"}}));
    // Once the dictionary holds the key, its value wins even though it is text and the default is
    // a number.
    EXPECT_EQ(list->readPreferenceValue(row), Value("text"));
    row.setProperty(Value(), "default");
    row.setProperty("other", "key");
    // With no default and a key absent from the file, the result is null rather than any fallback.
    EXPECT_TRUE(list->readPreferenceValue(row).isNull());
}

TEST_F(PreferenceValueTest, writingKeepsTheOtherKeysAndPostsTheRowsNotificationAfterTheWrite) {
    root.write(settingsPath, foundation::PropertyList::toXml(Value::Dictionary{{"unknown", "kept"}}));
    row.setProperty("com.example.changed", "PostNotification");
    list->setPreferenceValue(5, row);
    EXPECT_EQ(file(), (Value::Dictionary{{"unknown", "kept"}, {"level", 5}}));
    // Exactly one post, of the row's PostNotification name, follows the successful write.
    EXPECT_EQ(notify::Notify::posted(), std::vector<std::string>{"com.example.changed"});
    list->setPreferenceValue(Value(), row);  // nothing handed over: the key goes
    EXPECT_EQ(file(), (Value::Dictionary{{"unknown", "kept"}}));
}

TEST_F(PreferenceValueTest, anUnreadableFileIsReplacedByOneHoldingTheChange) {
    root.write(settingsPath, "garbage");
    list->setPreferenceValue(true, row);
    // The garbage is not merged: the new file holds only the written key.
    EXPECT_EQ(file(), (Value::Dictionary{{"level", true}}));
}

TEST_F(PreferenceValueTest, aFileTheReaderDeclinesForItsOwnLimitsIsLeftAsItWasAndNothingIsPosted) {
    using propertyListBytes::repeated;
    // The dictionary is well formed but nests 600 arrays. The reader turns it down, so unlike the
    // garbage above it must survive byte for byte.
    const std::string nested =
        propertyListBytes::xmlList("<dict><key>level</key><integer>2</integer><key>deep</key>" +
                                   repeated("<array>", 600) + repeated("</array>", 600) + "</dict>");
    root.write(settingsPath, nested);
    row.setProperty("com.example.changed", "PostNotification");
    list->setPreferenceValue(5, row);
    EXPECT_EQ(root.read(settingsPath), nested);
    EXPECT_TRUE(notify::Notify::posted().empty());
}

TEST_F(PreferenceValueTest, aRowWithoutKeyOrDomainWritesAndPostsNothing) {
    row.setProperty("com.example.changed", "PostNotification");
    for (const char* missing : {"key", "defaults"}) {
        // Each pass copies the full row and nulls just one of "key" or "defaults".
        Specifier partial = row;
        partial.setProperty(Value(), missing);
        list->setPreferenceValue(1, partial);
        EXPECT_TRUE(file().isNull()) << missing;
    }
    EXPECT_TRUE(notify::Notify::posted().empty());
}

TEST_F(PreferenceValueTest, aWriteThatFailsPostsNothing) {
    // A plain file where the Preferences folder belongs makes the write fail.
    root.write("/var/mobile/Library/Preferences", "a file where the folder should be");
    row.setProperty("com.example.changed", "PostNotification");
    list->setPreferenceValue(1, row);
    EXPECT_TRUE(notify::Notify::posted().empty());
}

TEST_F(PreferenceValueTest, aDomainNameCannotReachOutsideTheDeviceRoot) {
    row.setProperty("../../../../../../../../etc/passwd", "defaults");
    const std::string path = prefs::PreferenceDomain::pathFor(row);
    // rfind with position 0 only matches at the start, so this checks that the path begins with
    // the root's real path.
    EXPECT_EQ(path.rfind(root.real("/"), 0), 0u) << path;
}
