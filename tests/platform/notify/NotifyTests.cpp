/*
 * Checks that Notify::post keeps an ordered in-memory list of posted names, emptied by
 * clearPosted, and appends each name as a line to notify.log under the device root. The second
 * test shows the in-memory record is kept even when the log cannot be written.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/notify/Notify.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/TemporaryFolder.h"

using notify::Notify;

TEST(Notify, postsAreKeptInOrderAndAppendedToTheDeviceLog) {
    DeviceRoot root;
    Notify::clearPosted();

    Notify::post("com.quenvar.Ampora");
    Notify::post("second");
    EXPECT_EQ(Notify::posted(), (std::vector<std::string>{"com.quenvar.Ampora", "second"}));
    std::ifstream log(root.path() + "/var/mobile/Library/Logs/notify.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "com.quenvar.Ampora\nsecond\n");
}

TEST(Notify, anUnwritableLogStillRecordsThePost) {
    TemporaryFolder folder;
    // A plain file takes the place of the root folder, so no log folder can be created below it.
    const std::string root = folder.write("root", "a file where the root folder should be");
    foundation::DeviceProfile profile;
    profile.root = root;
    foundation::DeviceProfile::setCurrent(profile);
    Notify::clearPosted();
    Notify::post("name");
    EXPECT_EQ(Notify::posted(), std::vector<std::string>{"name"});
}
