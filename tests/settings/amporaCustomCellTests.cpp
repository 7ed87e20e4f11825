/*
 * Tests amporaCustomCell, the header cell with a large title above a credit line. The frames of
 * both labels depend on the deviceString and orientation globals at creation. A tablet cell also
 * follows later device-orientation changes through the notification center; a phone cell keeps its
 * creation frames. makeCell sets the globals a controller would set and then builds the cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "settings/PaneGlobals.h"
#include "settings/amporaCustomCell.h"
#include "tests/settings/PaneFixture.h"

namespace {

class amporaCustomCellTest : public PaneFixture {
protected:
    // A cell as the list makes it, with the globals a new controller would set.
    std::shared_ptr<amporaCustomCell> makeCell(const std::string& machine, const std::string& orientationFlag) {
        // The globals are set by hand because no controller is opened here. The cell reads them
        // when it is created.
        useDevice(machine, "9.3", "en_US", orientationFlag);
        deviceString = machine;
        orientation = static_cast<long>(ui::Application::sharedApplication().statusBarOrientation());
        return amporaCustomCell::initWithSpecifier(std::make_shared<prefs::Specifier>());
    }

    static void expectFrames(const amporaCustomCell& cell, double x, double width, const std::string& what) {
        // Both labels share x and width. The title sits at y -15 and the credit line at y 20, each
        // 60 points tall.
        EXPECT_EQ(cell.label()->frame(), (ui::Rect{x, -15, width, 60})) << what;
        EXPECT_EQ(cell.underLabel()->frame(), (ui::Rect{x, 20, width, 60})) << what;
    }

    static void postOrientationChange() {
        foundation::NotificationCenter::defaultCenter().postNotification(ui::DeviceOrientationDidChangeNotification);
    }
};

}  // namespace

TEST_F(amporaCustomCellTest, theFramesFollowTheDeviceAndOrientationAtCreation) {
    // A tablet uses x -26 and width 400 in either portrait orientation, and x -25 with width 640
    // in any landscape one. A phone uses x 0 and the screen width for its orientation, for example
    // 375 in portrait and 667 in landscape on iPhone7,2.
    const struct {
        const char* machine;
        const char* orientation;
        double x;
        double width;
    } cases[] = {
        {"iPad4,4", "portrait", -26, 400},  {"iPad4,4", "portrait-upside-down", -26, 400},
        {"iPad4,4", "landscape", -25, 640}, {"iPad4,4", "landscape-left", -25, 640},
        {"iPhone7,2", "portrait", 0, 375},  {"iPhone7,2", "landscape", 0, 667},
        {"iPhone7,1", "portrait", 0, 414},
    };
    for (const auto& c : cases) {
        const auto cell = makeCell(c.machine, c.orientation);
        expectFrames(*cell, c.x, c.width, std::string(c.machine) + " " + c.orientation);
    }
}

TEST_F(amporaCustomCellTest, aPhoneTakesTheScreenWidthInWholePoints) {
    foundation::DeviceProfile profile = foundation::DeviceProfile::current();
    profile.machine = "iPhone99,1";
    // A made-up phone 320.75 points wide gets width 320, not 321, so the fraction is dropped
    // rather than rounded up.
    profile.screen = {320.75, 568};
    foundation::DeviceProfile::setCurrent(profile);
    ui::Application::reset();
    deviceString = "iPhone99,1";
    // A null specifier is accepted.
    const auto cell = amporaCustomCell::initWithSpecifier(nullptr);
    expectFrames(*cell, 0, 320, "fractional screen");
}

TEST_F(amporaCustomCellTest, aTabletInPortraitLaidFaceUpTakesTheWideFrames) {
    const auto cell = makeCell("iPad4,4", "portrait");
    expectFrames(*cell, -26, 400, "tablet in portrait");
    // FaceUp is neither portrait device orientation, so the tablet cell switches to the wide
    // frames although the interface stays in portrait. Setting the device orientation is enough
    // for the frames to change.
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::FaceUp);
    expectFrames(*cell, -25, 640, "tablet laid face up, its interface still in portrait");
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::Portrait);
    expectFrames(*cell, -26, 400, "tablet picked up again");
}

TEST_F(amporaCustomCellTest, aTabletFollowsTheDeviceThroughRotationsAndAPhoneNever) {
    const auto tablet = makeCell("iPad4,4", "portrait");
    const auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    // Rotating the window moves the tablet cell between its wide and narrow frames.
    window->rotate(ui::InterfaceOrientation::LandscapeLeft);
    expectFrames(*tablet, -25, 640, "tablet turned to landscape");
    window->rotate(ui::InterfaceOrientation::PortraitUpsideDown);
    expectFrames(*tablet, -26, 400, "tablet turned upside down");
    // The interface alone does not decide once the device has spoken.
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
    postOrientationChange();
    expectFrames(*tablet, -26, 400, "tablet still held upside down");

    // The phone cell is built after the tablet rotations. It keeps its creation frames through
    // another rotation and a face-up device.
    const auto phone = makeCell("iPhone7,2", "portrait");
    window->rotate(ui::InterfaceOrientation::LandscapeRight);
    ui::Device::currentDevice().setOrientation(ui::DeviceOrientation::FaceUp);
    expectFrames(*phone, 0, 375, "phone after a rotation");
}

TEST_F(amporaCustomCellTest, onlyTheTwoPortraitDeviceOrientationsGiveTheNarrowTabletFrames) {
    const auto cell = makeCell("iPad4,4", "portrait");
    using Held = ui::DeviceOrientation;
    // Every device orientation value is tried on one cell. The failure message is the enum's
    // integer, so a failure names the case.
    for (Held held : {Held::Unknown, Held::Portrait, Held::PortraitUpsideDown, Held::LandscapeLeft,
                      Held::LandscapeRight, Held::FaceUp, Held::FaceDown}) {
        ui::Device::currentDevice().setOrientation(held);
        const bool portrait = held == Held::Portrait || held == Held::PortraitUpsideDown;
        expectFrames(*cell, portrait ? -26 : -25, portrait ? 400 : 640, std::to_string(static_cast<int>(held)));
    }
}

TEST_F(amporaCustomCellTest, onlyATabletCellObservesAndItStopsWhenItGoes) {
    auto tablet = makeCell("iPad4,4", "portrait");
    // The address is kept before the reset so the registration count can be checked after the cell
    // is gone. Posting afterwards must not reach the destroyed cell.
    const void* tabletIdentity = tablet.get();
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(tabletIdentity), 1u);
    tablet.reset();
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(tabletIdentity), 0u);
    postOrientationChange();

    const auto phone = makeCell("iPhone7,2", "portrait");
    // A phone cell never registers for orientation changes.
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(phone.get()), 0u);
}

TEST_F(amporaCustomCellTest, theTitleSitsOverTheCreditLineOnAClearCellOf75Points) {
    const auto cell = makeCell("iPhone7,2", "portrait");
    // The height is 75 for any width, including zero and a negative width.
    for (double width : {0.0, 320.0, 1024.5, -1.0}) EXPECT_EQ(cell->preferredHeightForWidth(width), 75);
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    EXPECT_EQ(cell->backgroundColor(), ui::Color::clearColor());

    const auto& title = *cell->label();
    EXPECT_EQ(title.text(), "Ampora");
    EXPECT_EQ(title.font(), ui::Font::fontWithName("HelveticaNeue-UltraLight", 44));
    EXPECT_EQ(title.textColor(), ui::Color::blackColor());
    const auto& credit = *cell->underLabel();
    EXPECT_FALSE(credit.text().empty());
    EXPECT_EQ(credit.font(), ui::Font::fontWithName("HelveticaNeue-Light", 14));
    EXPECT_EQ(credit.textColor(), ui::Color::colorWithWhite(0.5));
    for (const auto* label : {&title, &credit}) {
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(label->numberOfLines(), 1);
        EXPECT_EQ(label->backgroundColor(), ui::Color::clearColor());
        // Both labels are direct subviews of the cell.
        EXPECT_EQ(label->superview().get(), cell.get());
    }
    const auto& views = cell->subviews();
    const auto at = [&views](const ui::View* view) {
        return std::find_if(views.begin(), views.end(), [view](const auto& v) { return v.get() == view; });
    };
    // Iterators into the same vector compare by position, so EXPECT_LT checks that the title was
    // added first.
    EXPECT_LT(at(&title), at(&credit)) << "the credit line is drawn over the title";
}
