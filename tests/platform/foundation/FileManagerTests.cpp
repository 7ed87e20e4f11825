/*
 * Tests the default file manager's listing, existence checks, removal, folder creation, capped
 * reads, atomic replacement, appends and output-file writes, with close attention to links, pipes
 * and devices. Most tests work in a TemporaryFolder. The DeviceWrites fixture sets the
 * process-wide current profile to a root reached through a link, next to an outside folder. Its
 * tests plant links below the root and check that writes through them fail and leave the outside
 * tree exactly as it was.
 */
#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "platform/foundation/DeviceProfile.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using foundation::FileManager;

namespace {

using Names = std::vector<std::string>;

// Every test uses the one default instance.
const FileManager& files() { return FileManager::defaultManager(); }

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Read in binary so NUL bytes and line ends come back unchanged.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every file and folder below a folder, with a file's bytes and a link's target.
std::map<std::string, std::string> everythingBelow(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        // recursive_directory_iterator does not enter linked folders by default, so each link is
        // recorded once, by its target.
        if (entry.is_symlink())
            found[relative] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            found[relative] = readAll(entry.path().string());
        else
            found[relative] = "folder";
    }
    return found;
}

// A device whose root is reached through a link, beside a folder outside it.
class DeviceWrites : public ::testing::Test {
protected:
    void SetUp() override {
        // Known contents that the DeviceWrites tests compare before and after each write.
        folder.write("outside/notify.log", "outside\n");
        folder.write("outside/settings.plist", "outside");
        folder.makeFolder("device/var/mobile/Library");
        fs::create_directory_symlink(folder.pathOf("device"), folder.pathOf("rootLink"));
        foundation::DeviceProfile profile;
        profile.root = folder.pathOf("rootLink");
        // Sets the process-wide profile so real() resolves device paths below rootLink.
        foundation::DeviceProfile::setCurrent(profile);
    }

    std::string real(const std::string& devicePath) const {
        return foundation::DeviceProfile::current().resolve(devicePath);
    }

    GlobalsScope globals;
    TemporaryFolder folder;
};

// Device path prefix for the link cases; it ends in a slash so names can be appended.
const std::string library = "/var/mobile/Library/";

}  // namespace

TEST(FileManager, contentsOfDirectoryListsNamesOneLevelDeep) {
    TemporaryFolder folder;
    folder.write("Archives/b.plist", "");
    folder.write("Archives/.hidden", "");
    folder.write("Archives/a/inner.plist", "");
    // Hidden names are listed, the names come back sorted, and inner.plist is absent because
    // listing goes one level deep.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.pathOf("Archives")), (Names{".hidden", "a", "b.plist"}));
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.pathOf("Archives/a")), Names{"inner.plist"});
    // A missing path and a plain file both give no list rather than an empty one.
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(folder.pathOf("Archives/b.plist")));
}

TEST(FileManager, removingAFolderTakesEverythingButNeverFollowsLinks) {
    TemporaryFolder folder;
    folder.write("outside/precious.txt", "keep");
    folder.write("doomed/sub/file.txt", "x");
    // A link to the outside folder, placed inside the tree to be removed.
    fs::create_directory_symlink(folder.pathOf("outside"), folder.pathOf("doomed/sub/linkToOutside"));

    EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("doomed")));
    EXPECT_FALSE(fs::exists(folder.pathOf("doomed")));
    // The link is removed as an entry; the file it pointed to survives.
    EXPECT_EQ(folder.read("outside/precious.txt"), "keep");
}

TEST(FileManager, removingALinkRemovesTheLinkItselfEvenWithATrailingSlash) {
    TemporaryFolder folder;
    folder.write("target/precious.txt", "keep");
    // A trailing slash on a link to a folder names the folder itself in POSIX path resolution, yet
    // removal still takes only the link.
    for (const std::string suffix : {"", "/", "//"}) {
        fs::create_directory_symlink(folder.pathOf("target"), folder.pathOf("link"));
        EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("link") + suffix)) << suffix;
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.pathOf("link")))) << suffix;
        EXPECT_EQ(folder.read("target/precious.txt"), "keep") << suffix;
    }
    // A link whose target is missing can still be removed.
    fs::create_symlink(folder.pathOf("nowhere"), folder.pathOf("dangling"));
    EXPECT_TRUE(files().removeItemAtPath(folder.pathOf("dangling")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.pathOf("dangling"))));
}

