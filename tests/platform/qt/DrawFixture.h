#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/GlobalsScope.h"

// A phone of 375 x 667 points in portrait on a virtual clock, the process-wide UI state at launch
// values, and a visible white window of the size a test asks for.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DeviceProfile profile;
        profile.screen = {375, 667};
        foundation::DeviceProfile::setCurrent(profile);
        ui::Application::reset();
    }

    std::shared_ptr<ui::Window> makeWindow(double width, double height) {
        auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, width, height});
        window->setBackgroundColor(ui::Color::whiteColor());
        window->makeKeyAndVisible();
        return window;
    }

    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
};

// Colours compared channel by channel, within a few 255ths (antialiasing and rounding).
inline bool near(ui::Color a, ui::Color b, double tolerance = 3.0 / 255) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// An opaque colour over white.
inline ui::Color overWhite(ui::Color c) {
    auto blend = [&](double channel) { return channel * c.alpha() + (1 - c.alpha()); };
    return ui::Color::colorWithRed(blend(c.red()), blend(c.green()), blend(c.blue()), 1);
}
