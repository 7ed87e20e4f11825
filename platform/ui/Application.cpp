/*
 * Holds the process-wide application state: status bar style and orientation, the delegate, and
 * the record of opened URLs. openURL lets only web and mail addresses through, logs each request
 * whether accepted or refused, and passes accepted ones to an optional handler. The lifecycle
 * methods only pass the event on to the delegate when there is one.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/foundation/DeviceLog.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"

namespace ui {

namespace {

Application* instance = nullptr;

// Scheme names are case-insensitive: "HTTPS:" is "https:".
std::string lowercaseScheme(const std::string& url) {
    // With no colon, find returns npos and the whole string is taken as the scheme.
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Only the desktop's browser and mail program may receive an address: a file, a script or a
// program named by another scheme would run something on the user's machine.
bool isOpenableURL(const std::string& url) {
    // Any space, control character or DEL rejects the address; an empty string passes this test
    // but then fails for having no colon.
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
    const std::size_t colon = url.find(':');
    if (!printable || colon == std::string::npos) return false;
    const std::string scheme = lowercaseScheme(url);
    // mailto needs something after the colon, so "mailto:" alone is refused.
    if (scheme == "mailto") return colon + 1 < url.size();
    const bool web = scheme == "http" || scheme == "https";
    const std::size_t host = colon + 3;
    return web && url.compare(colon, 3, "://") == 0 && host < url.size() &&
           std::string_view("/?#").find(url[host]) == std::string_view::npos;
}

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

void Application::setStatusBarStyle(StatusBarStyle style, bool) { statusBarStyle_ = style; }

void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool) {
    if (orientation == statusBarOrientation_) return;
    auto previous = statusBarOrientation_;
    statusBarOrientation_ = orientation;
    // Observers receive the orientation being replaced, as an int; no notification goes out when
    // the orientation is unchanged.
    foundation::Value::Dictionary info{{StatusBarOrientationUserInfoKey, static_cast<int>(previous)}};
    foundation::NotificationCenter::defaultCenter().postNotification(
        ApplicationDidChangeStatusBarOrientationNotification, this, foundation::Value(info));
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        foundation::DeviceLog::append(openURLLogPath, "refused " + url);
        return false;
    }
    // Accepted URLs are logged and recorded before the handler runs, so they stay recorded even
    // when it returns false; with no handler the call returns true.
    foundation::DeviceLog::append(openURLLogPath, url);
    openedURLs_.push_back(url);
    return !openURLHandler_ || openURLHandler_(url);
}

void Application::setOpenURLHandler(OpenURLHandler handler) { openURLHandler_ = std::move(handler); }

bool Application::finishLaunching() {
    auto listener = delegate();
    // With no delegate, launching reports false.
    return listener && listener->didFinishLaunchingWithOptions(*this);
}

void Application::resignActive() {
    if (auto listener = delegate()) listener->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    if (auto listener = delegate()) listener->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (auto listener = delegate()) listener->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
    if (auto listener = delegate()) listener->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (auto listener = delegate()) listener->applicationWillTerminate(*this);
}

}  // namespace ui
