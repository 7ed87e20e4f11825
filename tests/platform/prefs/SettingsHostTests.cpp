/*
 * Tests launching a settings host and loading panes. The delegate looks up a principal controller
 * class by name in PaneRegistry and builds a window. The window's root is a SettingsHostController
 * holding a navigation bar and the pane as a child. The tests also check the desktop window title,
 * PaneLoader's one-line error messages, and the install path derived from a bundle folder.
 */
#include <fstream>
#include <memory>
#include <string>

#include "platform/prefs/PaneLoader.h"
#include "platform/prefs/PaneRegistry.h"
#include "platform/prefs/SettingsHostController.h"
#include "platform/prefs/SettingsHostDelegate.h"
#include "tests/platform/prefs/PrefsFixture.h"
#include "tests/platform/prefs/TestPane.h"

namespace {

using SettingsHostTest = PrefsTest;

}  // namespace

TEST_F(SettingsHostTest, theHostShowsThePrincipalControllerUnderABarTitledWithThePaneName) {
    // The factory must be registered before launch, because the delegate finds the pane by this
    // name; an unknown name fails launch in a test below.
    prefs::PaneRegistry::shared().registerControllerClass("testPaneController",
                                                          [] { return std::make_shared<TestPane>(); });
    prefs::SettingsHostDelegate delegate("testPaneController", "Test Pane");
    ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(ui::Application::sharedApplication()));
    auto window = delegate.window();
    window->layoutIfNeeded();
    auto host = std::dynamic_pointer_cast<prefs::SettingsHostController>(window->rootViewController());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->navigationBar()->topItem()->title(), "Test Pane");
    // The bar starts at y 20 and is 44 high.
    EXPECT_EQ(host->navigationBar()->frame(), (ui::Rect{0, 20, 375, 44}));
    auto pane = host->pane();
    EXPECT_EQ(pane->parentViewController(), host);
    // The pane starts at 64 (20 + 44) and takes the rest of the 667-point screen: 667 − 64 = 603.
    EXPECT_EQ(pane->view()->frame(), (ui::Rect{0, 64, 375, 603}));
    // After launch and one layout pass the pane has already reached the Appeared state.
    EXPECT_EQ(pane->appearanceState(), ui::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(pane->table()->numberOfSections(), 3);

    window->rotate(ui::InterfaceOrientation::LandscapeRight);
    // In landscape the pane's width follows the screen's long side, 667.
    EXPECT_EQ(pane->view()->frame().width, 667);
}

TEST_F(SettingsHostTest, theDesktopWindowIsTitledAsThePanesSettingsNotAsTheApp) {
    EXPECT_EQ(prefs::SettingsHostDelegate::windowTitle("Ampora"), "Ampora Settings");
    // An empty name gives "Settings" with no leading space.
    EXPECT_EQ(prefs::SettingsHostDelegate::windowTitle(""), "Settings");
}

TEST_F(SettingsHostTest, anUnknownPrincipalClassLeavesTheWindowEmptyAndLaunchFails) {
    prefs::SettingsHostDelegate delegate("nobody", "Test Pane");
    EXPECT_FALSE(delegate.didFinishLaunchingWithOptions(ui::Application::sharedApplication()));
    EXPECT_EQ(delegate.window()->rootViewController(), nullptr);
}

TEST_F(SettingsHostTest, aPaneThatCannotBeLoadedGivesOneLineSayingWhy) {
    const std::string notALibrary = root.real("/plugin.so");
    root.write("/plugin.so", "not a shared object");
    // Nothing is ever written under /Empty.bundle, so this folder does not exist.
    const std::string noInfo = root.real("/Empty.bundle");
    // A bundle whose Info.plist names a plugin outside itself.
    root.write("/Escaping.bundle/Info.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
               "<string>../../outside.so</string><key>NSPrincipalClass</key><string>X</string></dict></plist>");
    // This bundle's Info.plist names an executable with ".." steps leading out of the bundle.
    const std::string escaping = root.real("/Escaping.bundle");
    // Each case pairs a bundle and an explicit plugin path with a phrase the error must contain.
    // An empty plugin leaves the choice to the bundle.
    struct Case {
        std::string bundle, plugin, expected;
    } cases[] = {
        {noInfo, "", "no pane bundle at"},
        {escaping, "", "names a path, not a plugin file"},
        {bundleFolder, "", "no plugin \"testPane\""},
        {bundleFolder, notALibrary, "cannot load the plugin"},
        {bundleFolder, root.real("/absent.so"), "cannot load the plugin"},
        {bundleFolder, AMPORA_BINARY_DIR "/platform/libplatform.so", "has no entry point amporaRegisterPane"},
    };
    for (const Case& c : cases) {
        const auto pane = prefs::PaneLoader::load(c.bundle, c.plugin, root.real("/build/settings"));
        EXPECT_NE(pane.error.find(c.expected), std::string::npos) << pane.error;
        // Every error must fit on one line, so none may contain a newline.
        EXPECT_EQ(pane.error.find('\n'), std::string::npos) << pane.error;
    }
}

TEST(PaneLoader, theInstallPathIsNamedAfterTheBundleFolder) {
    // A trailing slash is ignored and only the last path component is kept under
    // /Library/PreferenceBundles.
    EXPECT_EQ(prefs::PaneLoader::installPathFor("/x/resources/amporaSettings.bundle/"),
              "/Library/PreferenceBundles/amporaSettings.bundle");
    EXPECT_EQ(prefs::PaneLoader::installPathFor("amporaSettings.bundle"),
              "/Library/PreferenceBundles/amporaSettings.bundle");
}
