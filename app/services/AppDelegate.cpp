#include "app/services/AppDelegate.h"

#include <algorithm>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/mainView.h"
#include "app/screens/pageViewController.h"
#include "app/services/DeviceNames.h"
#include "app/services/NoticeFeed.h"
#include "app/services/StatisticsUpload.h"
#include "platform/ads/LogLevel.h"
#include "platform/crash/CrashReporter.h"
#include "platform/foundation/BackgroundThread.h"
#include "platform/foundation/DeviceFolder.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sysctl.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double uploadDelay = 2.0;  // seconds after launch, once the first screen is up

}  // namespace

AppDelegate::AppDelegate() = default;

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application) {
    ads::setLogLevel(ads::LogLevelOff);
    crash::CrashReporter::start();
    setNavigationBarAttributes();
    window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    getScreenSize();
    setPreferences();
    deviceModelName = platformString();
    // The feed is made here, on the main thread, so that the thread never reads the delegate.
    foundation::BackgroundThread::start([feed = NoticeFeed(weak_from_this())] { feed.retrieveMessages(); });
    if (!sharedBatteryData) sharedBatteryData = std::make_shared<batteryData>();
    installRootViewController();
    application.setStatusBarStyle(ui::StatusBarStyle::LightContent, false);
    window_->setBackgroundColor(ui::Color::whiteColor());
    window_->makeKeyAndVisible();
    application.setKeyWindow(window_);
    foundation::GlobalQueue::shared().async([this] { removeTempFiles(); });
    if (!isTabletLayout()) observeOrientationChanges();
    uploadTimer_ = foundation::Timer::scheduledTimer(uploadDelay, false, [this] { updateBatteryData(); });
    return true;
}

void AppDelegate::installRootViewController() {
    // The tablet shows the status screen with the run-time screen beside it; phones the two
    // screens as pages.
    if (isTabletLayout())
        window_->setRootViewController(std::make_shared<mainView>());
    else
        window_->setRootViewController(pageViewController::initWithNibName({}, {}));
}

void AppDelegate::observeOrientationChanges() {
    orientationChanges_ = foundation::NotificationCenter::defaultCenter().subscribe(
        this, ui::ApplicationDidChangeStatusBarOrientationNotification, nullptr,
        [this](const foundation::Notification&) { rotateInterface(); });
}

void AppDelegate::setNavigationBarAttributes() {
    ui::Shadow noShadow;
    noShadow.shadowColor = ui::Color::clearColor();
    ui::NavigationBar::appearance().setTitleTextAttributes(
        {ui::Font::fontWithName("Avenir-Black", 20), ui::Color::whiteColor(), noShadow});
    ui::BarButtonItem::appearance().setTitleTextAttributes(
        {ui::Font::fontWithName("Avenir-Black", 14), ui::Color::whiteColor(), std::nullopt}, ui::ControlState::Normal);
}

void AppDelegate::getScreenSize() { screenSizeClass = screenSizeClassForFrame(window_->frame()); }

long AppDelegate::screenSizeClassForFrame(const ui::Rect& frame) {
    // Taken upright: from system 8.0 on the window of a device launched sideways is wider than
    // tall, and the class belongs to the device, not to the way it is held.
    const double width = std::min(frame.width, frame.height);
    const double height = std::max(frame.width, frame.height);
    if (width > 640) return 4;
    if (height > 735) return 3;
    if (height > 666) return 2;
    if (height > 480) return 1;
    return 0;
}

void AppDelegate::setPreferences() {
    const auto& device = foundation::DeviceProfile::current();
    const auto settings = foundation::PropertyList::readDictionary(device.resolve(settingsPath));
    // "enabled" only says that the settings pane has written the file; its value is not read.
    if (settings && settings->contains("enabled")) {
        adDisabledFlag = (*settings)["adDisabled"].intValue();
        temperatureUnit = (*settings)["iUnit"].intValue();
    }
    if (temperatureUnit == 0) temperatureUnit = foundation::Locale::current().usesMetricSystem() ? 1 : 2;
}

void AppDelegate::removeTempFiles() {
    // A link in the folder's place, or above it, is left and leads nowhere: what it points to is
    // not ours to delete.
    const auto folder = foundation::DeviceFolder::open(foundation::DeviceProfile::current(), archivePath);
    if (!folder) return;
    for (const std::string& name : folder->contents()) folder->removeItem(name);
}

std::string AppDelegate::platform() { return foundation::Sysctl::stringByName("hw.machine").value_or(""); }

std::string AppDelegate::platformString() {
    deviceMachineId = platform();
    return DeviceNames::modelName(deviceMachineId);
}

void AppDelegate::rotateInterface() { pageViewController::sharedInstance()->adjustBannerFrame(); }

void AppDelegate::retrieveMessages() { NoticeFeed(weak_from_this()).retrieveMessages(); }

void AppDelegate::sortMessages(const foundation::Value& feed) { NoticeFeed(weak_from_this()).sortMessages(feed); }

void AppDelegate::updateBatteryData() {
    if (sharedBatteryData) StatisticsUpload::updateBatteryData(*sharedBatteryData);
}
