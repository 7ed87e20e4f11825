#include "platform/ui/Application.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"

namespace ui {

namespace {

Application* instance = nullptr;

}  // namespace

Application::Application()
    : statusBarOrientation_(interfaceOrientationFrom(foundation::DeviceProfile::current().orientation)) {}

Application& Application::sharedApplication() {
    if (!instance) instance = new Application();
    return *instance;
}

void Application::reset() {
    // The object stays where it is (callers may hold a reference); only its state starts over.
    sharedApplication() = Application();
    Device::reset();
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
    statusBarStyle_ = style;
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool) {
    if (orientation == statusBarOrientation_) return;
    auto previous = statusBarOrientation_;
    statusBarOrientation_ = orientation;
    foundation::Value::Dictionary info{{StatusBarOrientationUserInfoKey, static_cast<int>(previous)}};
    foundation::NotificationCenter::defaultCenter().postNotification(
        ApplicationDidChangeStatusBarOrientationNotification, this, foundation::Value(info));
}

bool Application::openURL(const std::string& url) {
    if (openURLHandler_) return openURLHandler_(url);
    openedURLs_.push_back(url);
    return true;
}

void Application::setOpenURLHandler(OpenURLHandler handler) { openURLHandler_ = std::move(handler); }

bool Application::finishLaunching() { return delegate_ && delegate_->didFinishLaunchingWithOptions(*this); }

void Application::resignActive() {
    if (delegate_) delegate_->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (delegate_) delegate_->applicationWillTerminate(*this);
}

}  // namespace ui
