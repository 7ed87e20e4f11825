#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/notify/Notify.h"

using notify::Notify;

TEST(Notify, postsAreKeptInOrderAndAppendedToTheDeviceLog) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("ampora-notify-" + std::to_string(::getpid()));
    foundation::DeviceProfile profile;
    profile.root = root.string();
    foundation::DeviceProfile::setCurrent(profile);
    Notify::clearPosted();

    Notify::post("com.quenvar.Ampora");
    Notify::post("second");
    EXPECT_EQ(Notify::posted(), (std::vector<std::string>{"com.quenvar.Ampora", "second"}));
    std::ifstream log(root / "var/mobile/Library/Logs/notify.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "com.quenvar.Ampora\nsecond\n");
    fs::remove_all(root);
}

TEST(Notify, anUnwritableLogStillRecordsThePost) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("ampora-notify-file-" + std::to_string(::getpid()));
    std::ofstream(root) << "a file where the root folder should be";
    foundation::DeviceProfile profile;
    profile.root = root.string();
    foundation::DeviceProfile::setCurrent(profile);
    Notify::clearPosted();
    Notify::post("name");
    EXPECT_EQ(Notify::posted(), std::vector<std::string>{"name"});
    fs::remove(root);
}
