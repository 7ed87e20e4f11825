/*
 * Checks how an event script, a text of lines like "at 2 swipe left", is read into time-ordered
 * events, and how an event player acts on them. The parser returns its events and its error
 * strings together. Any error leaves the event list empty, and each bad line adds one error that
 * begins with its line number. The last test feeds parsed device events to a player inside the
 * drawing fixture and checks that only the device's orientation moves, not the interface or the
 * window.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/EventPlayer.h"
#include "platform/qt/EventScript.h"
#include "tests/platform/qt/DrawFixture.h"

using namespace ui;
using Kind = ScriptEvent::Kind;

TEST(EventScript, everyKindOfLineIsReadAndEventsComeInTimeOrder) {
    // Comment lines, blank lines, trailing comments, leading spaces and a time written as 2.0 are
    // all accepted, and the times are deliberately out of order.
    auto parsed = EventScript::parse(
        "# a walk through both pages\n"
        "\n"
        "at 4 rotate landscape   # turn the device\n"
        "at 2.0 swipe left\n"
        "at 3 tap 160 120.5\n"
        "at 2 snapshot page-1.after_swipe\n"
        "  at 5 alert-button 1\n"
        "at 6 rotate portrait\n"
        "at 0 swipe down");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    // Nine lines, two of them blank or comment only, give seven events.
    ASSERT_EQ(parsed.events.size(), 7u);
    const auto& e = parsed.events;
    EXPECT_EQ(e[0].kind, Kind::Swipe);
    EXPECT_EQ(e[0].direction, SwipeDirection::Down);
    EXPECT_EQ(e[1].kind, Kind::Swipe);
    EXPECT_EQ(e[1].direction, SwipeDirection::Left);
    // Line numbers count every line of the text from 1, comments and blanks included, so the swipe
    // at time 2 comes from the fourth line.
    EXPECT_EQ(e[1].line, 4);
    // Same time: the file's order.
    EXPECT_EQ(e[2].kind, Kind::Snapshot);
    EXPECT_EQ(e[2].name, "page-1.after_swipe");
    EXPECT_EQ(e[3].kind, Kind::Tap);
    EXPECT_EQ(e[3].point, (Point{160, 120.5}));
    EXPECT_EQ(e[4].kind, Kind::Rotate);
    // The plain word landscape turns the interface to LandscapeRight.
    EXPECT_EQ(e[4].orientation, InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(e[4].time, 4);
    EXPECT_EQ(e[5].kind, Kind::AlertButton);
    EXPECT_EQ(e[5].buttonIndex, 1);
    EXPECT_EQ(e[6].orientation, InterfaceOrientation::Portrait);
}

TEST(EventScript, theDeviceTakesEachOfItsSixOrientationsByTheDevicesOwnNames) {
    const struct {
        const char* word;
        DeviceOrientation orientation;
    } cases[] = {
        {"portrait", DeviceOrientation::Portrait},
        {"portrait-upside-down", DeviceOrientation::PortraitUpsideDown},
        {"landscape-left", DeviceOrientation::LandscapeLeft},
        {"landscape-right", DeviceOrientation::LandscapeRight},
        {"face-up", DeviceOrientation::FaceUp},
        {"face-down", DeviceOrientation::FaceDown},
    };
    for (const auto& c : cases) {
        // Each name is also tested with a fractional time and two spaces before a trailing
        // comment.
        auto parsed = EventScript::parse(std::string("at 1.5 device ") + c.word + "  # lay it down\n");
        ASSERT_TRUE(parsed.errors.empty()) << c.word << ": " << parsed.errors.front();
        ASSERT_EQ(parsed.events.size(), 1u) << c.word;
        EXPECT_EQ(parsed.events[0].kind, Kind::Device) << c.word;
        EXPECT_EQ(parsed.events[0].deviceOrientation, c.orientation) << c.word;
        EXPECT_EQ(parsed.events[0].time, 1.5) << c.word;
    }
}

TEST(EventScript, badLinesAreEachReportedWithTheirNumberAndNothingRuns) {
    const char* badLines[] = {
        "swipe left",         // no time
        "at swipe left",      // time missing
        "at -1 swipe left",   // negative time
        "at nan swipe left",  // not a finite time
        "at 2s swipe left",   // trailing unit
        "at 2",               // no action
        "at 2 swipe sideways",
        "at 2 swipe left now",
        "at 2 tap 10",
        "at 2 tap ten 20",
        "at 2 rotate upside-down",
        "at 2 rotate face-up",  // the interface has no flat orientation
        "at 2 device",
        "at 2 device landscape",  // the device names its side
        "at 2 device unknown",
        "at 2 device Face-Up",
        "at 2 device face-up down",
        "at 2 alert-button -1",
        "at 2 alert-button 1.5",
        "at 2 snapshot ../escape",
        "at 2 snapshot .hidden",
        "at 2 jump",
    };
    for (const char* line : badLines) {
        auto parsed = EventScript::parse(std::string("at 1 swipe left\n") + line + "\n");
        EXPECT_TRUE(parsed.events.empty()) << line;
        ASSERT_EQ(parsed.errors.size(), 1u) << line;
        EXPECT_EQ(parsed.errors[0].rfind("line 2: ", 0), 0u) << parsed.errors[0];
    }
    // Reading goes on after an error, so two bad lines give two errors.
    EXPECT_EQ(EventScript::parse("at 1 jump\nat 2 jump\n").errors.size(), 2u);
    EXPECT_NE(EventScript::parse("at 1 jump").errors[0].find("device portrait|"), std::string::npos)
        << "the error names every action";
}

TEST(EventScript, anUnreadableFileIsOneError) {
    // A file that cannot be opened gives no events and one error that names the path.
    auto parsed = EventScript::load("/nonexistent/events.txt");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_NE(parsed.errors[0].find("/nonexistent/events.txt"), std::string::npos);
}

namespace {

class EventPlaying : public DrawTest {};

}  // namespace

TEST_F(EventPlaying, aDeviceEventTurnsTheDeviceButNotTheInterface) {
    auto window = makeWindow(375, 667);
    EventPlayer player("");
    // Each line is parsed on its own and performed at once, in order, so the later face-down is
    // the orientation that remains.
    for (const char* line : {"at 0 device landscape-left", "at 0 device face-down"}) {
        auto parsed = EventScript::parse(line);
        ASSERT_EQ(parsed.events.size(), 1u) << line;
        player.perform(parsed.events[0]);
    }
    EXPECT_EQ(Device::currentDevice().orientation(), DeviceOrientation::FaceDown);
    // The device lies face down while the status bar stays in portrait and the 375 x 667 frame
    // does not turn.
    EXPECT_EQ(Application::sharedApplication().statusBarOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(window->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_TRUE(player.succeeded());
}
