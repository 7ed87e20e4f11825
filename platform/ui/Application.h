#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/InterfaceOrientation.h"

namespace ui {

class Application;
class Window;

// Posted on the default notification centre, with the application as sender, after the
// status-bar orientation changed; userInfo holds the previous orientation's number under
// StatusBarOrientationUserInfoKey.
inline const std::string ApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
inline const std::string StatusBarOrientationUserInfoKey = "UIApplicationStatusBarOrientationUserInfoKey";

enum class StatusBarStyle { Default = 0, LightContent = 1 };

// The product's application delegate. Every method has an empty default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application&) { return true; }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

// The one application object of the process.
class Application {
public:
    using OpenURLHandler = std::function<bool(const std::string& url)>;

    static Application& sharedApplication();
    // Back to the launch state: orientation from the current device profile, default style, no
    // key window, delegate or open-URL handler, no URLs recorded. For program start and tests.
    static void reset();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);

    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    // Posts the change notification when the orientation changes.
    void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);

    static inline const std::string openURLLogPath = "/var/mobile/Library/Logs/openurl.log";

    // Every address is appended to the device's log at openURLLogPath. Only http, https and
    // mailto addresses (well formed, without blanks or control characters) are opened: they are
    // recorded and handed to the handler, whose answer is the result; without a handler they
    // count as opened. Any other address is refused: logged as "refused <address>", and false.
    bool openURL(const std::string& url);
    // The desktop's browser and mail program in a window; none in headless runs and tests.
    void setOpenURLHandler(OpenURLHandler handler);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    // Held weakly: the program owns its delegate for the whole run.
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Life-cycle delivery to the delegate; without a delegate these do nothing and launch
    // reports false.
    bool finishLaunching();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();

private:
    Application();

    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    OpenURLHandler openURLHandler_;
    std::vector<std::string> openedURLs_;
    std::weak_ptr<Window> keyWindow_;
    std::weak_ptr<ApplicationDelegate> delegate_;
};

}  // namespace ui