TEST(FileManager, removingNothingOrADotPathFails) {
    TemporaryFolder folder;
    folder.write("dir/file", "");
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().removeItemAtPath(""));
    // Paths ending in . or .. are refused even when they name a real folder, so dir and its file
    // remain.
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("dir/.")));
    EXPECT_FALSE(files().removeItemAtPath(folder.pathOf("dir/file/..")));
    EXPECT_TRUE(fs::exists(folder.pathOf("dir/file")));
}

TEST(FileManager, fileExistsFollowsLinks) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", "");
    fs::create_symlink(folder.pathOf("nowhere"), folder.pathOf("dangling"));
    fs::create_directory_symlink(folder.path(), folder.pathOf("folderLink"));
    // Starts as true, so reading false for a plain file proves the value was written.
    bool isDirectory = true;
    EXPECT_TRUE(files().fileExistsAtPath(file, isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(files().fileExistsAtPath(folder.pathOf("folderLink"), isDirectory));
    EXPECT_TRUE(isDirectory);
    // The check follows links, so a dangling link counts as missing.
    EXPECT_FALSE(files().fileExistsAtPath(folder.pathOf("dangling")));
    EXPECT_FALSE(files().fileExistsAtPath(folder.pathOf("missing")));
    EXPECT_FALSE(files().fileExistsAtPath(""));
}

TEST(FileManager, createDirectoryWithAndWithoutIntermediates) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", "");
    // Without intermediates a missing parent makes this fail; with them, a trailing slash is
    // accepted.
    EXPECT_FALSE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), false));
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/c/"), true));
    EXPECT_TRUE(fs::is_directory(folder.pathOf("a/b/c")));
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), true));    // already there
    EXPECT_FALSE(files().createDirectoryAtPath(folder.pathOf("a/b/c"), false));  // must be new
    EXPECT_TRUE(files().createDirectoryAtPath(folder.pathOf("a/b/d"), false));
    // A plain file in the way fails, whether it is the path itself or one of its parents.
    EXPECT_FALSE(files().createDirectoryAtPath(file, true));
    EXPECT_FALSE(files().createDirectoryAtPath(file + "/below", true));
}

