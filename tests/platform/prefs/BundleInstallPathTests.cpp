/*
 * Checks Bundle::bundleWithPath against install paths registered by the prefs fixture. A
 * registered path opens its real folder, and spellings that differ only by a trailing slash, a
 * doubled slash or ./ reach the same shared Bundle. An unregistered path maps below the device
 * root, and a later registration redirects the path without moving Bundles already handed out.
 */
#include <string>

#include "platform/foundation/Bundle.h"
#include "tests/platform/prefs/PrefsFixture.h"

using foundation::Bundle;

using BundleInstallPath = PrefsTest;

TEST_F(BundleInstallPath, aRegisteredInstallPathOpensTheRealFolderAsOneSharedBundle) {
    Bundle& pane = Bundle::bundleWithPath(installPath);
    EXPECT_EQ(pane.bundlePath(), bundleFolder);
    EXPECT_EQ(&Bundle::bundleWithPath(installPath + "/"), &pane);
    EXPECT_EQ(&Bundle::bundleWithPath("/Library//PreferenceBundles/./TestPane.bundle"), &pane);
    // A key found in the folder's strings gets its localised text, while a missing key falls back
    // to the key itself.
    EXPECT_EQ(pane.localizedString("Display", "Display", ""), "Display (localised)");
    EXPECT_EQ(pane.localizedString("Missing", "Missing", ""), "Missing");
    EXPECT_EQ(pane.objectForInfoDictionaryKey("NSPrincipalClass").stringValue(), "testPaneController");
}

TEST_F(BundleInstallPath, anUnregisteredPathIsADevicePathBelowTheRoot) {
    Bundle& other = Bundle::bundleWithPath("/Library/PreferenceBundles/Other.bundle");
    EXPECT_EQ(other.bundlePath(), root.real("/Library/PreferenceBundles/Other.bundle"));
    // That folder supplies nothing, so a lookup gives back the key and the info dictionary is
    // empty.
    EXPECT_EQ(other.localizedString("key", "", "ampora"), "key");
    EXPECT_TRUE(other.infoDictionary().dictionary().empty());
}

TEST_F(BundleInstallPath, aLaterRegistrationMovesThePathAndEarlierReferencesKeepTheirFolder) {
    Bundle& before = Bundle::bundleWithPath("/Library/PreferenceBundles/Moved.bundle");
    Bundle::registerInstallPath("/Library/PreferenceBundles/Moved.bundle", bundleFolder);
    EXPECT_EQ(&Bundle::bundleWithPath("/Library/PreferenceBundles/Moved.bundle"), &Bundle::bundleWithPath(installPath));
    EXPECT_EQ(before.bundlePath(), root.real("/Library/PreferenceBundles/Moved.bundle"));
}
