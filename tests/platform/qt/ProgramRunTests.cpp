/*
 * Runs the whole program in-process through its command line and ApplicationMain, with a small
 * delegate that shows a button under an alert opened at launch, and checks what a run leaves
 * behind. Each test writes an events file, builds the arguments, and reads back what the delegate
 * stored in the global seen, which SetUp clears. A run is headless on a simulated clock for three
 * seconds, unless a test asks for a half-second windowed run on the real clock. The tests also
 * check that dumps and snapshots are written into an existing pipe and through an existing symlink
 * without replacing them. They also check that an unwritable dump or a bad events file ends the
 * run with an exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QGuiApplication>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using namespace ui;

namespace {

// What the test application saw; it outlives the application.
struct Seen {
    int delegatesMade = 0;
    double tappedAt = -1;
    // Stays -1 unless a button of the launch alert is clicked.
    long clickedButton = -1;
    std::vector<std::string> windowTitles;  // of the desktop's windows, at the tap
};
Seen seen;

// A button that labels itself when tapped, under an alert shown at launch.
class TapDelegate : public ApplicationDelegate,
                    public AlertViewDelegate,
                    public std::enable_shared_from_this<TapDelegate> {
public:
    bool didFinishLaunchingWithOptions(Application&) override {
        // The window covers the main screen's bounds, so after the scripted rotation the dump
        // shows the turned width.
        window_ = std::make_shared<Window>(Screen::mainScreen().bounds());
        window_->setRootViewController(std::make_shared<ViewController>());
        auto label = std::make_shared<Label>(Rect{100, 100, 100, 40});
        auto button = Button::buttonWithType(ButtonType::System);
        // The button lies exactly over the label, from 100 to 200 across and 100 to 140 down, so a
        // scripted tap at (150, 120) hits it.
        button->setFrame({100, 100, 100, 40});
        button->addTarget(
            [label] {
                // Records the run loop's clock, which is simulated on a headless run, so a test
                // can compare it exactly with the script time.
                seen.tappedAt = foundation::RunLoop::main().now();
                for (const QWindow* window : QGuiApplication::topLevelWindows())
                    seen.windowTitles.push_back(window->title().toStdString());
                label->setText("tapped");
            },
            ControlEvent::TouchUpInside);
        window_->rootViewController()->view()->addSubview(label);
        window_->rootViewController()->view()->addSubview(button);
        window_->makeKeyAndVisible();
        // shared_from_this needs the delegate to be owned by a shared_ptr, which the factory in
        // run provides, and alert_ keeps a reference to the alert.
        alert_ = std::make_shared<AlertView>("Welcome", "", shared_from_this(), "OK");
        alert_->show();
        return true;
    }
    void clickedButtonAtIndex(AlertView&, long index) override { seen.clickedButton = index; }
    std::shared_ptr<Window> window() const override { return window_; }

private:
    std::shared_ptr<Window> window_;
    std::shared_ptr<AlertView> alert_;
};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override { seen = {}; }

    // Returns the status CommandLine::read asks for, if there is one, and otherwise whatever
    // ApplicationMain returns. headless selects a three-second simulated run; otherwise the run
    // lasts half a second with a real window.
    int run(const std::string& events, std::vector<std::string> extra = {}, bool headless = true) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program reads it.
        std::ofstream(folder / "events") << events;
        std::vector<std::string> arguments = {"ampora",
                                              "--run-for",
                                              headless ? "3" : "0.5",
                                              "--battery",
                                              "simulated",
                                              "--root",
                                              (folder / "root").string(),
                                              "--events",
                                              (folder / "events").string()};
        if (headless) arguments.push_back("--headless");
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        // The pointers borrow from arguments, which stays alive until this function returns.
        for (const auto& argument : arguments) argv.push_back(argument.c_str());
        const auto commandLine = CommandLine::read(static_cast<int>(argv.size()), argv.data(), "ampora");
        if (commandLine.exitStatus) return *commandLine.exitStatus;
        // The factory counts the delegates it makes, which shows whether launch was ever reached.
        return ApplicationMain(commandLine, "Tap test", AMPORA_SOURCE_DIR "/resources/Ampora.app", [] {
            ++seen.delegatesMade;
            return std::make_shared<TapDelegate>();
        });
    }

    GlobalsScope globals;
    TemporaryFolder temporary;
    // Declared after temporary, so the folder already exists when this member is initialised.
    fs::path folder = temporary.path();
};

}  // namespace

TEST_F(ProgramRun, eventsActAtTheirTimesAndTheRunLeavesSnapshotsAndADump) {
    std::string snapshots = (folder / "shots").string(), dump = (folder / "views.json").string();
    // Clicks the alert's OK at 1 s, taps the button at 1.5 s, takes a snapshot at 2 s and turns to
    // landscape at 2.5 s, all inside the three-second run.
    int status =
        run("at 1 alert-button 0\n"
            "at 1.5 tap 150 120\n"
            "at 2 snapshot after-tap\n"
            "at 2.5 rotate landscape\n",
            {"--snapshot", snapshots, "--dump-views", dump});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.clickedButton, 0);
    EXPECT_DOUBLE_EQ(seen.tappedAt, 1.5);
    // The named snapshot comes from the script; window.png is written even though no event asks
    // for it.
    EXPECT_TRUE(fs::exists(folder / "shots" / "after-tap.png"));
    EXPECT_TRUE(fs::exists(folder / "shots" / "window.png"));

    auto text = foundation::FileManager::defaultManager().contentsAtPath(dump, 1 << 20);
    ASSERT_TRUE(text.has_value());
    auto views = foundation::Json::parse(*text);
    ASSERT_TRUE(views.has_value());
    EXPECT_EQ((*views)["rootViewController"].stringValue(), "ViewController");
    // The scripted click dismissed the launch alert, so no alert is left in the dump.
    EXPECT_TRUE((*views)["alerts"].array().empty());
    const auto& window = (*views)["window"];
    // The third frame number is the width, which is 667 after the turn to landscape.
    EXPECT_EQ(window["frame"].array().at(2).doubleValue(), 667);
    // The label is the first subview of the root view, which is itself the window's first subview.
    const auto& label = window["subviews"].array().at(0)["subviews"].array().at(0);
    EXPECT_EQ(label["text"].stringValue(), "tapped");
}

TEST_F(ProgramRun, theDumpAndSnapshotsGoIntoAPipeAndThroughALinkThatStays) {
    const fs::path pipe = folder / "views.pipe", picture = folder / "picture.png";
    // The FIFO and the link exist before the run, so the test can see that the program writes into
    // them rather than replacing them.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder / "shots");
    fs::create_symlink(picture, folder / "shots" / "window.png");
    std::string received;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader thread must already
    // be running when the program writes the dump.
    std::thread reader([&] {
        std::ifstream in(pipe);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    EXPECT_EQ(run("", {"--snapshot", (folder / "shots").string(), "--dump-views", pipe.string()}), 0);
    reader.join();
    const auto views = foundation::Json::parse(received);
    ASSERT_TRUE(views.has_value()) << received;
    EXPECT_EQ((*views)["rootViewController"].stringValue(), "ViewController");
    // Both survive the run: the pipe is still a FIFO, window.png is still a link, and the picture
    // went to the link's target.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(folder / "shots" / "window.png"));
    EXPECT_GT(fs::file_size(picture), 0u);
}

TEST_F(ProgramRun, aDumpThatCannotBeWrittenIsNamedAndEndsTheRunWithAFailure) {
    const fs::path full = folder / "full.json";
    // Every write to /dev/full fails, so the dump cannot be written.
    fs::create_symlink("/dev/full", full);
    testing::internal::CaptureStderr();
    const int status = run("", {"--dump-views", full.string()});
    const std::string errors = testing::internal::GetCapturedStderr();
    // An unwritable dump turns a run that would otherwise succeed into status 1, and the link is
    // left in place.
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("cannot write \"" + full.string() + "\""), std::string::npos) << errors;
    EXPECT_TRUE(fs::is_symlink(full));
}

TEST_F(ProgramRun, aWindowedRunReplaysEventsOnTheRealClockAndLeavesItsPicture) {
    // The tests run on the offscreen platform, where a window needs no display.
    std::string dump = (folder / "views.json").string();
    int status = run("at 0 alert-button 0\nat 0.1 tap 150 120\n",
                     {"--snapshot", (folder / "shots").string(), "--dump-views", dump}, false);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.clickedButton, 0);
    // On the real clock the tap comes at or after its script time of 0.1 s, not exactly at it.
    EXPECT_GE(seen.tappedAt, 0.1);
    // Exactly one top-level window exists at the tap, and it carries the title passed to
    // ApplicationMain.
    EXPECT_EQ(seen.windowTitles, std::vector<std::string>{"Tap test"});
    EXPECT_TRUE(fs::exists(folder / "shots" / "window.png"));
    EXPECT_TRUE(fs::exists(dump));
}

TEST_F(ProgramRun, aBadEventsFileStopsTheProgramBeforeLaunch) {
    // The second line names an unknown action, so the run returns 2 and the delegate factory is
    // never called.
    EXPECT_EQ(run("at 1 tap 10 10\nat 2 dance\n"), 2);
    EXPECT_EQ(seen.delegatesMade, 0);
}