TEST(FileManager, contentsAtPathReadsRegularFilesWithinTheSizeCap) {
    TemporaryFolder folder;
    const std::string file = folder.write("file", std::string("a\0b", 3));
    EXPECT_EQ(files().contentsAtPath(file, 3), std::string("a\0b", 3));
    // A cap below the size rejects the whole file rather than returning part of it: 3 bytes fit a
    // cap of 3 but not a cap of 2.
    EXPECT_FALSE(files().contentsAtPath(file, 2));
    EXPECT_FALSE(files().contentsAtPath(folder.path(), 100));
    EXPECT_FALSE(files().contentsAtPath(folder.pathOf("missing"), 100));
    // A named pipe is not a regular file, so reading it is refused.
    ASSERT_EQ(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(files().contentsAtPath(folder.pathOf("pipe"), 100));  // returns at once, no writer needed
}

TEST(FileManager, writeAtomicallyReplacesTheFileKeepingItsPermissions) {
    TemporaryFolder folder;
    const std::string file = folder.write("settings.plist", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(files().writeAtomically(file, "new contents"));
    EXPECT_EQ(folder.read("settings.plist"), "new contents");
    // The replacement keeps the owner-only mode the old file had.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(files().writeAtomically(folder.pathOf("fresh.plist"), ""));
    // No temporary file is left beside the results.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.path()), (Names{"fresh.plist", "settings.plist"}));
    // A path ending in a slash has no file name, so the write fails.
    EXPECT_FALSE(files().writeAtomically(folder.path() + "/", "no file name"));
}

TEST(FileManager, appendAddsToTheEndMakingMissingFoldersAndFailsBelowAFile) {
    TemporaryFolder folder;
    // The missing Logs/deep folders are made on the first append, and the second append adds after
    // the first.
    EXPECT_TRUE(files().appendToFileAtPath(folder.pathOf("Logs/deep/posted.log"), "one\n"));
    EXPECT_TRUE(files().appendToFileAtPath(folder.pathOf("Logs/deep/posted.log"), "two\n"));
    EXPECT_EQ(folder.read("Logs/deep/posted.log"), "one\ntwo\n");

    folder.write("plain.txt", "x");
    // A file standing where a folder is needed, or a folder as the target, makes the append fail,
    // and plain.txt is unchanged.
    EXPECT_FALSE(files().appendToFileAtPath(folder.pathOf("plain.txt/inner.log"), "lost\n"));
    EXPECT_FALSE(files().appendToFileAtPath(folder.pathOf("Logs"), "a folder\n"));
    EXPECT_EQ(folder.read("plain.txt"), "x");
}

TEST_F(DeviceWrites, belowTheRootNoWriteGoesThroughALink) {
    // Each case plants a link at a device path that points into outside, then writes at a device
    // path at or below it. The write must fail, outside must stay unchanged, and the link must
    // remain.
    struct Case {
        std::string label;
        std::string link;    // device path of the link
        std::string target;  // below the outside folder
        std::function<bool(const std::string&)> write;
        std::string written;  // device path
    };
    const auto append = [](const std::string& path) { return files().appendToFileAtPath(path, "line\n"); };
    const auto replace = [](const std::string& path) { return files().writeAtomically(path, "new"); };
    const auto makeFolder = [](const std::string& path) { return files().createDirectoryAtPath(path, true); };
    const Case cases[] = {
        {"the log", library + "Logs/notify.log", "notify.log", append, library + "Logs/notify.log"},
        {"the Logs folder", library + "Logs", "", append, library + "Logs/notify.log"},
        {"a folder above", "/var/mobile", "", append, library + "Logs/notify.log"},
        {"the settings file", library + "Preferences/settings.plist", "settings.plist", replace,
         library + "Preferences/settings.plist"},
        {"the Preferences folder", library + "Preferences", "", replace, library + "Preferences/settings.plist"},
        {"the Preferences folder, made", library + "Preferences", "", makeFolder, library + "Preferences"},
        {"a folder above one to make", library + "Preferences", "", makeFolder, library + "Preferences/a/b"},
    };
    const auto outside = everythingBelow(folder.pathOf("outside"));
    for (const Case& c : cases) {
        const fs::path link = real(c.link);
        // The link's parents are made first because the device tree is wiped after each case.
        fs::create_directories(link.parent_path());
        // An empty target points the link at the outside folder itself.
        fs::create_symlink(folder.pathOf("outside/" + c.target), link);
        EXPECT_FALSE(c.write(real(c.written))) << c.label;
        EXPECT_EQ(everythingBelow(folder.pathOf("outside")), outside) << c.label;
        EXPECT_TRUE(fs::is_symlink(link)) << c.label;
        // Clears everything below var so the next case plants its link in a fresh tree; outside is
        // never touched.
        fs::remove_all(folder.pathOf("device/var"));
    }
}

TEST_F(DeviceWrites, belowARootThatIsItselfALinkFoldersAreMadeAndWritten) {
    // Going through rootLink itself is allowed, so ordinary writes succeed.
    EXPECT_TRUE(files().appendToFileAtPath(real(library + "Logs/notify.log"), "one\n"));
    EXPECT_TRUE(files().appendToFileAtPath(real(library + "Logs/notify.log"), "two\n"));
    EXPECT_TRUE(files().createDirectoryAtPath(real(library + "Preferences"), true));
    EXPECT_TRUE(files().writeAtomically(real(library + "Preferences/settings.plist"), "settings"));
    // Read through the real device folder to confirm the writes landed there.
    EXPECT_EQ(folder.read("device/var/mobile/Library/Logs/notify.log"), "one\ntwo\n");
    EXPECT_EQ(folder.read("device/var/mobile/Library/Preferences/settings.plist"), "settings");
}

TEST(FileManager, aLogThatIsNotARegularFileIsNotWaitedForNorWritten) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo(folder.pathOf("pipe.log").c_str(), 0600), 0);
    // A FIFO at the log path is refused and left as a FIFO.
    EXPECT_FALSE(files().appendToFileAtPath(folder.pathOf("pipe.log"), "line\n"));  // no reader needed
    EXPECT_TRUE(fs::is_fifo(folder.pathOf("pipe.log")));
}

