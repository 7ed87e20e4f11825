// The app run as a user runs it, headless, checked through its view dump.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/foundation/Json.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using foundation::Value;

namespace {

// Each test gets a temporary folder for the device root, view dump, events and program output,
// plus a copy of the bundle without server hosts.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override { bundle = offlineBundle(); }

    // Runs the app for a few virtual seconds and returns its view dump.
    Value run(const std::string& flags, const std::string& events = {}) {
        // Headless for 3 virtual seconds with a simulated battery, the device root and dump under
        // folder; the test's flags go last.
        std::string command = std::string(AMPORA_APP) + " --headless --run-for 3 --battery simulated --root " +
                              (folder / "device").string() + " --dump-views " + (folder / "views.json").string() + " " +
                              flags;
        // The events file is written only when events are given, and each call rewrites it.
        if (!events.empty()) {
            std::ofstream(folder / "events") << events;
            command += " --events " + (folder / "events").string();
        }
        // The bundle is passed through AMPORA_BUNDLE_DIR for this command only; standard error
        // joins standard output.
        command = "AMPORA_BUNDLE_DIR=" + bundle + " " + command + " 2>&1";
        // A nonzero exit fails the test, but the dump is still read, and that file may be left
        // from an earlier run in the same folder.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return viewDump();
    }

    Value viewDump() const {
        std::stringstream dump;
        dump << std::ifstream(folder / "views.json").rdbuf();
        // A missing or unparsable dump gives a null Value.
        auto parsed = foundation::Json::parse(dump.str());
        EXPECT_TRUE(parsed) << "no view dump";
        return parsed.value_or(Value());
    }

    // The app's bundle less its server settings: an end-to-end run talks to no server.
    std::string offlineBundle() {
        fs::path bundle = folder / "Ampora.app";
        // Copies the source tree's bundle recursively, so the edits below leave the source tree
        // untouched.
        fs::copy(AMPORA_SOURCE_DIR "/resources/Ampora.app", bundle, fs::copy_options::recursive);
        std::string info;
        {
            std::stringstream text;
            text << std::ifstream(bundle / "Info.plist").rdbuf();
            info = text.str();
        }
        // Removes each key and its value, from <key> through the next </string>; 9 is the length
        // of </string>. A key that is absent is skipped.
        for (const std::string key : {"AmporaNoticeHost", "AmporaStatisticsHost"}) {
            auto at = info.find("<key>" + key + "</key>");
            auto end = info.find("</string>", at);
            if (at != std::string::npos) info.erase(at, end + 9 - at);
        }
        std::ofstream(bundle / "Info.plist") << info;
        return bundle.string();
    }

    // The first view, depth first, for which match holds; a subtree that belongs to another
    // controller than owner (when one is given) is not entered.
    static const Value* find(const Value& view, const std::function<bool(const Value&)>& match,
                             const std::string& owner = {}) {
        // Preorder: a node is tested before its children, and the first match wins.
        if (match(view)) return &view;
        for (const Value& child : view["subviews"].array()) {
            const std::string controller = child["controller"].stringValue();
            // Children with no controller are always entered; when owner is set, a child named for
            // another controller is skipped with its whole subtree.
            if (!owner.empty() && !controller.empty() && controller != owner) continue;
            if (const Value* found = find(child, match, owner)) return found;
        }
        return nullptr;
    }

    static std::vector<double> frameOf(const Value* view) {
        std::vector<double> frame;
        if (view) {
            // An absent view or frame gives an empty vector, which equals no expected frame.
            for (const Value& number : view->operator[]("frame").array()) frame.push_back(number.doubleValue());
        }
        return frame;
    }

    // The table inside the view of the controller named owner.
    static std::vector<double> tableOf(const Value& dump, const std::string& owner) {
        // The screen is found with no owner limit; the table search inside it is limited to owner,
        // so a nested controller's table is not returned.
        const Value* screen =
            find(dump["window"], [&](const Value& v) { return v["controller"].stringValue() == owner; });
        if (!screen) return {};
        return frameOf(find(
            *screen, [](const Value& v) { return v["class"].stringValue() == "TableView"; }, owner));
    }

    static std::vector<double> bannerOf(const Value& dump) {
        // The first BannerView anywhere in the window, whatever controller owns it.
        return frameOf(find(dump["window"], [](const Value& v) { return v["class"].stringValue() == "BannerView"; }));
    }

    TemporaryFolder temporary;
    fs::path folder = temporary.path();
    std::string bundle;
};

using Frame = std::vector<double>;

