#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/notify/Notify.h"
#include "platform/prefs/CellClassRegistry.h"
#include "platform/prefs/ListController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/GlobalsScope.h"

// A 375 x 667 phone with its own device root, a virtual clock, fresh UI state and no notification
// posted yet; the pane bundle is the test bundle in data/.
class PrefsTest : public ::testing::Test {
protected:
    static inline const std::string bundleFolder = AMPORA_TEST_DATA "/TestPane.bundle";
    static inline const std::string installPath = "/Library/PreferenceBundles/TestPane.bundle";

    void SetUp() override {
        foundation::Bundle::registerInstallPath(installPath, bundleFolder);
        prefs::ListController::setPaneBundle(&foundation::Bundle::bundleWithPath(installPath));
    }

    // Shows the controller as the root of a visible window, laid out.
    std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& controller) {
        auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return window;
    }

    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
    DeviceRoot root;
};
