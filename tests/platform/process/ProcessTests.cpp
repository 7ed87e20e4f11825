/*
 * Tests Process::system, which records each command and appends it as one line to a log below the
 * device root. It returns 0 without running anything. clearPosted comes first in each test so that
 * commands recorded earlier in the process do not show up.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/Process.h"
#include "tests/support/DeviceRoot.h"

using process::Process;

TEST(Process, commandsAreRecordedAndLoggedInOrderButNeverRun) {
    DeviceRoot root;
    Process::clearPosted();
    const std::string witness = root.real("/ran");
    EXPECT_EQ(Process::system("killall SpringBoard"), 0);
    EXPECT_EQ(Process::system("touch " + witness), 0);
    EXPECT_EQ(Process::posted(), (std::vector<std::string>{"killall SpringBoard", "touch " + witness}));
    EXPECT_EQ(root.read(Process::logPath), "killall SpringBoard\ntouch " + witness + "\n");
    // The witness file is missing, so the touch command was never executed.
    EXPECT_FALSE(std::filesystem::exists(witness));
    Process::clearPosted();
    EXPECT_TRUE(Process::posted().empty());
}

TEST(Process, aCommandOverSeveralLinesTakesOneLogLine) {
    DeviceRoot root;
    Process::clearPosted();
    Process::system("echo a\necho b\r");
    // Newline and carriage return reach the log as backslash escapes, while posted() keeps the raw
    // text.
    EXPECT_EQ(root.read(Process::logPath), "echo a\\necho b\\r\n");
    EXPECT_EQ(Process::posted(), std::vector<std::string>{"echo a\necho b\r"});
}

TEST(Process, anUnwritableLogStillRecordsTheCommand) {
    DeviceRoot root;
    Process::clearPosted();
    // A file where the Logs folder should be makes the log write fail, yet the command is still
    // recorded.
    root.write("/var/mobile/Library/Logs", "a file where the folder should be");
    Process::system("killall SpringBoard");
    EXPECT_EQ(Process::posted(), std::vector<std::string>{"killall SpringBoard"});
}