// Frames are x, y, width, height. The 320 x 50 banner is centred, so on the 375-wide iPhone7,2 x
// is (375 - 320) / 2 = 27.5, and the table runs from y 64 down to the banner top: 64 + 516 = 580.
TEST_F(AppRun, phonesOfEverySizeClassShowThePageContainer) {
    struct Case {
        const char* device;
        Frame banner, table;
    } cases[] = {
        {"iPhone4,1", {0, 393, 320, 50}, {0, 64, 320, 329}},
        {"iPhone6,1", {0, 481, 320, 50}, {0, 64, 320, 417}},
        {"iPhone7,2", {27.5, 580, 320, 50}, {0, 64, 375, 516}},
        {"iPhone7,1", {47, 649, 320, 50}, {0, 64, 414, 585}},
    };
    for (const Case& c : cases) {
        Value dump = run(std::string("--device ") + c.device);
        EXPECT_EQ(dump["rootViewController"].stringValue(), "pageViewController") << c.device;
        EXPECT_EQ(bannerOf(dump), c.banner) << c.device;
        EXPECT_EQ(tableOf(dump, "mainView"), c.table) << c.device;
        // The bundle names no notice host, so no alert is expected.
        EXPECT_TRUE(dump["alerts"].array().empty());
    }
}

// From system 8.0 on a phone launched sideways has a window wider than tall: still a phone.
TEST_F(AppRun, aPhoneLaunchedInLandscapeShowsThePageContainer) {
    // System versions on both sides of 8.0 must give the same phone container.
    for (const char* version : {"7.1.2", "8.0", "10.2"}) {
        Value dump = run(std::string("--device iPhone7,2 --orientation landscape --system-version ") + version);
        EXPECT_EQ(dump["rootViewController"].stringValue(), "pageViewController") << version;
        EXPECT_FALSE(bannerOf(dump).empty()) << version;
    }
}

// The tablet's root is mainView itself, with lifeViewController's table beside it. The 728 x 90
// banner is centred: 20 + 728 + 20 = 768 wide in portrait, 148 + 728 + 148 = 1024 in landscape.
// The table ends at the banner top, as in 88 + 846 = 934.
TEST_F(AppRun, theTabletShowsBothScreensSideBySideInBothOrientations) {
    struct Case {
        const char* orientation;
        Frame banner, table;
    } cases[] = {
        {"portrait", {20, 934, 728, 90}, {58, 88, 320, 846}},
        {"landscape", {148, 678, 728, 90}, {186, 88, 320, 590}},
    };
    for (const Case& c : cases) {
        Value dump = run(std::string("--device iPad4,1 --orientation ") + c.orientation);
        EXPECT_EQ(dump["rootViewController"].stringValue(), "mainView");
        EXPECT_EQ(bannerOf(dump), c.banner) << c.orientation;
        EXPECT_EQ(tableOf(dump, "mainView"), c.table) << c.orientation;
        EXPECT_FALSE(tableOf(dump, "lifeViewController").empty());
    }
}

TEST_F(AppRun, aSwipeTurnsToTheRunTimeScreenAndATapExplainsARow) {
    // Each event line is "at <second> <action>": a left swipe at 1 s, then a tap at 187, 130 at 2
    // s, both inside the 3 s run.
    Value dump = run("--device iPhone7,2", "at 1 swipe left\nat 2 tap 187 130\n");
    const Value* runtime =
        find(dump["window"], [](const Value& v) { return v["controller"].stringValue() == "lifeViewController"; });
    ASSERT_TRUE(runtime);
    // The title is searched for only inside the run-time screen.
    const Value* title = find(*runtime, [](const Value& v) { return v["text"].stringValue() == "Run time"; });
    EXPECT_TRUE(title);
    ASSERT_EQ(dump["alerts"].array().size(), 1u);
    // The explanation alert's first button must read Back.
    EXPECT_EQ(dump["alerts"].array()[0]["buttons"].array()[0].stringValue(), "Back");
}

TEST_F(AppRun, anUnusableDeviceRootOrABatteryOfWrongValuesStillShowsTheScreens) {
    // A regular file where the device root should be a folder, and a battery list with a text and
    // an array where numbers belong.
    std::ofstream(folder / "a-file") << "not a folder";
    std::ofstream(folder / "battery.plist")
        << "<plist><dict><key>AppleRawCurrentCapacity</key><string>x</string><key>Voltage</key><array/></dict></plist>";
    struct Case {
        std::string flags;
    } cases[] = {
        {"--device iPhone7,2 --root " + (folder / "a-file").string()},
        {"--device iPhone7,2 --battery " + (folder / "battery.plist").string()},
    };
    for (const Case& c : cases) {
        Value dump = run(c.flags);
        EXPECT_EQ(dump["rootViewController"].stringValue(), "pageViewController") << c.flags;
        EXPECT_FALSE(tableOf(dump, "mainView").empty()) << c.flags;
    }
}

// What a program wrote and how it ended.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs a program as a user's shell would, with environment (such as "env -u DISPLAY") before it.
Outcome runProgram(const fs::path& folder, const std::string& environment, const std::string& command) {
    const std::string line = environment + " " + command + " >" + (folder / "out").string() + " 2>" +
                             (folder / "err").string() + " </dev/null";
    const int status = std::system(line.c_str());
    auto text = [&](const char* name) {
        std::stringstream read;
        read << std::ifstream(folder / name).rdbuf();
        return read.str();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text("out"), text("err")};
}

