#include "platform/foundation/FileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using foundation::FileManager;

namespace {

using Names = std::vector<std::string>;

const FileManager& files() { return FileManager::defaultManager(); }

}  // namespace

TEST(FileManager, contentsOfDirectoryListsNamesOneLevelDeep) {
    TemporaryFolder folder;
    folder.write("Archives/b.plist", "");
    folder.write("Archives/.hidden", "");
    folder.write("Archives/a/inner.plist", "");
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.pathOf("Archives")), (Names{".hidden", "a", "b.plist"}));
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.pathOf("Archives/a")), Names{"inner.plist"});
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(folder.pathOf("Archives/b.plist")));
}

TEST(FileManager, removingAFolderTakesEverythingButNeverFollowsLinks) {
    TemporaryFolder folder;
    folder.write("outside/precious.txt", "keep");
    folder.write("doomed/sub/file.txt", "x");
    fs::create_directory_symlink(folder.pathOf("outside"), folder.pathOf("doomed/sub/linkToOutside"));

    EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("doomed")));
    EXPECT_FALSE(fs::exists(folder.pathOf("doomed")));
    EXPECT_EQ(folder.read("outside/precious.txt"), "keep");
}

TEST(FileManager, removingALinkRemovesTheLinkItselfEvenWithATrailingSlash) {
    TemporaryFolder folder;
    folder.write("target/precious.txt", "keep");
    for (const std::string suffix : {"", "/", "//"}) {
        fs::create_directory_symlink(folder.pathOf("target"), folder.pathOf("link"));
        EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("link") + suffix)) << suffix;
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.pathOf("link")))) << suffix;
        EXPECT_EQ(folder.read("target/precious.txt"), "keep") << suffix;
    }
    fs::create_symlink(folder.pathOf("nowhere"), folder.pathOf("dangling"));
    EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("dangling")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.pathOf("dangling"))));
}

TEST(FileManager, removingNothingOrADotPathFails) {
    TemporaryFolder folder;
    folder.write("dir/file", "");
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().removeItemAtPath(""));
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("dir/.")));
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("dir/file/..")));
    EXPECT_TRUE(fs::exists(folder.pathOf("dir/file")));
}

TEST(FileManager, fileExistsFollowsLinks) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", "");
    fs::create_symlink(folder.pathOf("nowhere"), folder.pathOf("dangling"));
    fs::create_directory_symlink(folder.path(), folder.pathOf("folderLink"));
    bool isDirectory = true;
    EXPECT_TRUE(files().fileExistsAtPath(file, isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(files().fileExistsAtPath(folder.pathOf("folderLink"), isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_FALSE(files().fileExistsAtPath(folder.pathOf("dangling")));
    EXPECT_FALSE(files().fileExistsAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().fileExistsAtPath(""));
}

TEST(FileManager, createDirectoryWithAndWithoutIntermediates) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", "");
    EXPECT_FALSE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), false));
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/c/"), true));
    EXPECT_TRUE(fs::is_directory(folder.pathOf("a/b/c")));
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), true));    // already there
    EXPECT_FALSE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), false));  // must be new
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/d"), false));
    EXPECT_FALSE(files().createDirectoryAtPath(file, true));
    EXPECT_FALSE(files().createDirectoryAtPath(file + "/below", true));
}

TEST(FileManager, contentsAtPathReadsRegularFilesWithinTheSizeCap) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", std::string("a\0b", 3));
    EXPECT_EQ(files().contentsAtPath(file, 3), std::string("a\0b", 3));
    EXPECT_FALSE(files().contentsAtPath(file, 2));
    EXPECT_FALSE(files().contentsAtPath(folder.path(), 100));
    EXPECT_FALSE(files().contentsAtPath(folder.pathOf("missing"), 100));
    ASSERT_EQ(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(files().contentsAtPath(folder.pathOf("pipe"), 100));  // returns at once, no writer needed
}

TEST(FileManager, writeAtomicallyReplacesTheFileKeepingItsPermissions) {
    TemporaryFolder folder;
    const std::string file = folder.write("settings.plist", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(files().writeAtomically(file, "new contents"));
    EXPECT_EQ(folder.read("settings.plist"), "new contents");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(files().writeAtomically(folder.pathOf("fresh.plist"), ""));
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.path()), (Names{"fresh.plist", "settings.plist"}));
    EXPECT_FALSE(files().writeAtomically(folder.path() + "/", "no file name"));
}

TEST(FileManager, appendAddsToTheEndMakingMissingFoldersAndFailsBelowAFile) {
    TemporaryFolder folder;
    EXPECT_TRUE(files().appendToFileAtPath(folder.pathOf("Logs/deep/posted.log"), "one\n"));
    EXPECT_TRUE(files().appendToFileAtPath(folder.pathOf("Logs/deep/posted.log"), "two\n"));
    EXPECT_EQ(folder.read("Logs/deep/posted.log"), "one\ntwo\n");

    folder.write("plain.txt", "x");
    EXPECT_FALSE(files().appendToFileAtPath(folder.pathOf("plain.txt/inner.log"), "lost\n"));
    EXPECT_FALSE(files().appendToFileAtPath(folder.pathOf("Logs"), "a folder\n"));
    EXPECT_EQ(folder.read("plain.txt"), "x");
}
