#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

// The application delegate: runs the launch sequence, fixes the launch-time settings, owns the
// window and starts the two server exchanges. Lives as long as the process; made with
// std::make_shared, as the notices' alerts hold it weakly.
class AppDelegate : public ui::ApplicationDelegate,
                    public ui::AlertViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr const char* settingsPath = "/var/mobile/Library/Preferences/com.quenvar.AmporaSettings.plist";
    static constexpr const char* archivePath = "/private/var/mobile/Library/Ampora/Archives/";

    AppDelegate();

    bool didFinishLaunchingWithOptions(ui::Application& application) override;
    std::shared_ptr<ui::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }

    void setNavigationBarAttributes();
    void getScreenSize();
    // The layout class of a window frame in points, taken upright (the shorter side as its width)
    // so that it is the same in either orientation: 4 is the tablet layout, 0 to 3 phones by height.
    static long screenSizeClassForFrame(const ui::Rect& frame);
    void setPreferences();
    void removeTempFiles();
    // The kernel's machine identifier, such as "iPhone7,2"; empty when the query fails.
    static std::string platform();
    // Stores the machine identifier in deviceMachineId and returns the model's name.
    std::string platformString();
    void rotateInterface();
    // The two server exchanges: the notice feed (started on a background thread, shown on the main
    // thread) and the hourly battery summary.
    void retrieveMessages();
    void sortMessages(const foundation::Value& feed);
    void updateBatteryData();

    // The notices' alerts only close.
    void clickedButtonAtIndex(ui::AlertView&, long) override {}

private:
    void installRootViewController();
    void observeOrientationChanges();

    std::shared_ptr<ui::Window> window_;
    foundation::NotificationSubscription orientationChanges_;
    // The battery summary's first upload, shortly after launch.
    std::unique_ptr<foundation::Timer> uploadTimer_;
};