// Unsets the variables a display could be found through.
const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

TEST_F(AppRun, helpListsTheFlagsOfBothProgramsWithoutADisplay) {
    // Each program, with both help spellings, must exit 0, write nothing to error and list every
    // shared flag; a --device before the help flag must not cause an error.
    for (const std::string program : {AMPORA_APP, AMPORA_SETTINGS_HOST}) {
        for (const char* help : {"--help", "-h"}) {
            const Outcome outcome = runProgram(folder, noDisplay, program + " --device iPad4,1 " + help);
            EXPECT_EQ(outcome.status, 0) << program << help << outcome.err;
            EXPECT_EQ(outcome.err, "") << program;
            for (const char* flag : {"--device", "--system-version", "--locale", "--orientation", "--root", "--battery",
                                     "--headless", "--run-for", "--events", "--snapshot", "--dump-views", "--help"})
                EXPECT_NE(outcome.out.find(flag), std::string::npos) << program << " " << flag;
        }
    }
    // Only the settings host must also list --bundle DIR.
    EXPECT_NE(runProgram(folder, noDisplay, std::string(AMPORA_SETTINGS_HOST) + " --help").out.find("--bundle DIR"),
              std::string::npos);
}

// Each is one line on standard error, beginning with the program's name and naming the fault.
TEST_F(AppRun, badCommandLinesStopBothProgramsWithAnErrorNamingTheFault) {
    std::ofstream(folder / "corrupt.plist") << "<plist><dict><key>AppleRawCurrentCapacity</key><string>x";
    const std::string corrupt = (folder / "corrupt.plist").string();
    // Status 2 for an unknown flag, a bad value, a missing value or a bad environment variable;
    // status 1 for a run with no display and no --headless, whose message must name --headless.
    struct Case {
        std::string environment, arguments;
        int status;
        std::string named;
    } cases[] = {
        {"", "--headless --devce iPad4,1", 2, "--devce"},
        {"", "--headless --device Nokia3310", 2, "Nokia3310"},
        {"", "--headless --device", 2, "--device: needs a value"},
        {"", "--headless --orientation sideways", 2, "sideways"},
        {"", "--headless --run-for soon", 2, "--run-for"},
        {"", "--headless --battery /missing.plist", 2, "/missing.plist"},
        {"", "--headless --battery " + corrupt, 2, corrupt},
        {"AMPORA_BATTERY=/missing.plist", "--headless", 2, "AMPORA_BATTERY"},
        {"AMPORA_WINDOW_SCALE=3", "--headless", 2, "AMPORA_WINDOW_SCALE"},
        {noDisplay, "--run-for 1", 1, "--headless"},
    };
    for (const std::string program : {AMPORA_APP, AMPORA_SETTINGS_HOST}) {
        const std::string name = fs::path(program).filename().string();
        for (const Case& c : cases) {
            // --root keeps every run inside the temporary folder.
            const std::string command = program + " --root " + (folder / "device").string() + " " + c.arguments;
            const Outcome outcome =
                runProgram(folder, "env AMPORA_BUNDLE_DIR=" + bundle + " " + c.environment, command);
            EXPECT_EQ(outcome.status, c.status) << command << "\n" << outcome.err;
            // rfind from position 0 returns 0 only when the error begins with the program's name
            // and a colon.
            EXPECT_EQ(outcome.err.rfind(name + ": ", 0), 0u) << command << "\n" << outcome.err;
            EXPECT_NE(outcome.err.find(c.named), std::string::npos) << command << "\n" << outcome.err;
            // Exactly one newline, so the error is a single line.
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << command << "\n" << outcome.err;
        }
    }
}

}  // namespace

// Installed into a prefix with no source tree above it, and started from elsewhere, the settings
// host finds the pane's bundle and plugin beside itself.
TEST_F(AppRun, anInstalledSettingsHostLoadsThePaneWithoutBeingToldWhereItIs) {
    // The build is installed into a fresh prefix under folder.
    const fs::path prefix = folder / "prefix";
    const std::string install = std::string(AMPORA_CMAKE) + " --install " + AMPORA_BINARY_DIR + " --prefix " +
                                prefix.string() + " > " + (folder / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    // Started from / so nothing can be found relative to the working directory; the dump must show
    // the host's controller and the pane's Ampora text.
    const std::string host = "cd / && " + (prefix / "bin" / "SettingsHost").string() +
                             " --headless --run-for 1 --root " + (folder / "device").string() + " --dump-views " +
                             (folder / "views.json").string() + " 2>&1";
    ASSERT_EQ(std::system(host.c_str()), 0) << host;
    Value dump = viewDump();
    EXPECT_EQ(dump["rootViewController"].stringValue(), "SettingsHostController");
    EXPECT_TRUE(find(dump["window"], [](const Value& v) { return v["text"].stringValue() == "Ampora"; }));
}
