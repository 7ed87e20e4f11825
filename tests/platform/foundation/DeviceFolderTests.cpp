/*
 * Tests a folder handle opened by device path below a profile's root. The handle refuses any link
 * below that root and limits what removeItem will delete. Each test builds a fake device tree in a
 * TemporaryFolder, opens a folder with DeviceFolder::open, then checks its contents and removals.
 * deviceAt makes a profile that sets only the root.
 */
#include "platform/foundation/DeviceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/DeviceProfile.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using foundation::DeviceFolder;
using foundation::DeviceProfile;

namespace {

using Names = std::vector<std::string>;

DeviceProfile deviceAt(const std::string& root) {
    DeviceProfile device;
    device.root = root;
    return device;
}

// A chain of folders "d/d/.../d" of the given length below parent, with a file at the bottom.
std::string nest(const TemporaryFolder& folder, const std::string& parent, int levels) {
    std::string relative = parent;
    // Adds levels copies of /d, so two levels under p give p/d/d/bottom.txt.
    for (int i = 0; i < levels; ++i) relative += "/d";
    folder.write(relative + "/bottom.txt", "x");
    return relative;
}

}  // namespace

TEST(DeviceFolder, opensBelowARootThatIsItselfALinkButThroughNoLinkUnderIt) {
    TemporaryFolder folder;
    folder.write("device/var/mobile/Library/Archives/a.txt", "");
    folder.write("elsewhere/Archives/b.txt", "");
    // The root itself is reached through a link, and open accepts that.
    fs::create_directory_symlink(folder.pathOf("device"), folder.pathOf("rootLink"));
    fs::create_directory_symlink(folder.pathOf("elsewhere"), folder.pathOf("device/var/mobile/Link"));
    folder.write("device/var/mobile/file", "");

    const auto viaLinkedRoot =
        DeviceFolder::open(deviceAt(folder.pathOf("rootLink")), "/private/var/mobile/Library/Archives/");
    ASSERT_TRUE(viaLinkedRoot);
    EXPECT_EQ(viaLinkedRoot->contents(), Names{"a.txt"});
    const DeviceProfile device = deviceAt(folder.pathOf("device"));
    // A link below the root, a path through that link, a plain file and a missing path all fail to
    // open.
    for (const char* path :
         {"/var/mobile/Link/Archives", "/var/mobile/Link", "/var/mobile/file", "/var/mobile/missing"})
        EXPECT_FALSE(DeviceFolder::open(device, path)) << path;
}

TEST(DeviceFolder, removeItemTakesOnlyANameInTheFolder) {
    TemporaryFolder folder;
    folder.write("device/var/Archives/inner/x.txt", "");
    folder.write("device/var/keep.txt", "");
    const auto archives = DeviceFolder::open(deviceAt(folder.pathOf("device")), "/var/Archives");
    ASSERT_TRUE(archives);
    // Dot names, an empty name, anything with a slash and a missing name are refused, so removal
    // cannot leave the folder or reach into a nested path.
    for (const char* name : {"..", ".", "", "inner/x.txt", "../keep.txt", "missing"})
        EXPECT_FALSE(archives->removeItem(name)) << '"' << name << '"';
    EXPECT_TRUE(fs::exists(folder.pathOf("device/var/Archives/inner/x.txt")));
    EXPECT_TRUE(fs::exists(folder.pathOf("device/var/keep.txt")));
    // A direct child that is a folder is removed together with its contents.
    EXPECT_TRUE(archives->removeItem("inner"));
    EXPECT_EQ(archives->contents(), Names{});
}

TEST(DeviceFolder, removalGoesDownToTheDepthLimitAndNoFurther) {
    TemporaryFolder folder;
    // deepest plus maximumDepth - 1 levels of d makes maximumDepth nested folders in all, which is
    // within the limit.
    nest(folder, "device/Archives/deepest", DeviceFolder::maximumDepth - 1);  // with deepest itself
    // One level more than deepest, so this chain goes past the limit.
    const std::string tooDeep = nest(folder, "device/Archives/tooDeep", DeviceFolder::maximumDepth);
    const auto archives = DeviceFolder::open(deviceAt(folder.pathOf("device")), "/Archives");
    ASSERT_TRUE(archives);
    EXPECT_TRUE(archives->removeItem("deepest"));
    // Removal fails and the chain stays whole, down to its bottom file, rather than being partly
    // deleted.
    EXPECT_FALSE(archives->removeItem("tooDeep"));
    EXPECT_EQ(archives->contents(), Names{"tooDeep"});
    EXPECT_TRUE(fs::exists(folder.pathOf(tooDeep + "/bottom.txt")));
}