// Unlike the device writes, writeOutputFile follows links and writes into pipes and devices.
TEST(FileManager, anOutputFileIsWrittenThroughLinksAndIntoPipesAndDevices) {
    TemporaryFolder folder;
    folder.write("target.json", "old");
    fs::create_symlink("target.json", folder.pathOf("link.json"));
    // A relative link target resolves against the link's own folder; the link stays and its target
    // gets the new bytes.
    EXPECT_TRUE(files().writeOutputFile(folder.pathOf("link.json"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(folder.pathOf("link.json")));
    EXPECT_EQ(folder.read("target.json"), "through the link");

    fs::create_symlink(folder.pathOf("made.json"), folder.pathOf("dangling.json"));
    // A dangling link has its target created.
    EXPECT_TRUE(files().writeOutputFile(folder.pathOf("dangling.json"), "made"));
    EXPECT_TRUE(fs::is_symlink(folder.pathOf("dangling.json")));
    EXPECT_EQ(folder.read("made.json"), "made");

    ASSERT_EQ(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing blocks until a reader opens it, so the reader runs on its own
    // thread before the write; join then waits until it has read to the end.
    std::thread reader([&] { received = readAll(folder.pathOf("pipe")); });
    EXPECT_TRUE(files().writeOutputFile(folder.pathOf("pipe"), "{\"into\": \"the pipe\"}\n"));
    reader.join();
    EXPECT_EQ(received, "{\"into\": \"the pipe\"}\n");
    EXPECT_TRUE(fs::is_fifo(folder.pathOf("pipe")));

    fs::create_symlink("/dev/null", folder.pathOf("null"));
    // /dev/null accepts the bytes, so the write succeeds, and both the link and the device stay as
    // they were.
    EXPECT_TRUE(files().writeOutputFile(folder.pathOf("null"), "gone"));
    EXPECT_TRUE(fs::is_symlink(folder.pathOf("null")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Only the names created above remain, so no temporary files are left.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.path()),
              (Names{"dangling.json", "link.json", "made.json", "null", "pipe", "target.json"}));
}

TEST(FileManager, anOutputFileThatCannotTakeTheBytesIsAFailureAndStaysWhatItWas) {
    TemporaryFolder folder;
    fs::create_symlink("/dev/full", folder.pathOf("full"));
    // A link that points to itself can never be resolved.
    fs::create_symlink("loop", folder.pathOf("loop"));
    // Only root could replace the device itself; through a link, any user would see the fault.
    for (const std::string& path :
         {folder.pathOf("full"), std::string("/dev/full"), folder.pathOf("loop"), folder.pathOf("missing/file.json")})
        EXPECT_FALSE(files().writeOutputFile(path, "no room")) << path;
    EXPECT_TRUE(fs::is_symlink(folder.pathOf("full")));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // Nothing is left behind, and the links are unchanged.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.path()), (Names{"full", "loop"}));
}

TEST(FileManager, aRegularOutputFileIsReplacedWhole) {
    TemporaryFolder folder;
    const std::string file = folder.write("views.json", "an older and longer dump");
    // Comparing inode numbers before and after tells a replaced file from one rewritten in place.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_TRUE(files().writeOutputFile(file, "new"));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // renamed into place, never rewritten in place
    EXPECT_EQ(folder.read("views.json"), "new");
    // The longer old contents are gone, and no temporary file remains.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(folder.path()), Names{"views.json"});
}

// As "--dump-views /dev/stdout >> log" is typed: the dump joins what the log held.
TEST(FileManager, theProgramsOwnStandardOutputIsWrittenWhereTheShellLeftIt) {
    TemporaryFolder folder;
    const std::string log = folder.write("log", "earlier\n");
    const int appending = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appending, 0);
    // Flushed before redirecting, so buffered earlier output does not end up in the log.
    std::fflush(stdout);
    // A copy of the real standard output, used to restore it after the writes.
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::dup2(appending, STDOUT_FILENO);
    const bool written = files().writeOutputFile("/dev/stdout", "dump\n");
    // Even when named directly, the log that is standard output at this moment is added to rather
    // than replaced, so the three lines end up in order.
    const bool writtenByName = files().writeOutputFile(log, "again\n");
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    ::close(appending);
    // Checked only after standard output is restored, so failure messages reach the terminal and
    // not the log.
    EXPECT_TRUE(written);
    EXPECT_TRUE(writtenByName);
    EXPECT_EQ(folder.read("log"), "earlier\ndump\nagain\n");
}
