#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "tests/support/GlobalsScope.h"

// A phone of 375 x 667 points in portrait, a virtual clock, and the process-wide UI state
// (application, alerts, appearance proxies) back at launch values.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DeviceProfile profile;
        profile.screen = {375, 667};
        profile.orientation = foundation::InterfaceOrientation::Portrait;
        foundation::DeviceProfile::setCurrent(profile);
        ui::Application::reset();
    }

    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
};
